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

// The same with one more column, diameter, and after the materials one row
// per row of the geometry file (table "geometry", the diameter alone): what
// --method nasa-std-5020b --list shows.
void WriteRowListing(const BoltSizeTable& sizes, const BoltMaterialTable& materials, const BoltSizeTable& geometry,
                     loadset::CsvWriter& writer);

}  // namespace karnwell::batch
