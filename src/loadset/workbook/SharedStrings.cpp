/*
 * Streams the shared-strings part into one long text and a list of end offsets. The handler
 * appends text while an item is open and records the end when the item closes, so text i runs from
 * the end of text i - 1 to its own end. Read drops earlier contents first.
 */
#include "loadset/workbook/SharedStrings.h"

#include <algorithm>
#include <limits>

#include "loadset/workbook/PackageParts.h"
#include "loadset/workbook/WorkbookText.h"
#include "loadset/workbook/XmlStream.h"

namespace karnwell::loadset {

class SharedStringsHandler : public XmlHandler {
 public:
  SharedStringsHandler(XmlStream& stream, const WorkbookLimits& limits, SharedStrings& strings)
      : stream_(stream),
        limits_(limits),
        strings_(strings),
        // The ends are 32-bit.
        maxBytes_(std::min<std::size_t>(limits.sharedStringBytes, std::numeric_limits<std::uint32_t>::max())) {}

  void StartElement(const XmlName& name, const XmlAttributes&, std::size_t depth) override {
    if (!IsSpreadsheetNamespace(name.space)) return;
    if (depth == 1 && name.local != "sst") stream_.Fail(stream_.PartName() + " holds no shared strings");
    if (depth == 2 && name.local == "si") {
      if (strings_.ends_.size() == limits_.sharedStrings) {
        stream_.Fail(stream_.PartName() + " holds more than " + std::to_string(limits_.sharedStrings) + " texts");
        return;
      }
      // A depth other than 0 also means that an item is open; depths start at 1, so 0 can stand
      // for none.
      itemDepth_ = depth;
      itemBegin_ = strings_.text_.size();
      item_.Reset();
    } else if (itemDepth_ != 0) {
      item_.Start(name.local, depth);
    }
  }

  void EndElement(std::size_t depth) override {
    if (depth == itemDepth_) {
      // An item without text still records its end, equal to the one before, because cells count
      // items by index and a skipped one would shift all later texts. The cast loses nothing: Text
      // keeps the size within maxBytes_.
      strings_.ends_.push_back(static_cast<std::uint32_t>(strings_.text_.size()));
      itemDepth_ = 0;
    } else if (itemDepth_ != 0) {
      item_.End(depth);
    }
  }

  void Text(std::string_view text) override {
    if (itemDepth_ == 0 || !item_.Collecting()) return;
    std::string& all = strings_.text_;
    // The text of one item can come in several pieces, such as rich-text runs, so the limit
    // applies to what has gathered since itemBegin_.
    if (all.size() - itemBegin_ + text.size() > limits_.cellTextBytes) {
      stream_.Fail("text " + std::to_string(strings_.ends_.size()) + " of " + stream_.PartName() + " is longer than " +
                   ByteCountText(limits_.cellTextBytes) + ", more than a cell holds");
    } else if (all.size() + text.size() > maxBytes_) {
      stream_.Fail("the texts of " + stream_.PartName() + " come to more than " + ByteCountText(maxBytes_));
    } else {
      all.append(text);
    }
  }

 private:
  XmlStream& stream_;
  const WorkbookLimits& limits_;
  SharedStrings& strings_;
  const std::size_t maxBytes_;
  std::size_t itemDepth_ = 0;
  std::size_t itemBegin_ = 0;
  StringItemText item_;
};

bool SharedStrings::Read(ZipArchive& archive, const std::string& part, const WorkbookLimits& limits,
                         std::string& error) {
  text_.clear();
  ends_.clear();
  XmlStream stream(archive, limits);
  SharedStringsHandler handler(stream, limits, *this);
  return stream.Open(part, limits.sharedStringsXmlBytes, handler, error) && stream.ParseAll(error);
}

}  // namespace karnwell::loadset
