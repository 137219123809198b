#include "karnwell-batch/RowListing.h"

#include <string_view>

#include "loadset/cases/NumberText.h"

namespace karnwell::batch {

// The command line is built on the load-set engine and names its parts as
// the engine does.
using namespace karnwell::loadset;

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
