#include "karnwell-batch/RowListing.h"

#include <string_view>

#include "loadset/cases/NumberText.h"

namespace karnwell::batch {

// The command line is built on the load-set engine and names its parts as
// the engine does.
using namespace karnwell::loadset;

namespace {

// The rows of every table, each with columns empty up to the number it
// shows; with geometry, one more column.
void WriteRows(const BoltSizeTable& sizes, const BoltMaterialTable& materials, const BoltSizeTable* geometry,
               CsvWriter& writer) {
  for (std::string_view name : {"table", "index", "name", "area", "proof", "ultimate"}) writer.Field(name);
  if (geometry != nullptr) writer.Field("diameter");
  writer.EndRecord();
  const auto row = [&writer, geometry](const char* table, std::int32_t index, const std::string& name,
                                       std::initializer_list<std::string> numbers) {
    writer.Field(table);
    writer.Field(std::to_string(index));
    writer.Field(name);
    for (const std::string& number : numbers) writer.Field(number);
    for (std::size_t i = numbers.size(); i < (geometry != nullptr ? 4u : 3u); ++i) writer.Field("");
    writer.EndRecord();
  };
  for (std::int32_t i = 0; i < sizes.Length(); ++i) row("size", i, sizes[i].name, {ShortestNumberText(sizes[i].area)});
  for (std::int32_t i = 0; i < materials.Length(); ++i) {
    row("material", i, materials[i].name,
        {"", ShortestNumberText(materials[i].proof), ShortestNumberText(materials[i].ultimate)});
  }
  if (geometry == nullptr) return;
  for (std::int32_t i = 0; i < geometry->Length(); ++i) {
    row("geometry", i, (*geometry)[i].name, {"", "", "", ShortestNumberText((*geometry)[i].area)});
  }
}

}  // namespace

void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, CsvWriter& writer) {
  WriteRows(sizes, materials, nullptr, writer);
}

void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, const BoltSizeTable& geometry,
                     CsvWriter& writer) {
  WriteRows(sizes, materials, &geometry, writer);
}

}  // namespace karnwell::batch
