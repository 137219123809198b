// The header line of a case table: columns in any order, missing columns
// read as empty, and a clear refusal of anything else.
#include "loadset/cases/CaseColumns.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace karnwell::loadset {
namespace {

// The text goes through the real reader, so a header or row is split here just as in a run. The
// first record is the one returned.
CsvRecord RecordOf(const std::string& line) {
  std::istringstream in(line);
  CsvReader reader(in);
  CsvRecord record;
  reader.Next(record);
  return record;
}

TEST(CaseColumns, FindsColumnsInAnyOrderAndMissingOnesAreEmpty) {
  std::string error;
  const auto layout = CaseLayout::FromHeader(RecordOf("shear,material,case,axial\n"), ',', error);
  ASSERT_TRUE(layout.has_value()) << error;
  // This counts the fields of this header, not the eight columns a table may have.
  EXPECT_EQ(layout->FieldCount(), 4u);

  // The fields stand in the header's order, shear, material, case, axial, so the case name "left"
  // has to be found at the third place.
  const CsvRecord record = RecordOf("200,Grade 8.8,left,5000\n");
  EXPECT_EQ(layout->Field(record, CaseColumn::Case), "left");
  EXPECT_EQ(layout->Field(record, CaseColumn::Material), "Grade 8.8");
  EXPECT_EQ(layout->Field(record, CaseColumn::Axial), "5000");
  EXPECT_EQ(layout->Field(record, CaseColumn::Shear), "200");
  for (CaseColumn missing : {CaseColumn::Size, CaseColumn::Acceleration, CaseColumn::ProofFactor,
                             CaseColumn::UltimateFactor}) {
    // A column absent from the header is no error here: the caller gets the same empty text as for
    // an empty cell.
    EXPECT_EQ(layout->Field(record, missing), "");
  }
  // A record too short to reach a column reads it as empty.
  EXPECT_EQ(layout->Field(RecordOf("200,Grade 8.8\n"), CaseColumn::Axial), "");
}

TEST(CaseColumns, AcceptsEveryColumnByItsName) {
  // The header is built from the list of names itself, so a column added there is tested without a
  // change here; the row of values below must then grow with it.
  std::string header;
  for (std::string_view name : kCaseColumnNames) header += std::string(header.empty() ? "" : ",") + std::string(name);
  std::string error;
  const auto layout = CaseLayout::FromHeader(RecordOf(header), ',', error);
  ASSERT_TRUE(layout.has_value()) << error;
  const CsvRecord record = RecordOf("0,1,2,3,4,5,6,7");
  // Each value is its own column's index, so two columns mapped to each other's place would show.
  for (std::size_t i = 0; i < kCaseColumnCount; ++i) {
    EXPECT_EQ(layout->Field(record, static_cast<CaseColumn>(i)), std::to_string(i)) << kCaseColumnNames[i];
  }
}

TEST(CaseColumns, RefusesHeadersItCannotMap) {
  // Messages about a name that is unknown or empty end with this list; those about units and
  // repeated columns do not.
  const std::string accepted =
      "; the accepted columns are: case, size, material, axial, shear, acceleration, proof_factor, ultimate_factor";
  // Names must match exactly, in case and in spaces. A trailing comma makes a third, nameless
  // column. The unit is set aside before names are compared, so "axial [kN]" and "axial" are the
  // same column twice, while round brackets stay part of the name.
  const struct {
    const char* header;
    std::string error;
  } cases[] = {
      {"case,size,weight", "Unknown column \"weight\" in the header" + accepted},
      {"case,Size", "Unknown column \"Size\" in the header" + accepted},
      {"case, size", "Unknown column \" size\" in the header" + accepted},
      {"case,size,", "Column 3 of the header has no name" + accepted},
      {"size,case,size", "Column \"size\" appears twice in the header"},
      {"size,axial [kN],axial", "Column \"axial\" appears twice in the header"},
      {"case,axial (kN)", "Unknown column \"axial (kN)\" in the header" + accepted},
      {"case,axial [kgf]", "Unknown unit \"kgf\" in column \"axial [kgf]\": loads are given in N, daN, kN, MN, lbf or kip"},
      {"shear [kn]", "Unknown unit \"kn\" in column \"shear [kn]\": loads are given in N, daN, kN, MN, lbf or kip"},
      {"axial []", "Unknown unit \"\" in column \"axial []\": loads are given in N, daN, kN, MN, lbf or kip"},
      {"proof_factor [kN]", "Column \"proof_factor [kN]\" takes no unit: the design factors have none"},
      {"ultimate_factor [N]", "Column \"ultimate_factor [N]\" takes no unit: the design factors have none"},
      {"acceleration [g]", "Column \"acceleration [g]\" takes no unit: the acceleration factor is in gn"},
      {"case [N],axial", "Column \"case [N]\" takes no unit"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A refusal shows in two ways, no layout and a message, and both are checked.
    EXPECT_FALSE(CaseLayout::FromHeader(RecordOf(c.header), ',', error).has_value()) << c.header;
    EXPECT_EQ(error, c.error) << c.header;
  }
}

TEST(CaseColumns, ReadsEachLoadColumnsUnit) {
  std::string error;
  // Spaces before the bracket and inside it do not matter. The ";" is handed to the layout to
  // keep: the record itself was already split at its commas.
  const auto layout = CaseLayout::FromHeader(RecordOf("case,axial [kip],shear  [ daN ]\n"), ';', error);
  ASSERT_TRUE(layout.has_value()) << error;
  // The unit comes as a pointer that may be null, so this has to stop the test before the name is
  // read through it.
  ASSERT_NE(layout->Unit(CaseColumn::Axial), nullptr);
  EXPECT_EQ(layout->Unit(CaseColumn::Axial)->name, "kip");
  EXPECT_EQ(layout->Unit(CaseColumn::Shear)->name, "daN");
  EXPECT_EQ(layout->Separator(), ';');
  EXPECT_EQ(ReadingDescription(*layout, ','), "fields separated by \";\", decimal mark \",\"; axial in kip, shear in daN");
  const auto plain = CaseLayout::FromHeader(RecordOf("shear,case\n"), ',', error);
  ASSERT_TRUE(plain.has_value()) << error;
  // No unit in the header gives null and not an entry for N, although the description on the next
  // line does say N.
  EXPECT_EQ(plain->Unit(CaseColumn::Shear), nullptr);
  EXPECT_EQ(ReadingDescription(*plain, '.'), "fields separated by \",\", decimal mark \".\"; shear in N");
}

// The header shows the separator: the one that splits it into the most
// fields, so that an unknown name's message is the useful one.
TEST(CaseColumns, TheHeaderShowsTheSeparator) {
  // In "case,size;material" both separators give two fields, and the comma wins the tie; it is
  // also the answer when no separator occurs at all. Names are not consulted: "case;size;mass"
  // still gives ";".
  const struct {
    const char* line;
    char separator;
  } cases[] = {
      {"case,size,material", ','},
      {"case;size;material;axial [kN]", ';'},
      {"case\tsize\tshear [lbf]", '\t'},
      {"\"case\";\"size\"", ';'},
      {"case", ','},
      {"case;size;mass", ';'},
      {"case,size;material", ','},
      {"weight", ','},
  };
  for (const auto& c : cases) EXPECT_EQ(HeaderSeparator(c.line), c.separator) << c.line;
}

}  // namespace
}  // namespace karnwell::loadset
