#include "loadset/cases/CsvWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/TextUtils.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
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

char* CsvWriter::Room(std::size_t count) {
  if (buffer_.size() - used_ < count) buffer_.resize(std::max(2 * buffer_.size(), used_ + count));
  return buffer_.data() + used_;
}

void CsvWriter::Field(std::string_view text) {
  const QuoteTable& quotes = QuotesFor(separator_);
  if (!NeedsQuotes(text, quotes)) {
    // The separator, then the text as it is.
    char* o = Room(1 + text.size());
    if (!atRecordStart_) *o++ = separator_;
    if (!text.empty()) std::memcpy(o, text.data(), text.size());
    used_ = static_cast<std::size_t>(o + text.size() - buffer_.data());
  } else {
    // At worst every character is a doubled quote, and two quotes enclose them.
    char* o = Room(3 + 2 * text.size());
    if (!atRecordStart_) *o++ = separator_;
    *o++ = '"';
    for (const char c : text) {
      if (c == '"') *o++ = '"';
      *o++ = c;
    }
    *o++ = '"';
    used_ = static_cast<std::size_t>(o - buffer_.data());
  }
  atRecordStart_ = false;
}

void CsvWriter::Number(double value) {
  if (DecimalSeparator() == ',' && separator_ == ',') {
    // "1,50" in a comma-separated table needs quotes like any text with a
    // comma; with ";" or tabs between fields it needs none.
    Field(NumberToText(2, value));
    return;
  }
  // Formatted in place, at the end of the buffer.
  char* o = Room(1 + kNumberTextCapacity);
  if (!atRecordStart_) *o++ = separator_;
  atRecordStart_ = false;
  o += WriteNumberText(o, 2, value);
  used_ = static_cast<std::size_t>(o - buffer_.data());
}

void CsvWriter::EndRecord() {
  *Room(1) = '\n';
  ++used_;
  atRecordStart_ = true;
  if (used_ >= kFlushThreshold) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }
}

bool CsvWriter::Flush() {
  if (used_ != 0) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace karnwell::loadset
