#include "karnwell-batch/CsvWriter.h"

#include <array>

#include "text/TextUtils.h"
#include "text/TextViews.h"

namespace karnwell::batch {
namespace {

// The characters that make a field need quotes, as a table for each
// separator: one look-up per character of text.
using QuoteTable = std::array<bool, 256>;
constexpr QuoteTable QuotesWith(char separator) {
  QuoteTable table{};
  for (const char c : {separator, '"', '\r', '\n'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr QuoteTable kCommaQuotes = QuotesWith(',');
constexpr QuoteTable kSemicolonQuotes = QuotesWith(';');
constexpr QuoteTable kTabQuotes = QuotesWith('\t');

const QuoteTable& QuotesFor(char separator) {
  if (separator == ',') return kCommaQuotes;
  return separator == ';' ? kSemicolonQuotes : kTabQuotes;
}

bool NeedsQuotes(std::string_view text, const QuoteTable& needsQuotes) {
  for (const char c : text) {
    if (needsQuotes[static_cast<unsigned char>(c)]) return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view text, char separator) {
  if (!NeedsQuotes(text, QuotesFor(separator))) {
    line.append(text);
    return;
  }
  line.push_back('"');
  for (char c : text) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

void CsvWriter::Field(std::string_view text) {
  if (!atRecordStart_) buffer_.push_back(separator_);
  atRecordStart_ = false;
  AppendCsvField(buffer_, text, separator_);
}

void CsvWriter::Number(double value) {
  if (DecimalSeparator() == ',' && separator_ == ',') {
    // "1,50" in a comma-separated table needs quotes like any text with a
    // comma; with ";" or tabs between fields it needs none.
    Field(NumberToText(2, value));
    return;
  }
  // Formatted in place, at the end of the buffer.
  const std::size_t start = buffer_.size();
  buffer_.resize(start + 1 + kNumberTextCapacity);
  char* field = buffer_.data() + start;
  if (!atRecordStart_) *field++ = separator_;
  atRecordStart_ = false;
  field += WriteNumberText(field, 2, value);
  buffer_.resize(static_cast<std::size_t>(field - buffer_.data()));
}

void CsvWriter::EndRecord() {
  buffer_.push_back('\n');
  atRecordStart_ = true;
  if (buffer_.size() >= kFlushThreshold) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
}

bool CsvWriter::Flush() {
  if (!buffer_.empty()) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace karnwell::batch
