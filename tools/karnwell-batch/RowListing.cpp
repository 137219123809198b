#include "karnwell-batch/RowListing.h"

#include <array>
#include <charconv>
#include <string_view>

#include "text/DoubleChars.h"

namespace karnwell::batch {

std::string ShortestNumberText(double value) {
  std::array<char, 32> text{};
  const auto written = DoubleToChars(text.data(), text.data() + text.size(), value);
  return {text.data(), written.ptr};
}

void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, CsvWriter& writer) {
  for (std::string_view name : {"table", "index", "name", "area", "proof", "ultimate"}) writer.Field(name);
  writer.EndRecord();
  for (std::int32_t i = 0; i < sizes.Length(); ++i) {
    writer.Field("size");
    writer.Field(std::to_string(i));
    writer.Field(sizes[i].name);
    writer.Field(ShortestNumberText(sizes[i].area));
    writer.Field("");
    writer.Field("");
    writer.EndRecord();
  }
  for (std::int32_t i = 0; i < materials.Length(); ++i) {
    writer.Field("material");
    writer.Field(std::to_string(i));
    writer.Field(materials[i].name);
    writer.Field("");
    writer.Field(ShortestNumberText(materials[i].proof));
    writer.Field(ShortestNumberText(materials[i].ultimate));
    writer.EndRecord();
  }
}

}  // namespace karnwell::batch
