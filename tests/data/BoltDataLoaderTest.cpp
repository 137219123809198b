/*
 * Turns lines of bolt data into table rows and checks them, first from lines in memory, then from
 * whole files in a scratch directory. The line tests run their cases under both decimal
 * separators, which must be set before a fill because reading a number depends on them. A line
 * with missing or unreadable fields still gives a row, with defaults in the gaps. The file tests
 * add the steps before that: opening the file and dropping comment lines.
 */
#include "data/BoltDataLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecimalSeparatorScope.h"
#include "ScratchDirectory.h"
#include "data/FilePath.h"
#include "text/Exceptions.h"

namespace karnwell {
namespace {

using Lines = std::vector<AnsiString>;

// The defaults are "M10" and 49.49. Without a comma the name is the default and the area comes
// from the digits of the whole line: "M12" gives 12 and "M12;84.3" gives 1284.3.
struct SizeCase {
  const char* line;
  const char* name;
  double areaWithPoint;  // under "." as decimal separator
  // Differs from the column before just for "M12,84,3": the text after the name, "84,3", is a
  // number under "," but is filtered to 843 under ".".
  double areaWithComma;  // under ","
};

// One data line each. Lines that only read through the character filter
// keep a point in the filtered text; under "," that text is read with ".",
// so they give the same number as under ".".
const SizeCase kSizeCases[] = {
    {"M12,84.3", "M12", 84.3, 84.3},
    {"M10,58.0", "M10", 58.0, 58.0},
    {"M16,157", "M16", 157.0, 157.0},
    {"  # M12,84.3", "  # M12", 84.3, 84.3},
    {"M12", "M10", 12.0, 12.0},
    {",84.3", "M10", 84.3, 84.3},
    {"M12,", "M12", 49.49, 49.49},
    {"M12,abc", "M12", 49.49, 49.49},
    {"", "M10", 49.49, 49.49},
    {"   ", "M10", 49.49, 49.49},
    {"M12,84.3,x", "M12", 84.3, 84.3},
    {"M12,84.3,5", "M12", 84.35, 84.35},
    {"M12,84.3 mm2", "M12", 84.32, 84.32},
    {",,M12,84.3", "M12", 1284.3, 1284.3},
    {" M12 , 84.3", " M12 ", 84.3, 84.3},
    {"M12;84.3", "M10", 1284.3, 1284.3},
    {"M12,84,3", "M12", 843.0, 84.3},
    {"\xEF\xBB\xBF# sizes", "M10", 49.49, 49.49},
    {"M12,0", "M12", 0.0, 0.0},
    {"M12,-5", "M12", -5.0, -5.0},
    {"M12,1e400", "M12", 49.49, 49.49},
};

// A single value after the name counts as the ultimate stress, and the proof stress takes its
// default: "Grade 8.8,640" gives 260 and 640. The ultimate stress takes in all that follows the
// second comma, so "800,1" is 8001 under "." and 800.1 under ",".
struct MaterialCase {
  const char* line;
  const char* name;
  double proofWithPoint, ultimateWithPoint;
  double proofWithComma, ultimateWithComma;
};

// In "800 N/mm2" the filter keeps the final 2, which gives 8002. The -1 and 0 of the last line are
// readable numbers, so no default replaces them.
const MaterialCase kMaterialCases[] = {
    {"Grade 8.8,640,800", "Grade 8.8", 640, 800, 640, 800},
    {"Grade 8.8,640", "Grade 8.8", 260, 640, 260, 640},
    {"Grade 8.8,,800", "Grade 8.8", 260, 800, 260, 800},
    {",640,800", "640", 640, 800, 640, 800},
    {"Grade 8.8,640,800,1", "Grade 8.8", 640, 8001, 640, 800.1},
    {"Grade 8.8,640,800 N/mm2", "Grade 8.8", 640, 8002, 640, 8002},
    {"Brass", "Grade 4.6", 260, 400, 260, 400},
    {"", "Grade 4.6", 260, 400, 260, 400},
    {"A4-70,450.5,700.25", "A4-70", 450.5, 700.25, 450.5, 700.25},
    {"X,abc,def", "X", 260, 400, 260, 400},
    {"X,-1,0", "X", -1, 0, -1, 0},
};

TEST(FillBoltSizes, EachLineGivesItsRowUnderBothSeparators) {
  for (const char separator : {'.', ','}) {
    test::DecimalSeparatorScope scope(separator);
    for (const SizeCase& c : kSizeCases) {
      SCOPED_TRACE(std::string("line '") + c.line + "' under '" + separator + "'");
      BoltSizeTable sizes;
      FillBoltSizes({c.line}, sizes);
      // Even a blank line must give its row. This is an ASSERT because the checks below read
      // sizes[0].
      ASSERT_EQ(sizes.Length(), 1);
      EXPECT_EQ(sizes[0].name, c.name);
      EXPECT_EQ(sizes[0].area, separator == '.' ? c.areaWithPoint : c.areaWithComma);
    }
  }
}

TEST(FillBoltMaterials, EachLineGivesItsRowUnderBothSeparators) {
  for (const char separator : {'.', ','}) {
    test::DecimalSeparatorScope scope(separator);
    for (const MaterialCase& c : kMaterialCases) {
      SCOPED_TRACE(std::string("line '") + c.line + "' under '" + separator + "'");
      // A new table for each line, so that a value left from the line before cannot pass for a
      // default.
      BoltMaterialTable materials;
      FillBoltMaterials({c.line}, materials);
      ASSERT_EQ(materials.Length(), 1);
      EXPECT_EQ(materials[0].name, c.name);
      EXPECT_EQ(materials[0].proof, separator == '.' ? c.proofWithPoint : c.proofWithComma);
      EXPECT_EQ(materials[0].ultimate, separator == '.' ? c.ultimateWithPoint : c.ultimateWithComma);
    }
  }
}

TEST(FillBoltSizes, RowsFollowTheLinesAndReplaceTheOldRows) {
  BoltSizeTable sizes;
  // Four rows first, so that the shorter fill below would show an old row left at the end.
  FillBoltSizes({"A,1", "B,2", "C,3", "D,4"}, sizes);

  FillBoltSizes({"M12,84.3", "M12,84.3", "M8,36.6"}, sizes);

  ASSERT_EQ(sizes.Length(), 3);
  EXPECT_EQ(sizes[0].name, "M12");
  EXPECT_EQ(sizes[1].name, "M12") << "a repeated name gives a second row";
  EXPECT_EQ(sizes[2].name, "M8");
  EXPECT_EQ(sizes[2].area, 36.6);

  FillBoltSizes({}, sizes);
  EXPECT_EQ(sizes.Length(), 0);
}

// A separator is added just where the directory does not already end in one, so a root keeps its
// single slash.
TEST(PathInDirectory, JoinsWithOneSeparator) {
#ifdef _WIN32
  EXPECT_EQ(PathInDirectory("C:\\Karnwell", "BoltData.csv"), "C:\\Karnwell\\BoltData.csv");
  EXPECT_EQ(PathInDirectory("C:\\", "BoltData.csv"), "C:\\BoltData.csv");
  EXPECT_EQ(PathInDirectory("C:/Karnwell/", "BoltData.csv"), "C:/Karnwell/BoltData.csv");
#else
  EXPECT_EQ(PathInDirectory("/opt/karnwell", "BoltData.csv"), "/opt/karnwell/BoltData.csv");
  EXPECT_EQ(PathInDirectory("/opt/karnwell/", "BoltData.csv"), "/opt/karnwell/BoltData.csv");
  EXPECT_EQ(PathInDirectory("/", "BoltData.csv"), "/BoltData.csv");
#endif
  // With no directory, an added separator would turn the relative name into a path from the root.
  EXPECT_EQ(PathInDirectory("", "BoltData.csv"), "BoltData.csv");
}

// Whole files: comment lines drop out before rows are made.
TEST(LoadBoltSizes, ReadsRowsBetweenCommentsAndLineBreaks) {
  test::ScratchDirectory dir;
  // The lines that start with "#" drop out, "#M9,1" among them although it holds data. The default
  // row and the last row are both named M10, so their areas tell them apart.
  const std::string path =
      dir.Write(kBoltSizeFileName, "# ISO sizes\r\nM8,36.6\r\n\r\n#M9,1\r\nM10,58.0\r\n# end\r\n");
  BoltSizeTable sizes;
  LoadBoltSizes(path, sizes);

  ASSERT_EQ(sizes.Length(), 3);
  EXPECT_EQ(sizes[0].name, "M8");
  EXPECT_EQ(sizes[0].area, 36.6);
  EXPECT_EQ(sizes[1].name, "M10") << "the empty line is a row of defaults";
  EXPECT_EQ(sizes[1].area, 49.49);
  EXPECT_EQ(sizes[2].name, "M10");
  EXPECT_EQ(sizes[2].area, 58.0);
}

TEST(LoadBoltSizes, FilesWithoutDataLinesGiveAnEmptyTable) {
  test::ScratchDirectory dir;
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the NUL, which a plain literal would lose. The M12 text
  // behind the NUL must still give no row.
  const std::string contents[] = {"", "# only\n#comments\n", "#\n", "\0M12,84.3\n"s};
  for (const std::string& content : contents) {
    SCOPED_TRACE(testing::PrintToString(content));
    BoltSizeTable sizes;
    // A row from before, so that a length of 0 shows the load emptied the table.
    FillBoltSizes({"M8,36.6"}, sizes);
    LoadBoltSizes(dir.Write(kBoltSizeFileName, content), sizes);
    EXPECT_EQ(sizes.Length(), 0);
  }
}

// The mark's bytes stand before the "#", so the line does not start with one and is kept as data.
// It has no comma and no digits, which leaves both defaults.
TEST(LoadBoltSizes, ByteOrderMarkMakesTheFirstCommentARow) {
  test::ScratchDirectory dir;
  BoltSizeTable sizes;
  LoadBoltSizes(dir.Write(kBoltSizeFileName, "\xEF\xBB\xBF# sizes\nM12,84.3\n"), sizes);
  ASSERT_EQ(sizes.Length(), 2);
  EXPECT_EQ(sizes[0].name, "M10");
  EXPECT_EQ(sizes[0].area, 49.49);
  EXPECT_EQ(sizes[1].name, "M12");
}

// The points in "450.5" must still be read as decimals although the separator is ",".
TEST(LoadBoltMaterials, ReadsRowsAndDecimalsUnderComma) {
  test::DecimalSeparatorScope comma(',');
  test::ScratchDirectory dir;
  const std::string path = dir.Write(kBoltMaterialFileName,
                                     "# name,proof,ultimate\nGrade 8.8,640,800\nA4-70,450.5,700\n");
  BoltMaterialTable materials;
  LoadBoltMaterials(path, materials);

  ASSERT_EQ(materials.Length(), 2);
  EXPECT_EQ(materials[0].name, "Grade 8.8");
  EXPECT_EQ(materials[1].proof, 450.5);
  EXPECT_EQ(materials[1].ultimate, 700.0);
}

// A failed open must come before any change to the table, so the M8 row stays.
TEST(LoadBoltData, UnopenableFileRaisesOpenErrorAndLeavesTheTable) {
  test::ScratchDirectory dir;
  const std::string missing = dir.PathOf(kBoltSizeFileName);

  BoltSizeTable sizes;
  FillBoltSizes({"M8,36.6"}, sizes);
  try {
    LoadBoltSizes(missing, sizes);
    ADD_FAILURE() << "no exception";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Message(), "Cannot open file " + missing);
  }
  ASSERT_EQ(sizes.Length(), 1);
  EXPECT_EQ(sizes[0].name, "M8");

  BoltMaterialTable materials;
  // A directory exists but must fail as a missing file does, not load as a file without rows.
  EXPECT_THROW(LoadBoltMaterials(PathText(dir.Path()), materials), EFOpenError) << "a directory";
  EXPECT_EQ(materials.Length(), 0);
}

}  // namespace
}  // namespace karnwell
