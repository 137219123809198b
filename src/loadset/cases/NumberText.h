// Numbers written so that they read back exactly, for --list and for
// the messages that quote a value read.
#pragma once

#include <string>

namespace karnwell::loadset {

// The shortest text that reads back to exactly value.
std::string ShortestNumberText(double value);

}  // namespace karnwell::loadset
