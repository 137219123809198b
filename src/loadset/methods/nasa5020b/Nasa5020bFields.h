// Reading the fields of one case of the NASA-STD-5020B check: every field
// given is read, in the order of the columns, as a number in its column's
// unit (strictly, or as the window reads typed text), a whole number or a
// word, and must lie in its column's range; the first that does not names
// itself in the case's message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loadset/cases/CaseColumns.h"
#include "loadset/methods/nasa5020b/InteractionFactor.h"
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"

namespace karnwell::loadset {

// The fields of one case as read: each number in the unit the calculation
// works in (N, mm, mm^2, N/mm^2, N*mm), and whether it was given at all.
struct NasaFields {
  std::array<double, kNasaColumnCount> value{};
  std::array<bool, kNasaColumnCount> given{};
  ShearPlane plane = ShearPlane::Body;  // when shear_plane is given
  bool separationCritical = true;       // when separation_critical is given
  // Read leniently: the number fields that were not plain numbers, and the
  // first of them (its column's index).
  std::uint32_t looseFields = 0;
  std::size_t firstLooseField = 0;

  double operator[](NasaColumn column) const { return value[Index(column)]; }
  bool Given(NasaColumn column) const { return given[Index(column)]; }
};

// How the fields of a table are read.
struct NasaReading {
  const CaseLayout* layout = nullptr;
  // false: read as the window reads typed text (--lenient).
  bool strict = true;
  // The values given for the whole run, read once (ReadNasaField): their
  // columns' entries of value, plane and separationCritical.
  const NasaFields* runValues = nullptr;
};

// Reads the fields of record from axial on, the values for the whole run
// taken as read once; the message of the first field that cannot be read
// or lies out of its range, else empty.
std::string ReadNasaFields(const CsvRecord& record, const NasaReading& reading, NasaFields& fields);

// Reads the text of one field of column (from axial on) into fields, as
// ReadNasaFields does: for a value given for the whole run.
std::string ReadNasaField(std::size_t column, std::string_view text, const NasaReading& reading, NasaFields& fields);

// The value a field was read as, for the lenient summary: column "text"
// read as value.
std::string NasaLooseFieldText(const CsvRecord& record, const CaseLayout& layout, std::size_t column);

}  // namespace karnwell::loadset
