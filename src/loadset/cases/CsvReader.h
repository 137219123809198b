// Reads CSV (RFC 4180 quoting) one record at a time from a stream, so that a
// table of any length is read in constant memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace karnwell::loadset {

// The fields of one record, held in one text of the record's own, so that
// a record stays valid (and copies whole) after its reader has moved on.
// The storage is reused from record to record, so reading keeps no more
// memory than the longest record needs.
class CsvRecord {
 public:
  std::size_t Size() const noexcept { return fields_.size(); }
  std::string_view operator[](std::size_t index) const {
    const Span& field = fields_[index];
    return std::string_view(text_).substr(field.begin, field.end - field.begin);
  }
  std::vector<std::string> ToVector() const;

  void Clear() noexcept {
    text_.clear();
    fields_.clear();
  }
  // Takes a whole unquoted line: its fields are the pieces between the
  // separators.
  void AssignLine(std::string_view line, char separator = ',');
  // Starts a new, empty field at the end; its characters follow through
  // Append until the next BeginField.
  void BeginField() { fields_.push_back({text_.size(), text_.size()}); }
  void Append(char c) {
    text_.push_back(c);
    fields_.back().end = text_.size();
  }
  void Append(std::string_view text) {
    text_.append(text);
    fields_.back().end = text_.size();
  }

 private:
  struct Span {
    std::size_t begin;
    std::size_t end;
  };
  std::string text_;
  std::vector<Span> fields_;
};

enum class CsvReadStatus {
  Record,     // a well-formed record was read
  Malformed,  // a record was read to its end, but its quoting is broken
  End,        // no record is left
};

class CsvReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  // Room for a whole byte-order mark in the first read.
  static constexpr std::size_t kMinimumBufferSize = 3;

  explicit CsvReader(std::istream& in, std::size_t bufferSize = kDefaultBufferSize);

  // Bytes already taken from the stream (to see what kind of file it is),
  // read before the rest of it. Only before the first record is read.
  void Prepend(std::string_view bytes);

  // The character between fields: "," unless set otherwise (";" and tab
  // are the others in use); set it before the record it applies to.
  void SetSeparator(char separator) noexcept { separator_ = separator; }
  char Separator() const noexcept { return separator_; }

  // The text of the line on which the next record begins (after a
  // byte-order mark and empty lines), without reading it: how a header
  // line shows the file's separator before it is split. Empty at the end.
  std::string_view PeekLine();

  // Reads the next record. Fields are separated by Separator(), records end at CR,
  // LF or CR LF; a field that starts with a quote runs to the matching
  // closing quote, may hold separators and line breaks, and writes a quote as
  // two quotes. A quote inside an unquoted field is an ordinary character.
  // Empty lines hold no record and are skipped; a UTF-8 byte-order mark at
  // the very start is skipped too.
  CsvReadStatus Next(CsvRecord& record);

  // Line number (from 1) on which the last record read begins.
  std::size_t RecordLine() const noexcept { return recordLine_; }
  // What is wrong with the last record read as Malformed.
  const std::string& Problem() const noexcept { return problem_; }

 private:
  static constexpr int kEnd = -1;

  int Peek();
  int Get();
  // Keeps the unread bytes, moved to the front, and reads more behind them,
  // growing the buffer when it is full. False at the end of the input.
  bool ReadMore();
  // The end of the line that starts at position_ (its CR or LF, or the end
  // of the input), with the whole line in the buffer.
  std::size_t LineEnd();
  void SkipByteOrderMark();
  // Skips the byte-order mark and empty lines before the next record.
  // False when no record is left.
  bool SkipToRecord();
  void ReadQuotedRecord(CsvRecord& record);
  void ReadQuotedField(CsvRecord& record);
  void ReadUnquotedText(CsvRecord& record);
  void ConsumeLineBreak();
  void MarkMalformed(const char* problem);

  std::istream& in_;
  char separator_ = ',';
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool atStart_ = true;
  bool inputEnded_ = false;
  bool malformed_ = false;
  std::size_t line_ = 1;
  std::size_t recordLine_ = 0;
  std::string problem_;
};

// Why the record just read (with status) cannot be used, or empty when it
// can: broken quoting, or not the header's number of fields.
std::string CsvRecordProblem(CsvReadStatus status, const CsvReader& reader, const CsvRecord& record,
                             std::size_t headerFields);

}  // namespace karnwell::loadset
