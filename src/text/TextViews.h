// The text functions on views into a caller's buffer, for readers of many
// texts (the data loader, the batch tool): the same results as the
// functions of TextUtils.h, without copying any text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace karnwell {

// FieldBefore and FieldAfter for a one-character separator.
std::string_view FieldBeforeView(std::string_view text, char separator);
std::string_view FieldAfterView(std::string_view text, char separator);

// Whether LeftText(text, 1) equals "#": a data-file comment line.
inline bool IsCommentLine(std::string_view text) { return !text.empty() && text.front() == '#'; }

// TextToNumber on a view.
double ViewToNumber(std::string_view text, double defaultValue);

// The most characters NumberToText writes: sign, 15 integer digits,
// separator and 18 decimals.
inline constexpr std::size_t kNumberTextCapacity = 48;

// Writes NumberToText(digits, value) to out, which has room for
// kNumberTextCapacity characters, and returns the number written.
std::size_t WriteNumberText(char* out, int digits, double value);

// Appends NumberToText(digits, value) to text.
void AppendNumberText(std::string& text, int digits, double value);

}  // namespace karnwell
