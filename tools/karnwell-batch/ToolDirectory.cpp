#include "karnwell-batch/ToolDirectory.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/FilePath.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace karnwell::batch {
namespace {

std::filesystem::path ExecutablePath() {
#ifdef _WIN32
  // The wide name: the ANSI one loses every character outside the code page.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
#elif defined(__EMSCRIPTEN__)
  // Under node the running program is node itself; the tool is the script
  // node was given, which argv[0] names.
  return {};
#else
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
#endif
}

}  // namespace

std::string ToolDirectory(const char* argv0) {
  std::filesystem::path executable = ExecutablePath();
  if (executable.empty() && argv0 != nullptr) {
    const std::filesystem::path given = NativePath(argv0);
    std::error_code error;
    executable = std::filesystem::weakly_canonical(given, error);
    if (error) executable = given;
  }
  return PathText(executable.parent_path());
}

}  // namespace karnwell::batch
