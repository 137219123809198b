/*
 * Cuts a byte stream into CSV records through one sliding buffer, whose unread bytes lie from
 * position_ up to filled_. Next skips to the record's first line and has LineEnd bring all of it
 * into the buffer; a line without quotes is split in one go, any other is read character by
 * character. ReadMore may move or reallocate the buffer, so pointers, indexes and the view from
 * PeekLine hold only until the next read.
 */
#include "loadset/cases/CsvReader.h"

#include <algorithm>
#include <cstring>

namespace karnwell::loadset {

std::vector<std::string> CsvRecord::ToVector() const {
  std::vector<std::string> fields;
  fields.reserve(Size());
  for (std::size_t i = 0; i < Size(); ++i) fields.emplace_back((*this)[i]);
  return fields;
}

// Stores begin and end offsets into text_, one field more than there are separators: "a,,b" gives
// 0-1, 2-2 and 3-4, the middle one empty.
void CsvRecord::AssignLine(std::string_view line, char separator) {
  text_.assign(line);
  fields_.clear();
  std::size_t begin = 0;
  for (;;) {
    const void* comma = std::memchr(text_.data() + begin, separator, text_.size() - begin);
    const std::size_t end =
        comma == nullptr ? text_.size() : static_cast<std::size_t>(static_cast<const char*>(comma) - text_.data());
    fields_.push_back({begin, end});
    if (comma == nullptr) return;
    begin = end + 1;
  }
}

CsvReader::CsvReader(std::istream& in, std::size_t bufferSize)
    : in_(in), buffer_(std::max<std::size_t>(bufferSize, kMinimumBufferSize)) {}

// Shifts the bytes already buffered up and puts the new ones in front. position_ is not adjusted,
// which is right only while it is still 0.
void CsvReader::Prepend(std::string_view bytes) {
  if (buffer_.size() < filled_ + bytes.size()) buffer_.resize(filled_ + bytes.size());
  std::memmove(buffer_.data() + bytes.size(), buffer_.data(), filled_);
  std::copy(bytes.begin(), bytes.end(), buffer_.begin());
  filled_ += bytes.size();
}

bool CsvReader::ReadMore() {
  if (inputEnded_) return false;
  if (position_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + position_, filled_ - position_);
    filled_ -= position_;
    position_ = 0;
  }
  // Full even after the move to the front means that the unread bytes fill the whole buffer, as
  // with a line longer than it, so it doubles.
  if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  // Reads from the stream's buffer directly, so the end of the input shows in inputEnded_ and not
  // in the stream's own state flags.
  std::streambuf* source = in_.rdbuf();
  const std::streamsize got =
      source == nullptr ? 0
                        : source->sgetn(buffer_.data() + filled_, static_cast<std::streamsize>(buffer_.size() - filled_));
  if (got <= 0) {
    inputEnded_ = true;
    return false;
  }
  filled_ += static_cast<std::size_t>(got);
  return true;
}

int CsvReader::Peek() {
  if (position_ == filled_ && !ReadMore()) return kEnd;
  // Through unsigned char, so that a byte 0xFF comes out as 255 and not as -1, which is kEnd.
  return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c != kEnd) ++position_;
  return c;
}

std::size_t CsvReader::LineEnd() {
  std::size_t searched = position_;
  for (;;) {
    const char* begin = buffer_.data() + searched;
    const std::size_t length = filled_ - searched;
    // memchr for each break character: a LF first, then a CR before it.
    const void* lf = std::memchr(begin, '\n', length);
    const std::size_t before = lf == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    // Looks only before the LF, so the earlier break wins: in "ab\r\ncd" the LF is at 3, the CR at
    // 2, and 2 is returned.
    const void* cr = std::memchr(begin, '\r', before);
    if (cr != nullptr) return searched + static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    if (lf != nullptr) return searched + before;
    searched = filled_ - position_;  // relative: ReadMore moves the line to the front
    // A failed ReadMore may still have moved the bytes to the front, so filled_ is read after the
    // call.
    if (!ReadMore()) return filled_;
    searched += position_;
  }
}

void CsvReader::SkipByteOrderMark() {
  // Called before anything is read: the buffer is never smaller than the
  // mark, so the first reads hold all three bytes whenever the input has them.
  static constexpr char kMark[] = "\xEF\xBB\xBF";
  if (Peek() == kEnd) return;
  while (filled_ - position_ < 3 && ReadMore()) {
  }
  if (filled_ - position_ >= 3 && std::equal(kMark, kMark + 3, buffer_.data() + position_)) position_ += 3;
}

