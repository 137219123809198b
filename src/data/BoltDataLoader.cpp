#include "data/BoltDataLoader.h"

#include "data/TextFileLines.h"
#include "text/StrictNumber.h"
#include "text/TextViews.h"

namespace karnwell {

namespace {

constexpr char kFieldSeparator = ',';

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

bool EndsWithPathSeparator(const std::string& directory) {
  if (directory.empty()) return false;
  const char last = directory.back();
#ifdef _WIN32
  return last == '\\' || last == '/';
#else
  return last == kPathSeparator;
#endif
}

// One strict attempt; like TextToNumber, any failure at all only means
// "not read".
bool ReadStrictly(std::string_view text, char decimalSeparator, double& value) noexcept {
  try {
    return ParseStrictNumber(text, decimalSeparator, value) == StrictResult::Ok;
  } catch (...) {
    return false;
  }
}

// The data lines of a file as views into its text, each with its number.
using DataLines = std::vector<TextLine>;

DataLines ViewsOf(const std::vector<AnsiString>& lines) {
  DataLines views;
  views.reserve(lines.size());
  for (const AnsiString& line : lines) views.push_back({line, views.size() + 1});
  return views;
}

// Notes a field not read strictly, when someone asks.
void NoteLoose(std::vector<LooseDataField>* loose, std::int32_t row, const TextLine& line, const char* column,
               DataReading reading, std::string_view text) {
  if (loose != nullptr && reading != DataReading::Strict) {
    loose->push_back({row, line.number, column, reading, AnsiString(text)});
  }
}

DataReading ReadName(std::string_view field, const char* defaultName, AnsiString& name) {
  if (field.empty()) {
    name = defaultName;
    return DataReading::Default;
  }
  name.assign(field);
  return DataReading::Strict;
}

// FieldBefore and FieldAfter of a line at once: when the line does not
// start with a comma both split it at its first comma, found only once.
void SplitAtFirstComma(std::string_view line, std::string_view& before, std::string_view& after) {
  if (!line.empty() && line.front() == kFieldSeparator) {
    before = FieldBeforeView(line, kFieldSeparator);
    after = FieldAfterView(line, kFieldSeparator);
    return;
  }
  const std::size_t comma = line.find(kFieldSeparator);
  before = comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
  after = comma == std::string_view::npos ? line : line.substr(comma + 1);
}

void FillSizes(const DataLines& lines, BoltSizeTable& sizes, std::vector<LooseDataField>* loose) {
  sizes.SetLength(static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = 0; i < sizes.Length(); ++i) {
    const TextLine& line = lines[static_cast<std::size_t>(i)];
    boltsize& row = sizes[i];
    std::string_view name;
    std::string_view area;
    SplitAtFirstComma(line.text, name, area);
    NoteLoose(loose, i, line, "name", ReadName(name, kDefaultSizeName, row.name), name);
    NoteLoose(loose, i, line, "area", ReadDataNumber(area, kDefaultArea, row.area), area);
  }
}

void FillMaterials(const DataLines& lines, BoltMaterialTable& materials, std::vector<LooseDataField>* loose) {
  materials.SetLength(static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = 0; i < materials.Length(); ++i) {
    const TextLine& line = lines[static_cast<std::size_t>(i)];
    boltmaterial& row = materials[i];
    std::string_view name;
    std::string_view firstRest;
    SplitAtFirstComma(line.text, name, firstRest);
    NoteLoose(loose, i, line, "name", ReadName(name, kDefaultMaterialName, row.name), name);
    // The ultimate stress is everything after the second comma, so any
    // further fields run into it.
    std::string_view proof;
    std::string_view ultimate;
    SplitAtFirstComma(firstRest, proof, ultimate);
    NoteLoose(loose, i, line, "proof", ReadDataNumber(proof, kDefaultProof, row.proof), proof);
    NoteLoose(loose, i, line, "ultimate", ReadDataNumber(ultimate, kDefaultUltimate, row.ultimate), ultimate);
  }
}

// The data lines of a file's text (comments dropped), as views into it.
DataLines DataLinesOf(std::string_view text) {
  DataLines lines;
  SplitLineViews(text, lines, true);
  return lines;
}

}  // namespace

DataReading ReadDataNumber(std::string_view text, double defaultValue, double& value) {
  value = defaultValue;
  if (text.empty()) return DataReading::Default;

  const char separator = DecimalSeparator();
  // A plain number holds no comma, so it reads the same under "," as under
  // ".", the point the files write their decimals with.
  if ((separator == '.' || separator == ',') && ReadPlainNumber(text, value)) return DataReading::Strict;
  if (ReadStrictly(text, separator, value)) return DataReading::Strict;
  // The files separate fields with commas, so their decimals can only be
  // written with "."; read them so whatever the user's separator.
  if (separator != '.' && ReadStrictly(text, '.', value)) return DataReading::Strict;
  try {
    const std::string filtered = FilterNumberCharacters(text);
    if (ReadStrictly(filtered, separator, value)) return DataReading::Filtered;
    // The filter always keeps ".", so a filtered text reads as it does
    // under "." rather than falling back to the default.
    if (separator != '.' && ReadStrictly(filtered, '.', value)) return DataReading::Filtered;
  } catch (...) {
  }
  value = defaultValue;
  return DataReading::Default;
}

double DataTextToNumber(AnsiString text, double defaultValue) {
  double value = 0.0;
  ReadDataNumber(text, defaultValue, value);
  return value;
}

void FillBoltSizes(const std::vector<AnsiString>& lines, BoltSizeTable& sizes) {
  FillSizes(ViewsOf(lines), sizes, nullptr);
}

void FillBoltMaterials(const std::vector<AnsiString>& lines, BoltMaterialTable& materials) {
  FillMaterials(ViewsOf(lines), materials, nullptr);
}

std::string PathInDirectory(const std::string& directory, const std::string& fileName) {
  if (directory.empty() || EndsWithPathSeparator(directory)) return directory + fileName;
  return directory + kPathSeparator + fileName;
}

void LoadBoltSizes(const std::string& path, BoltSizeTable& sizes) { LoadBoltSizes(path, sizes, nullptr); }

void LoadBoltMaterials(const std::string& path, BoltMaterialTable& materials) {
  LoadBoltMaterials(path, materials, nullptr);
}

void LoadBoltSizes(const std::string& path, BoltSizeTable& sizes, std::vector<LooseDataField>* loose) {
  ReadBoltSizes(ReadFileText(path), sizes, loose);
}

void LoadBoltMaterials(const std::string& path, BoltMaterialTable& materials, std::vector<LooseDataField>* loose) {
  ReadBoltMaterials(ReadFileText(path), materials, loose);
}

void ReadBoltSizes(std::string_view fileText, BoltSizeTable& sizes, std::vector<LooseDataField>* loose) {
  FillSizes(DataLinesOf(fileText), sizes, loose);
}

void ReadBoltMaterials(std::string_view fileText, BoltMaterialTable& materials, std::vector<LooseDataField>* loose) {
  FillMaterials(DataLinesOf(fileText), materials, loose);
}

}  // namespace karnwell
