// Written in the style of C on purpose: this is the program the batch tool
// is measured against.
#include "PlainCChecker.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

namespace karnwell::bench {

enum { kSlots = 1024, kMaxRows = 1000, kNameLength = 64 };

struct PlainCRow {
  char name[kNameLength];
  double a, b;
};

// Rows of one table with an open-addressing hash of their names; the first
// row of a name wins.
struct PlainCTable {
  PlainCRow rows[kMaxRows];
  int count;
  int slots[kSlots];  // row + 1, 0 for a free slot
};

struct PlainCTables {
  PlainCTable sizes;
  PlainCTable materials;
};

namespace {

unsigned Hash(const char* name) {
  unsigned h = 2166136261u;
  for (; *name; ++name) h = (h ^ (unsigned char)*name) * 16777619u;
  return h;
}

void Insert(PlainCTable* table, int row) {
  unsigned slot = Hash(table->rows[row].name) % kSlots;
  while (table->slots[slot] != 0) {
    if (strcmp(table->rows[table->slots[slot] - 1].name, table->rows[row].name) == 0) return;
    slot = (slot + 1) % kSlots;
  }
  table->slots[slot] = row + 1;
}

const PlainCRow* Find(const PlainCTable* table, const char* name) {
  unsigned slot = Hash(name) % kSlots;
  while (table->slots[slot] != 0) {
    const PlainCRow* row = &table->rows[table->slots[slot] - 1];
    if (strcmp(row->name, name) == 0) return row;
    slot = (slot + 1) % kSlots;
  }
  return NULL;
}

void Chomp(char* line, ssize_t* length) {
  while (*length > 0 && (line[*length - 1] == '\n' || line[*length - 1] == '\r')) line[--*length] = 0;
}

int LoadTable(const char* path, PlainCTable* table, int numbers) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 0;
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length;
  table->count = 0;
  memset(table->slots, 0, sizeof table->slots);
  while ((length = getline(&line, &capacity, file)) >= 0 && table->count < kMaxRows) {
    Chomp(line, &length);
    if (line[0] == '#') continue;
    char* comma = strchr(line, ',');
    if (comma == NULL) continue;
    *comma = 0;
    PlainCRow* row = &table->rows[table->count];
    snprintf(row->name, sizeof row->name, "%s", line);
    char* rest = comma + 1;
    row->a = strtod(rest, &rest);
    row->b = numbers == 2 && *rest == ',' ? strtod(rest + 1, NULL) : 0.0;
    Insert(table, table->count++);
  }
  free(line);
  fclose(file);
  return 1;
}

// "%.2f", but as the window writes numbers: an exact tie (an odd number of
// eighths) rounded away from zero rather than to even, and a value that
// rounds to zero written without a sign.
void PrintNumber(FILE* out, double x) {
  const double eighths = x * 8.0;
  if (eighths == floor(eighths) && fmod(eighths, 2.0) != 0.0) x += x < 0.0 ? -0.001 : 0.001;
  if (x > -0.005 && x <= 0.0) x = 0.0;
  fprintf(out, ",%.2f", x);
}

double NumberOr(const char* field, double fallback) { return *field ? strtod(field, NULL) : fallback; }

}  // namespace

PlainCTables* PlainCLoadTables(const char* sizesPath, const char* materialsPath) {
  PlainCTables* tables = (PlainCTables*)calloc(1, sizeof(PlainCTables));
  if (!LoadTable(sizesPath, &tables->sizes, 1) || !LoadTable(materialsPath, &tables->materials, 2)) {
    free(tables);
    return NULL;
  }
  return tables;
}

void PlainCFreeTables(PlainCTables* tables) { free(tables); }

long PlainCCheckCases(FILE* in, FILE* out, const PlainCTables* tables) {
  static const char* const kColumns[] = {"case",  "size",         "material",     "axial",
                                         "shear", "acceleration", "proof_factor", "ultimate_factor"};
  enum { kColumnCount = 8, kMaxFields = 32 };
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length;
  int position[kColumnCount];
  for (int c = 0; c < kColumnCount; ++c) position[c] = -1;

  // The header: which field holds which column.
  if ((length = getline(&line, &capacity, in)) < 0) {
    free(line);
    return 0;
  }
  Chomp(line, &length);
  int field = 0;
  for (char* name = strtok(line, ","); name != NULL; name = strtok(NULL, ","), ++field) {
    for (int c = 0; c < kColumnCount; ++c) {
      if (strcmp(name, kColumns[c]) == 0) position[c] = field;
    }
  }
  fputs("case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,von_mises,rf_proof,rf_ultimate,"
        "ms_proof,ms_ultimate,result\n",
        out);

  long cases = 0;
  char empty[1] = {0};
  while ((length = getline(&line, &capacity, in)) >= 0) {
    Chomp(line, &length);
    if (length == 0) continue;
    char* fields[kMaxFields];
    int count = 0;
    char* start = line;
    for (;;) {
      char* comma = strchr(start, ',');
      if (count < kMaxFields) fields[count++] = start;
      if (comma == NULL) break;
      *comma = 0;
      start = comma + 1;
    }
    char* value[kColumnCount];
    for (int c = 0; c < kColumnCount; ++c) value[c] = position[c] >= 0 && position[c] < count ? fields[position[c]] : empty;
    ++cases;

    fprintf(out, "%s,%s,%s", value[0], value[1], value[2]);
    const PlainCRow* size = Find(&tables->sizes, value[1]);
    const PlainCRow* material = Find(&tables->materials, value[2]);
    if (size == NULL || material == NULL) {
      fprintf(out, ",,,,,,,,,,,,,\"ERROR: Unknown %s \"\"%s\"\"\"\n", size == NULL ? "size" : "material",
              size == NULL ? value[1] : value[2]);
      continue;
    }
    const double axial = NumberOr(value[3], 0.0);
    const double shear = NumberOr(value[4], 0.0);
    const double g = NumberOr(value[5], 1.5);
    const double kp = NumberOr(value[6], 2.0);
    const double ku = NumberOr(value[7], 3.0);

    // The formulas in long double, each result stored in a double, as the
    // window works them: in plain double a load on a round stress can put a
    // reserve factor of 1 on the other side of 1.
    const double s = (double)((long double)axial / size->a);
    const double t = (double)((long double)shear / size->a);
    const long double halfS = 0.5L * s;
    const long double r = sqrtl((double)(halfS * halfS + (long double)t * t));
    const double p1 = (double)(halfS + r);
    const double p2 = (double)(halfS - r);
    const long double a = p1, b = p2;
    const double vm = (double)sqrtl((double)(a * a + b * b - a * b));
    const double rfy =
        vm == 0.0 || g == 0.0 || kp == 0.0 ? 1000000.0 : (double)(material->a / ((long double)vm * g * kp));
    const double rfu =
        vm == 0.0 || g == 0.0 || ku == 0.0 ? 1000000.0 : (double)(material->b / ((long double)vm * g * ku));

    const double numbers[] = {size->a, material->a, material->b, s, t, p1, p2, vm, rfy, rfu, rfy - 1.0, rfu - 1.0};
    for (double number : numbers) PrintNumber(out, number);
    fputs(rfy >= 1.0 && rfu >= 1.0 ? ",OK\n" : ",FAIL\n", out);
  }
  free(line);
  return cases;
}

}  // namespace karnwell::bench
