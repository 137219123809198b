// The baseline of the batch throughput: the plain C checker anyone could
// write in an afternoon. getline, split at commas, strtod, the formulas in
// long double (stored in doubles as the window stores them), printf("%.2f")
// for every number. It knows no CSV quoting beyond
// what the generated tables need and reads the data files only as far as
// the shipped ones need, but on those its output is byte for byte the
// tool's (the benchmark checks that before it measures anything).
#pragma once

#include <cstdio>

namespace karnwell::bench {

struct PlainCTables;

// Reads a sizes file (name,area) and a materials file (name,proof,ultimate),
// comment lines starting with "#" skipped. Null when a file cannot be read.
PlainCTables* PlainCLoadTables(const char* sizesPath, const char* materialsPath);
void PlainCFreeTables(PlainCTables* tables);

// Checks every case of in (a header line naming the columns, then one case
// per line) and prints the result table to out. Returns the number of cases.
long PlainCCheckCases(std::FILE* in, std::FILE* out, const PlainCTables* tables);

}  // namespace karnwell::bench
