// The --list output: every loaded size and material row as CSV, with each
// number written exactly as the files gave it.
#pragma once

#include <string>

#include "data/BoltRows.h"
#include "loadset/CsvWriter.h"

namespace karnwell::batch {

// The shortest text that reads back to exactly value.
std::string ShortestNumberText(double value);

// Writes the header table,index,name,area,proof,ultimate, then one row per
// size (table "size", no strengths) and per material (table "material", no
// area), each numbered from 0 in table order.
void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, CsvWriter& writer);

}  // namespace karnwell::batch
