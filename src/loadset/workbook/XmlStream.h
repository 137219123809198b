// One XML part of a ZIP archive parsed with expat as it is inflated, chunk
// by chunk, handing its elements and text to a handler. A handler may pause
// the parse (to hand out one row at a time) or fail it with a reason.
//
// Hostile XML is refused: any document type declaration (so no entity can
// be declared, let alone expand), elements nested deeper than a cap, and
// anything that would make the parser hold more than its memory cap at once
// (an endless tag, millions of different names). The parser's own memory is
// counted through expat's memory functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "loadset/workbook/WorkbookLimits.h"
#include "loadset/workbook/ZipArchive.h"

namespace karnwell::loadset {

// An element or attribute name split into its namespace (empty for none)
// and local name.
struct XmlName {
  std::string_view space;
  std::string_view local;
};

// The attributes of a start tag, as expat gives them.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute of this namespace and local name.
  std::optional<std::string_view> Find(std::string_view space, std::string_view local) const;

 private:
  const char** pairs_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // depth: 1 for the root element.
  virtual void StartElement(const XmlName& name, const XmlAttributes& attributes, std::size_t depth) = 0;
  virtual void EndElement(std::size_t depth) = 0;
  // Character data, possibly in several pieces.
  virtual void Text(std::string_view text) = 0;
};

class XmlStream {
 public:
  enum class Progress {
    Going,   // a chunk was parsed
    Paused,  // the handler paused the parse
    Done,    // the part ended, well-formed and whole
    Failed,  // Error() says why
  };

  XmlStream(ZipArchive& archive, const WorkbookLimits& limits) : archive_(archive), limits_(limits) {}
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Starts parsing the part name of the archive, which may inflate to at
  // most maxBytes, for handler. False, with error set, when the archive
  // cannot give the part.
  bool Open(const std::string& name, std::uint64_t maxBytes, XmlHandler& handler, std::string& error);

  // Parses on: inflates and parses the next chunk, or goes on after a pause.
  Progress Step();
  // Steps to the end of the part; false, with error set, when it fails.
  bool ParseAll(std::string& error);

  // For the handler: stop after the current call, with Step giving Paused.
  void Pause();
  // For the handler: stop for good; reason is a clause naming the part.
  void Fail(std::string reason);

  const std::string& PartName() const noexcept { return name_; }
  const std::string& Error() const noexcept { return error_; }

  // The parser's memory in use and its cap; public for expat's memory functions.
  struct Budget {
    std::size_t used = 0;
    std::size_t limit = 0;
  };

 private:
  static void OnStart(void* self, const char* name, const char** attributes);
  static void OnEnd(void* self, const char* name);
  static void OnText(void* self, const char* text, int length);
  static void OnDoctype(void* self, const char* name, const char* systemId, const char* publicId, int internalSubset);
  Progress Finish(int status);
  void FreeParser();

  ZipArchive& archive_;
  const WorkbookLimits& limits_;
  XmlHandler* handler_ = nullptr;
  void* parser_ = nullptr;  // expat's XML_Parser
  Budget budget_;
  std::string name_;
  std::size_t depth_ = 0;
  bool paused_ = false;
  bool failed_ = false;
  bool lastChunk_ = false;
  bool done_ = false;
  std::string error_;
};

}  // namespace karnwell::loadset
