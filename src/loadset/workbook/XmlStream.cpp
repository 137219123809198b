/*
 * Feeds a part's inflated bytes to expat one chunk per step and forwards its callbacks to a
 * handler, with expat's allocations held to a byte budget. Open resets the state and creates the
 * parser; each Step then parses a new chunk or resumes a suspended one, and Finish turns expat's
 * status into the result. Callbacks run inside Step, so a handler's Pause or Fail shows in the
 * value that Step returns. A failure lasts until the next Open: later steps fail again, and
 * element and text callbacks are dropped.
 */
#include "loadset/workbook/XmlStream.h"

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "loadset/workbook/WorkbookText.h"

namespace karnwell::loadset {
namespace {

// expat's memory functions take no context: the budget of the stream that
// is calling into expat on this thread is charged, and each block carries
// its budget and size in front of it for realloc and free. The blocks come
// from operator new, like the rest of the program's memory.
thread_local XmlStream::Budget* tBudget = nullptr;

// Makes a budget current on this thread while expat runs. The earlier one is put back at the end,
// so one stream may be stepped within a callback of another.
class BudgetScope {
 public:
  explicit BudgetScope(XmlStream::Budget& budget) : previous_(tBudget) { tBudget = &budget; }
  ~BudgetScope() { tBudget = previous_; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  XmlStream::Budget* previous_;
};

// Aligned for any fundamental type, so that the address just after it, which expat gets, is
// aligned as malloc's would be.
struct alignas(std::max_align_t) BlockHead {
  XmlStream::Budget* budget;
  std::size_t size;
};

void* Allocate(XmlStream::Budget& budget, std::size_t size) {
  // used never exceeds limit, so this subtraction cannot wrap, as used + size could for a huge
  // size. The head itself is not charged.
  if (size > budget.limit - budget.used) return nullptr;
  auto* head = static_cast<BlockHead*>(::operator new(sizeof(BlockHead) + size, std::nothrow));
  if (head == nullptr) return nullptr;
  *head = {&budget, size};
  budget.used += size;
  return head + 1;
}

void BudgetFree(void* block) {
  if (block == nullptr) return;
  BlockHead* head = static_cast<BlockHead*>(block) - 1;
  head->budget->used -= head->size;
  ::operator delete(head);
}

void* BudgetMalloc(std::size_t size) { return tBudget == nullptr ? nullptr : Allocate(*tBudget, size); }

// Takes a new block before releasing the old one, so both are charged for a moment: growing 1000
// bytes to 3000 needs room for 4000. On failure the old block stays valid, as realloc's callers
// expect.
void* BudgetRealloc(void* block, std::size_t size) {
  if (block == nullptr) return BudgetMalloc(size);
  const BlockHead* head = static_cast<BlockHead*>(block) - 1;
  void* moved = Allocate(*head->budget, size);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, std::min(size, head->size));
  BudgetFree(block);
  return moved;
}

const XML_Memory_Handling_Suite kBudgetedMemory{BudgetMalloc, BudgetRealloc, BudgetFree};

// Names come as "namespace local" (expat's namespace processing, with a
// space between: no namespace name holds one) or as "local".
XmlName SplitName(const char* name) {
  // The views returned point into expat's string, so they last no longer than the callback that
  // passed it.
  const std::string_view full(name);
  const std::size_t space = full.rfind(' ');
  if (space == std::string_view::npos) return {{}, full};
  return {full.substr(0, space), full.substr(space + 1)};
}

XML_Parser Parser(void* parser) { return static_cast<XML_Parser>(parser); }

}  // namespace

std::optional<std::string_view> XmlAttributes::Find(std::string_view space, std::string_view local) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    const XmlName name = SplitName(pair[0]);
    if (name.local == local && name.space == space) return std::string_view(pair[1]);
  }
  return std::nullopt;
}

XmlStream::~XmlStream() { FreeParser(); }

void XmlStream::FreeParser() {
  if (parser_ == nullptr) return;
  BudgetScope scope(budget_);
  XML_ParserFree(Parser(parser_));
  parser_ = nullptr;
}

bool XmlStream::Open(const std::string& name, std::uint64_t maxBytes, XmlHandler& handler, std::string& error) {
  // Must come before budget_ is reset below: the old parser's blocks subtract their sizes from
  // used as they are freed, and would wrap it below zero.
  FreeParser();
  handler_ = &handler;
  name_ = name;
  depth_ = 0;
  paused_ = failed_ = lastChunk_ = done_ = false;
  error_.clear();
  if (!archive_.OpenPart(name, maxBytes, limits_.compressionRatio, limits_.ratioGraceBytes, error)) return false;

  budget_ = {0, limits_.xmlParserBytes};
  BudgetScope scope(budget_);
  XML_Parser parser = XML_ParserCreate_MM(nullptr, &kBudgetedMemory, " ");
  if (parser == nullptr) {
    error = "there is too little memory to parse " + name;
    return false;
  }
  parser_ = parser;
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
  // No entity can be declared past the refused document type. expat's own
  // guard against entities that expand a billion times stays on as it
  // comes: it counts even &amp; and the like, which a sheet's header and
  // footer texts hold, so it is not made stricter.
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  return true;
}

