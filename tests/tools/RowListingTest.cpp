// The --list output: every loaded row, each number exact.
#include "karnwell-batch/RowListing.h"
#include "loadset/cases/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <sstream>

#include "text/DoubleChars.h"

namespace karnwell::batch {
namespace {

using loadset::CsvWriter;
using loadset::ShortestNumberText;

TEST(RowListing, NumbersAreTheShortestTextThatReadsBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {84.3, "84.3"},   {49.49, "49.49"},        {58.0, "58"},     {0.0, "0"},
      {-0.0, "-0"},     {0.1 + 0.2, "0.30000000000000004"},        {-5.0, "-5"},
      {1e-300, "1e-300"}, {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    const std::string text = ShortestNumberText(c.value);
    EXPECT_EQ(text, c.text);
    double readBack = 0;
    DoubleFromChars(text.data(), text.data() + text.size(), readBack);
    EXPECT_EQ(readBack, c.value) << text;
  }
}

TEST(RowListing, ListsSizesThenMaterialsWithTheirOwnColumns) {
  BoltSizeTable sizes;
  sizes.SetLength(2);
  sizes[0] = {"M12", 84.3};
  sizes[1] = {"6\" rod", 0.1};
  BoltMaterialTable materials;
  materials.SetLength(1);
  materials[0] = {"Grade 8.8 (up to M16)", 640.0, 800.5};

  std::ostringstream out;
  CsvWriter writer(out);
  WriteRowListing(sizes, materials, writer);
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(out.str(),
            "table,index,name,area,proof,ultimate\n"
            "size,0,M12,84.3,,\n"
            "size,1,\"6\"\" rod\",0.1,,\n"
            "material,0,Grade 8.8 (up to M16),,640,800.5\n");
}

}  // namespace
}  // namespace karnwell::batch
