// Writes CSV records (RFC 4180 quoting) to a stream through a buffer of its
// own, so that rows go out as they are made without a write per field.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace karnwell::loadset {

// Appends text as one CSV field: in quotes, with each quote doubled, when it
// holds the separator, a quote, a CR or an LF; unchanged otherwise.
void AppendCsvField(std::string& line, std::string_view text, char separator = ',');

class CsvWriter {
 public:
  static constexpr std::size_t kFlushThreshold = 64 * 1024;

  // Writes fields separated by separator: "," or the ";" or tab of a table
  // written for a spreadsheet with another list separator.
  explicit CsvWriter(std::ostream& out, char separator = ',') : out_(out), separator_(separator) {}

  // Adds a field to the current record.
  void Field(std::string_view text);
  // Adds a number written with 2 decimals exactly as the window writes it,
  // with its decimal separator, formatted straight into the buffer.
  void Number(double value);
  // Ends the current record with a line break.
  void EndRecord();
  // Hands everything buffered to the stream and flushes it. False when the
  // stream has failed (now or earlier): rows have been lost.
  bool Flush();
  // False once the stream has failed.
  bool Good() const { return static_cast<bool>(out_); }

 private:
  // Room for count more characters at the end of the buffer, where the
  // caller writes them and then moves used_ past them.
  char* Room(std::size_t count);

  std::ostream& out_;
  char separator_;
  // The characters before used_ are waiting to be written; the rest is room.
  std::vector<char> buffer_ = std::vector<char>(kFlushThreshold + 4096);
  std::size_t used_ = 0;
  bool atRecordStart_ = true;
};

}  // namespace karnwell::loadset
