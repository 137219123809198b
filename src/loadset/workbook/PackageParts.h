// The parts of an Office Open XML package that lead to a worksheet: the
// relationships of a part (which part it refers to under which id and
// type) and the workbook's list of sheets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loadset/workbook/WorkbookLimits.h"
#include "loadset/workbook/ZipArchive.h"

namespace karnwell::loadset {

// The namespaces of the spreadsheet's own elements, as Excel writes them and
// in the strict form of the standard.
bool IsSpreadsheetNamespace(std::string_view space);

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // the part it names, from the package's root
  bool external = false;
};

// Whether the relationship's type is kind ("worksheet", "sharedStrings",
// "officeDocument"), in either form of the standard.
bool RelationshipIs(const Relationship& relationship, std::string_view kind);

// The relationships part of part: "xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml", "_rels/.rels" for the package itself ("").
std::string RelationshipsPartOf(const std::string& part);

// The part that target, as written in the relationships of source, names:
// relative to source's folder, or from the root when it starts with "/",
// with "." and ".." taken out. Empty when ".." leaves the package.
std::string ResolveTarget(const std::string& source, std::string_view target);

// Reads the relationships of source (none when it has no relationships
// part). False, with error set, when that part cannot be read.
bool ReadRelationships(ZipArchive& archive, const std::string& source, const WorkbookLimits& limits,
                       std::vector<Relationship>& relationships, std::string& error);

struct SheetEntry {
  std::string name;
  std::string relationshipId;
};

// Reads the workbook's sheets in their order. False, with error set, when
// the part cannot be read.
bool ReadSheetList(ZipArchive& archive, const std::string& workbook, const WorkbookLimits& limits,
                   std::vector<SheetEntry>& sheets, std::string& error);

}  // namespace karnwell::loadset
