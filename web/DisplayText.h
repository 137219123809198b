// Names from the data files as the page shows them: the window's rule for
// turning a file's bytes into the text on screen.
#pragma once

#include <string>
#include <string_view>

namespace karnwell::page {

// bytes as UTF-8 for the document: bytes that are valid UTF-8 stay as they
// are, anything else is read as Latin-1, so that no byte of a name turns
// into a replacement mark.
std::string DisplayText(std::string_view bytes);

}  // namespace karnwell::page
