/*
 * Reads a part's relationships and the workbook's sheets by streaming the XML through a small
 * handler that appends to the caller's vector. Both read functions clear that vector first, open
 * the stream with the handler and the byte limit, and parse to the end; a handler that meets too
 * many entries fails the stream, which ends the read with an error. Targets are resolved against
 * the source part while they are read, so callers get paths from the package's root that they can
 * look up in the archive.
 */
#include "loadset/workbook/PackageParts.h"

#include <array>

#include "loadset/workbook/XmlStream.h"

namespace karnwell::loadset {
namespace {

constexpr std::array<std::string_view, 2> kSpreadsheetNamespaces = {
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main", "http://purl.oclc.org/ooxml/spreadsheetml/main"};
// The namespace of r:id, which ties a sheet to its relationship.
constexpr std::array<std::string_view, 2> kRelationshipIdNamespaces = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr std::array<std::string_view, 2> kRelationshipTypePrefixes = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/"};
constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& choices) {
  for (const std::string_view choice : choices) {
    if (text == choice) return true;
  }
  return false;
}

std::string TooMany(const std::string& part, const WorkbookLimits& limits, const char* what) {
  return part + " lists more than " + std::to_string(limits.listEntries) + " " + what;
}

// <Relationships><Relationship Id= Type= Target= [TargetMode="External"]/>...
class RelationshipsHandler : public XmlHandler {
 public:
  RelationshipsHandler(XmlStream& stream, const std::string& source, const WorkbookLimits& limits,
                       std::vector<Relationship>& relationships)
      : stream_(stream), source_(source), limits_(limits), relationships_(relationships) {}

  void StartElement(const XmlName& name, const XmlAttributes& attributes, std::size_t depth) override {
    // The root element has depth 1, so depth 2 admits only its direct children.
    if (depth != 2 || name.local != "Relationship" || name.space != kPackageRelationshipsNamespace) return;
    // Tested before the append, so the vector never grows past listEntries.
    if (relationships_.size() == limits_.listEntries) {
      stream_.Fail(TooMany(stream_.PartName(), limits_, "relationships"));
      return;
    }
    // A missing attribute leaves an empty string and is no error here; the caller finds out when
    // it looks up the id or the target.
    Relationship& relationship = relationships_.emplace_back();
    relationship.id = attributes.Find({}, "Id").value_or("");
    relationship.type = attributes.Find({}, "Type").value_or("");
    relationship.external = attributes.Find({}, "TargetMode").value_or("") == "External";
    // An external target lies outside the package and is no part path, so target stays empty. The
    // flag has to be read first for this test.
    if (!relationship.external) relationship.target = ResolveTarget(source_, attributes.Find({}, "Target").value_or(""));
  }
  void EndElement(std::size_t) override {}
  void Text(std::string_view) override {}

 private:
  XmlStream& stream_;
  const std::string& source_;
  const WorkbookLimits& limits_;
  std::vector<Relationship>& relationships_;
};

// <workbook>...<sheets><sheet name= r:id=/>...</sheets>...
class SheetListHandler : public XmlHandler {
 public:
  SheetListHandler(XmlStream& stream, const WorkbookLimits& limits, std::vector<SheetEntry>& sheets)
      : stream_(stream), limits_(limits), sheets_(sheets) {}

  void StartElement(const XmlName& name, const XmlAttributes& attributes, std::size_t depth) override {
    if (!IsSpreadsheetNamespace(name.space)) return;
    // Set here and cleared when an element of depth 2 ends, so a "sheet" at depth 3 counts only
    // inside the sheets element.
    if (depth == 2 && name.local == "sheets") inSheets_ = true;
    if (!inSheets_ || depth != 3 || name.local != "sheet") return;
    if (sheets_.size() == limits_.listEntries) {
      stream_.Fail(TooMany(stream_.PartName(), limits_, "sheets"));
      return;
    }
    SheetEntry& sheet = sheets_.emplace_back();
    sheet.name = attributes.Find({}, "name").value_or("");
    // The id is looked up by namespace, whatever prefix the file binds to it. If neither form is
    // there, relationshipId stays empty.
    for (const std::string_view space : kRelationshipIdNamespaces) {
      if (const auto id = attributes.Find(space, "id")) sheet.relationshipId = *id;
    }
  }
  void EndElement(std::size_t depth) override {
    if (depth == 2) inSheets_ = false;
  }
  void Text(std::string_view) override {}

