// The workbook's shared strings: the texts that cells of type "s" refer to
// by their index. The one part held whole in memory, so its count and its
// bytes are capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "loadset/workbook/WorkbookLimits.h"
#include "loadset/workbook/ZipArchive.h"

namespace karnwell::loadset {

// Tells which text of a string item (<si> of the shared strings, <is> of
// a cell) is its text: that of its <t> elements, directly in it or in its
// rich-text runs <r>, but not that of its phonetic runs <rPh>. Fed the
// spreadsheet elements inside the item with their depths.
class StringItemText {
 public:
  void Reset() noexcept { textDepth_ = skippedDepth_ = 0; }
  void Start(std::string_view local, std::size_t depth) noexcept {
    if (textDepth_ != 0 || skippedDepth_ != 0) return;
    if (local == "t") textDepth_ = depth;
    if (local == "rPh") skippedDepth_ = depth;
  }
  void End(std::size_t depth) noexcept {
    if (depth == textDepth_) textDepth_ = 0;
    if (depth == skippedDepth_) skippedDepth_ = 0;
  }
  bool Collecting() const noexcept { return textDepth_ != 0; }

 private:
  std::size_t textDepth_ = 0;
  std::size_t skippedDepth_ = 0;
};

class SharedStrings {
 public:
  std::size_t Size() const noexcept { return ends_.size(); }
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

  // Reads the part (<sst><si>...</si>...</sst>). False, with error set,
  // when it cannot be read or breaks a limit.
  bool Read(ZipArchive& archive, const std::string& part, const WorkbookLimits& limits, std::string& error);

 private:
  friend class SharedStringsHandler;
  std::string text_;                 // every text, one after the other
  std::vector<std::uint32_t> ends_;  // where each ends in text_
};

}  // namespace karnwell::loadset
