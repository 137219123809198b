// The --list output: every loaded size and material row as CSV, with each
// number written exactly as the files gave it.
#pragma once

#include "data/BoltRows.h"
#include "loadset/cases/CsvWriter.h"

namespace karnwell::batch {

// Writes the header table,index,name,area,proof,ultimate, then one row per
// size (table "size", no strengths) and per material (table "material", no
// area), each numbered from 0 in table order.
void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, loadset::CsvWriter& writer);

}  // namespace karnwell::batch
