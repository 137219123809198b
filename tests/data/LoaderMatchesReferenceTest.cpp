// The loader, which reads lines as views into the file's text, against the
// reference copy of how it read them before (ReferenceTextUtils.h): random
// data files must give the same rows, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DecimalSeparatorScope.h"
#include "ReferenceTextUtils.h"
#include "ScratchDirectory.h"
#include "data/BoltDataLoader.h"
#include "data/TextFileLines.h"

namespace karnwell {
namespace {

using test::DecimalSeparatorScope;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A data file of a few lines: names, numbers plain and not, commas, comment
// marks, every kind of line break, now and then a NUL.
std::string RandomFile(std::mt19937_64& random) {
  static const char* const kPieces[] = {"M12", "Grade 8.8", "84.3", "640", "-5", "1e3", "58.0", " ", ",", ",",
                                        ",",   "#",         "abc",  "mm2", "\r", "\n", "\r\n", "1,5", "7.", "\t"};
  std::string text;
  const int pieces = static_cast<int>(random() % 30);
  for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  if (random() % 20 == 0) text.insert(random() % (text.size() + 1), 1, '\0');
  return text;
}

TEST(LoaderMatchesReference, RandomFilesGiveTheSameRows) {
  test::ScratchDirectory dir;
  std::mt19937_64 random(11);
  for (const char separator : {'.', ','}) {
    DecimalSeparatorScope scope(separator);
    for (int i = 0; i < 800; ++i) {
      const std::string text = RandomFile(random);
      std::vector<AnsiString> lines = reference::SplitLines(text);
      ASSERT_EQ(SplitLines(text), lines) << testing::PrintToString(text);
      reference::DropCommentLines(lines);
      const std::string path = dir.Write("data.csv", text);

      BoltSizeTable expectedSizes;
      reference::FillBoltSizes(lines, expectedSizes);
      BoltSizeTable sizes;
      LoadBoltSizes(path, sizes);
      ASSERT_EQ(sizes.Length(), expectedSizes.Length());
      for (std::int32_t r = 0; r < sizes.Length(); ++r) {
        EXPECT_EQ(sizes[r].name, expectedSizes[r].name) << testing::PrintToString(text);
        EXPECT_TRUE(SameBits(sizes[r].area, expectedSizes[r].area)) << testing::PrintToString(text);
      }

      BoltMaterialTable expectedMaterials;
      reference::FillBoltMaterials(lines, expectedMaterials);
      BoltMaterialTable materials;
      LoadBoltMaterials(path, materials);
      ASSERT_EQ(materials.Length(), expectedMaterials.Length());
      for (std::int32_t r = 0; r < materials.Length(); ++r) {
        EXPECT_EQ(materials[r].name, expectedMaterials[r].name) << testing::PrintToString(text);
        EXPECT_TRUE(SameBits(materials[r].proof, expectedMaterials[r].proof)) << testing::PrintToString(text);
        EXPECT_TRUE(SameBits(materials[r].ultimate, expectedMaterials[r].ultimate)) << testing::PrintToString(text);
      }
    }
  }
}

}  // namespace
}  // namespace karnwell