void CsvReader::ConsumeLineBreak() {
  // CR LF is one break and counts as one line; Peek fetches more input when the CR was the last
  // byte buffered.
  if (Get() == '\r' && Peek() == '\n') Get();
  ++line_;
}

void CsvReader::MarkMalformed(const char* problem) {
  if (!malformed_) problem_ = problem;
  malformed_ = true;
}

void CsvReader::ReadUnquotedText(CsvRecord& record) {
  for (;;) {
    if (position_ == filled_ && !ReadMore()) return;
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + filled_;
    const char separator = separator_;
    const char* stop =
        std::find_if(begin, end, [separator](char c) { return c == separator || c == '\r' || c == '\n'; });
    record.Append(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
    position_ += static_cast<std::size_t>(stop - begin);
    // Stopping at end means only that the buffer ran out, so the field goes on after a refill,
    // with begin and end taken anew.
    if (stop != end) return;
  }
}

void CsvReader::ReadQuotedField(CsvRecord& record) {
  Get();  // the opening quote
  for (;;) {
    const int c = Get();
    if (c == kEnd) {
      MarkMalformed("a quoted field is not closed before the end of the input");
      return;
    }
    if (c == '"') {
      // Two quotes in a row stand for one, which is appended below; a single one closes the field.
      if (Peek() != '"') break;
      Get();
    } else if (c == '\n' || (c == '\r' && Peek() != '\n')) {
      ++line_;
    }
    record.Append(static_cast<char>(c));
  }
  const int next = Peek();
  if (next != separator_ && next != '\r' && next != '\n' && next != kEnd) {
    // Keep the stray text so that the record's fields stay in place.
    MarkMalformed("text follows the closing quote of a field");
    // For "ab"c,d the first field becomes abc and d stays the second, while the record is reported
    // as Malformed.
    ReadUnquotedText(record);
  }
}

void CsvReader::ReadQuotedRecord(CsvRecord& record) {
  for (;;) {
    record.BeginField();
    if (Peek() == '"') {
      ReadQuotedField(record);
    } else {
      ReadUnquotedText(record);
    }
    const int c = Peek();
    if (c == separator_) {
      // After a separator the loop starts another field, so a record that ends in one has an empty
      // last field.
      Get();
      continue;
    }
    if (c == '\r' || c == '\n') ConsumeLineBreak();
    return;
  }
}

bool CsvReader::SkipToRecord() {
  if (atStart_) {
    atStart_ = false;
    SkipByteOrderMark();
  }
  for (;;) {
    const int c = Peek();
    if (c == kEnd) return false;
    if (c != '\r' && c != '\n') return true;
    ConsumeLineBreak();
  }
}

std::string_view CsvReader::PeekLine() {
  if (!SkipToRecord()) return {};
  const std::size_t end = LineEnd();
  return std::string_view(buffer_.data() + position_, end - position_);
}

CsvReadStatus CsvReader::Next(CsvRecord& record) {
  record.Clear();
  problem_.clear();
  malformed_ = false;
  if (!SkipToRecord()) return CsvReadStatus::End;
  // Taken after the empty lines are skipped and before the record's own line breaks advance line_.
  recordLine_ = line_;

  // Most records are one line without quotes: find its end, take it whole
  // and split it at the separators. A quote anywhere in it, which may open a
  // field running over several lines, sends the record the slow way,
  // character by character.
  const std::size_t end = LineEnd();
  const std::string_view line(buffer_.data() + position_, end - position_);
  if (line.find('"') != std::string_view::npos) {
    ReadQuotedRecord(record);
  } else {
    record.AssignLine(line, separator_);
    position_ = end;
    // Bytes left at position_ mean that LineEnd stopped at a break; otherwise the input ended
    // without one.
    if (position_ < filled_) ConsumeLineBreak();
  }
  return malformed_ ? CsvReadStatus::Malformed : CsvReadStatus::Record;
}

std::string CsvRecordProblem(CsvReadStatus status, const CsvReader& reader, const CsvRecord& record,
                             std::size_t headerFields) {
  // Asked first, since broken quoting can itself upset the field count. The reader must not have
  // read on, as its line and problem are those of the last record.
  if (status == CsvReadStatus::Malformed) {
    return "Malformed CSV record on line " + std::to_string(reader.RecordLine()) + ": " + reader.Problem();
  }
  if (record.Size() != headerFields) {
    return "The record on line " + std::to_string(reader.RecordLine()) + " has " + std::to_string(record.Size()) +
           " fields, the header " + std::to_string(headerFields);
  }
  return {};
}

}  // namespace karnwell::loadset
