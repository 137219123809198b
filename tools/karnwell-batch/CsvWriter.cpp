#include "karnwell-batch/CsvWriter.h"

#include "text/TextUtils.h"
#include "text/TextViews.h"

namespace karnwell::batch {
namespace {

// A plain loop: find_first_of would search the four characters once per
// character of text.
bool NeedsQuotes(std::string_view text) {
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view text) {
  if (!NeedsQuotes(text)) {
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
  if (!atRecordStart_) buffer_.push_back(',');
  atRecordStart_ = false;
  AppendCsvField(buffer_, text);
}

void CsvWriter::Number(double value) {
  if (DecimalSeparator() == ',') {
    // "1,50" needs quotes like any text with a comma.
    Field(NumberToText(2, value));
    return;
  }
  if (!atRecordStart_) buffer_.push_back(',');
  atRecordStart_ = false;
  AppendNumberText(buffer_, 2, value);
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
