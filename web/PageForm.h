// The page's form without its HTML: the two tables, the selected rows and
// what the last calculation wrote, kept in C++ so that the page's script only
// moves texts between the core and the document.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/StressAnalysis.h"
#include "data/BoltRows.h"

namespace karnwell::page {

inline constexpr std::size_t kResultBoxCount = 10;

class PageForm {
 public:
  // Fills a table from the bytes of its data file, as the window's
  // FormCreate does: comment lines dropped, defaults for what is missing.
  void LoadSizes(std::string_view sizeFileText);
  void LoadMaterials(std::string_view materialFileText);

  const BoltSizeTable& Sizes() const { return sizes_; }
  const BoltMaterialTable& Materials() const { return materials_; }

  // The rows the lists open on: the fifth size when there are more than
  // four, else the first; the first material. -1 for an empty table.
  std::int32_t InitialSizeIndex() const;
  std::int32_t InitialMaterialIndex() const;

  // One run of the window's Calculate on the texts as typed (UTF-8, as the
  // window hands them to the core) and the selected rows. A list without a
  // selection (-1) gets its first row when it has one. Whatever the run
  // wrote is kept below; a failure keeps its message, with the full stop the
  // window's error box adds.
  void Calculate(CalculationInput input);

  std::int32_t SelectedSize() const { return selectedSize_; }
  std::int32_t SelectedMaterial() const { return selectedMaterial_; }
  // The text written into a result box by the last run, none when the run
  // stopped before it.
  const std::optional<std::string>& ResultText(ResultBox box) const;
  // The colour set by the last run, none when the run stopped before it.
  std::optional<BoxColour> ResultColour(ResultBox box) const;
  // Empty when the last run completed.
  const std::string& Message() const { return message_; }

 private:
  BoltSizeTable sizes_;
  BoltMaterialTable materials_;
  std::int32_t selectedSize_ = -1;
  std::int32_t selectedMaterial_ = -1;
  std::array<std::optional<std::string>, kResultBoxCount> texts_;
  std::array<std::optional<BoxColour>, kResultBoxCount> colours_;
  std::string message_;
};

}  // namespace karnwell::page
