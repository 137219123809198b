// Text from outside (case, size, material and file names, messages, the
// user's title) made safe to stand in an HTML page.
#pragma once

#include <string>
#include <string_view>

namespace karnwell::loadset {

// Appends text as HTML character data that is also safe inside a quoted
// attribute value: & < > " ' become character references, a NUL byte
// becomes U+FFFD, and every other byte goes through unchanged (the page is
// UTF-8, so bytes that are no UTF-8 show as U+FFFD in the browser).
void AppendHtmlText(std::string& html, std::string_view text);

}  // namespace karnwell::loadset
