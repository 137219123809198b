// Today's text functions and data-line reading, kept as a reference copy:
// the library's faster versions must give exactly the same results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/BoltRows.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace karnwell::reference {

AnsiString FieldBefore(AnsiString text, AnsiString separator);
AnsiString FieldAfter(AnsiString text, AnsiString separator);
AnsiString LeftText(AnsiString text, int count);
double TextToNumber(AnsiString text, double defaultValue);
AnsiString NumberToText(int digits, double value);
StrictResult ParseStrictNumber(std::string_view text, char decimalSeparator, double& value);
std::string FilterNumberCharacters(std::string_view text);
double DataTextToNumber(AnsiString text, double defaultValue);
std::vector<AnsiString> SplitLines(std::string_view text);
void DropCommentLines(std::vector<AnsiString>& lines);
void FillBoltSizes(const std::vector<AnsiString>& lines, BoltSizeTable& sizes);
void FillBoltMaterials(const std::vector<AnsiString>& lines, BoltMaterialTable& materials);

}  // namespace karnwell::reference