 private:
  XmlStream& stream_;
  const WorkbookLimits& limits_;
  std::vector<SheetEntry>& sheets_;
  bool inSheets_ = false;
};

}  // namespace

bool IsSpreadsheetNamespace(std::string_view space) { return OneOf(space, kSpreadsheetNamespaces); }

bool RelationshipIs(const Relationship& relationship, std::string_view kind) {
  const std::string_view type = relationship.type;
  for (const std::string_view prefix : kRelationshipTypePrefixes) {
    // The length test makes this an exact match of prefix plus kind without building the joined
    // string. Without it, a type ending in "/other/worksheet" would pass as "worksheet".
    if (type.size() == prefix.size() + kind.size() && type.starts_with(prefix) && type.ends_with(kind)) return true;
  }
  return false;
}

std::string RelationshipsPartOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  // Without a slash the whole text is the name, so "" gives "_rels/.rels".
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return part.substr(0, nameStart) + "_rels/" + part.substr(nameStart) + ".rels";
}

std::string ResolveTarget(const std::string& source, std::string_view target) {
  std::string path;
  if (target.starts_with('/')) {
    // With the slash gone and path left empty, the target counts from the root and source's folder
    // plays no part.
    target.remove_prefix(1);
  } else {
    const std::size_t slash = source.rfind('/');
    if (slash != std::string::npos) path = source.substr(0, slash + 1);
  }
  path += target;
  // Takes the path apart at "/" and puts it together without "." and "..".
  std::vector<std::string_view> segments;
  const std::string_view whole(path);
  // The segments are views into path, which must not change from here on. A doubled or trailing
  // slash gives an empty segment, which is dropped. For source "xl/workbook.xml" and target
  // "../docs/./a.xml", the path "xl/../docs/./a.xml" comes out as "docs/a.xml".
  for (std::size_t begin = 0; begin <= whole.size();) {
    std::size_t end = whole.find('/', begin);
    if (end == std::string_view::npos) end = whole.size();
    const std::string_view segment = whole.substr(begin, end - begin);
    if (segment == "..") {
      // There is no folder left to go up from, so the target leaves the package.
      if (segments.empty()) return {};
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    begin = end + 1;
  }
  std::string resolved;
  for (const std::string_view segment : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved += segment;
  }
  return resolved;
}

bool ReadRelationships(ZipArchive& archive, const std::string& source, const WorkbookLimits& limits,
                       std::vector<Relationship>& relationships, std::string& error) {
  // Clearing lets a caller use one vector for several parts in turn. After a failure it may hold
  // the entries read up to then.
  relationships.clear();
  const std::string part = RelationshipsPartOf(source);
  if (!archive.Has(part)) return true;
  XmlStream stream(archive, limits);
  RelationshipsHandler handler(stream, source, limits, relationships);
  // Parsing starts only once the part is open; whichever step fails sets error.
  return stream.Open(part, limits.otherXmlBytes, handler, error) && stream.ParseAll(error);
}

bool ReadSheetList(ZipArchive& archive, const std::string& workbook, const WorkbookLimits& limits,
                   std::vector<SheetEntry>& sheets, std::string& error) {
  sheets.clear();
  XmlStream stream(archive, limits);
  SheetListHandler handler(stream, limits, sheets);
  return stream.Open(workbook, limits.otherXmlBytes, handler, error) && stream.ParseAll(error);
}

}  // namespace karnwell::loadset
