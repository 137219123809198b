#include "web/PageForm.h"

#include <vector>

#include "data/BoltDataLoader.h"
#include "data/TextFileLines.h"
#include "text/Exceptions.h"

namespace karnwell::page {

namespace {

// The size list opens on its fifth row when it has one, else on its first.
constexpr std::int32_t kFifthRow = 4;

std::vector<AnsiString> DataLines(std::string_view fileText) {
  std::vector<AnsiString> lines = SplitLines(fileText);
  DropCommentLines(lines);
  return lines;
}

std::size_t Slot(ResultBox box) { return static_cast<std::size_t>(box); }

// Keeps what one run writes, in the order it writes it.
class KeptResults final : public ResultSink {
 public:
  KeptResults(std::array<std::optional<std::string>, kResultBoxCount>& texts,
              std::array<std::optional<BoxColour>, kResultBoxCount>& colours)
      : texts_(texts), colours_(colours) {}

  void WriteResult(ResultBox box, double /*value*/, const AnsiString& text) override { texts_.at(Slot(box)) = text; }
  void SetColour(ResultBox box, BoxColour colour) override { colours_.at(Slot(box)) = colour; }

 private:
  std::array<std::optional<std::string>, kResultBoxCount>& texts_;
  std::array<std::optional<BoxColour>, kResultBoxCount>& colours_;
};

// A list's ItemIndex after the window's Calculate has looked at it.
std::int32_t SelectionUsed(std::int32_t index, std::int32_t rows) { return index == -1 && rows > 0 ? 0 : index; }

}  // namespace

void PageForm::LoadSizes(std::string_view sizeFileText) { FillBoltSizes(DataLines(sizeFileText), sizes_); }

void PageForm::LoadMaterials(std::string_view materialFileText) {
  FillBoltMaterials(DataLines(materialFileText), materials_);
}

std::int32_t PageForm::InitialSizeIndex() const {
  if (sizes_.Length() == 0) return -1;
  return sizes_.Length() > kFifthRow ? kFifthRow : 0;
}

std::int32_t PageForm::InitialMaterialIndex() const { return materials_.Length() == 0 ? -1 : 0; }

void PageForm::Calculate(CalculationInput input) {
  input.sizeIndex = selectedSize_ = SelectionUsed(input.sizeIndex, sizes_.Length());
  input.materialIndex = selectedMaterial_ = SelectionUsed(input.materialIndex, materials_.Length());
  texts_.fill(std::nullopt);
  colours_.fill(std::nullopt);
  message_.clear();
  KeptResults kept(texts_, colours_);
  // As the window's guard reports whatever leaves a handler.
  try {
    karnwell::Calculate(input, sizes_, materials_, kept);
  } catch (const Exception& error) {
    message_ = MessageWithFullStop(error.Message());
  } catch (...) {
    message_ = MessageWithFullStop(ExternalExceptionMessage());
  }
}

const std::optional<std::string>& PageForm::ResultText(ResultBox box) const { return texts_.at(Slot(box)); }

std::optional<BoxColour> PageForm::ResultColour(ResultBox box) const { return colours_.at(Slot(box)); }

}  // namespace karnwell::page
