// File names as the core passes them around, and opening a file by one.
//
// A file name is a std::string of bytes: UTF-8 on Windows, where the system
// names files in UTF-16, and the system's own bytes everywhere else. Names
// reach the core from the command line, from the window and from the
// program's own location, and are turned into the system's form only where
// a file is opened, so that a folder named in any language is found.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace karnwell {

// The system's path for a file name of the core: UTF-8 to UTF-16 on Windows
// (an invalid sequence becomes U+FFFD), the same bytes elsewhere.
std::filesystem::path NativePath(const std::string& name);

// The core's file name for a system path: UTF-16 to UTF-8 on Windows, the
// same bytes elsewhere.
std::string PathText(const std::filesystem::path& path);

// Opens the named file for reading, in binary mode. On Windows other
// programs are refused write access while it is open, so that a file being
// written elsewhere is not read half-done. Null when it cannot be opened.
std::FILE* OpenFileForReading(const std::string& name);

}  // namespace karnwell