void XmlStream::Pause() {
  // paused_ is not set here but in Finish, once expat reports that it has suspended.
  if (!failed_) XML_StopParser(Parser(parser_), XML_TRUE);
}

void XmlStream::Fail(std::string reason) {
  if (failed_) return;
  failed_ = true;
  error_ = std::move(reason);
  XML_StopParser(Parser(parser_), XML_FALSE);
}

void XmlStream::OnStart(void* self, const char* name, const char** attributes) {
  auto& stream = *static_cast<XmlStream*>(self);
  // expat may still deliver a callback or so after it is told to stop; the handler must not see
  // it.
  if (stream.failed_) return;
  // The root element makes this 1. With a cap of 3, a fourth nested element fails before the
  // handler sees it.
  if (++stream.depth_ > stream.limits_.xmlDepth) {
    stream.Fail("the XML of " + stream.name_ + " nests elements deeper than " +
                std::to_string(stream.limits_.xmlDepth));
    return;
  }
  stream.handler_->StartElement(SplitName(name), XmlAttributes(attributes), stream.depth_);
}

void XmlStream::OnEnd(void* self, const char*) {
  auto& stream = *static_cast<XmlStream*>(self);
  if (stream.failed_) return;
  // The handler gets the same depth as for the start tag, so the decrement comes after.
  stream.handler_->EndElement(stream.depth_);
  --stream.depth_;
}

void XmlStream::OnText(void* self, const char* text, int length) {
  auto& stream = *static_cast<XmlStream*>(self);
  if (stream.failed_) return;
  stream.handler_->Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XmlStream::OnDoctype(void* self, const char*, const char*, const char*, int) {
  auto& stream = *static_cast<XmlStream*>(self);
  stream.Fail("the XML of " + stream.name_ + " has a document type declaration (DOCTYPE), which no workbook has");
}

XmlStream::Progress XmlStream::Step() {
  if (done_) return Progress::Done;
  if (failed_ || parser_ == nullptr) return Progress::Failed;
  BudgetScope scope(budget_);
  // The suspended chunk may hold unparsed data, so it is finished before more is read; lastChunk_
  // still describes that chunk.
  if (paused_) {
    paused_ = false;
    return Finish(XML_ResumeParser(Parser(parser_)));
  }
  // Fits expat's int, and is at least 1 because a read of 0 bytes would be taken for the part's
  // end.
  const int chunk = static_cast<int>(std::clamp<std::size_t>(limits_.inflateChunkBytes, 1, std::size_t{1} << 30));
  void* buffer = XML_GetBuffer(Parser(parser_), chunk);
  if (buffer == nullptr) return Finish(XML_STATUS_ERROR);
  const std::ptrdiff_t got = archive_.Read(static_cast<char*>(buffer), static_cast<std::size_t>(chunk));
  if (got < 0) {
    failed_ = true;
    error_ = archive_.Error();
    return Progress::Failed;
  }
  // The end arrives as an empty chunk of its own, passed as final so that expat reports elements
  // left open.
  lastChunk_ = got == 0;
  return Finish(XML_ParseBuffer(Parser(parser_), static_cast<int>(got), lastChunk_ ? XML_TRUE : XML_FALSE));
}

XmlStream::Progress XmlStream::Finish(int status) {
  if (status == XML_STATUS_SUSPENDED) {
    paused_ = true;
    return Progress::Paused;
  }
  if (status == XML_STATUS_OK && !failed_) {
    if (!lastChunk_) return Progress::Going;
    done_ = true;
    return Progress::Done;
  }
  // A reason already given through Fail is kept, rather than replaced by expat's code for an
  // aborted parse.
  if (!failed_) {
    failed_ = true;
    const XML_Error code = XML_GetErrorCode(Parser(parser_));
    if (code == XML_ERROR_NO_MEMORY) {
      error_ = "the XML of " + name_ + " needs more than " + ByteCountText(limits_.xmlParserBytes) +
               " at once to parse (a tag too long, or too many different names)";
    } else {
      error_ = "the XML of " + name_ + " is not well-formed: " + XML_ErrorString(code) + " (line " +
               std::to_string(XML_GetCurrentLineNumber(Parser(parser_))) + ", column " +
               std::to_string(XML_GetCurrentColumnNumber(Parser(parser_)) + 1) + ")";
    }
  }
  return Progress::Failed;
}

bool XmlStream::ParseAll(std::string& error) {
  for (;;) {
    switch (Step()) {
      case Progress::Done: return true;
      case Progress::Failed: error = error_; return false;
      case Progress::Going:
      case Progress::Paused: break;
    }
  }
}

}  // namespace karnwell::loadset
