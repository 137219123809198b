#include "data/FilePath.h"

#ifdef _WIN32
#include <share.h>
#include <windows.h>
#endif

namespace karnwell {

#ifdef _WIN32

std::filesystem::path NativePath(const std::string& name) {
  if (name.empty()) return {};
  const int size = static_cast<int>(name.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), length);
  return std::filesystem::path(std::move(wide));
}

std::string PathText(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string name(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, name.data(), length, nullptr, nullptr);
  return name;
}

std::FILE* OpenFileForReading(const std::string& name) {
  return _wfsopen(NativePath(name).c_str(), L"rb", _SH_DENYWR);
}

#else

std::filesystem::path NativePath(const std::string& name) { return std::filesystem::path(name); }

std::string PathText(const std::filesystem::path& path) { return path.native(); }

std::FILE* OpenFileForReading(const std::string& name) { return std::fopen(name.c_str(), "rb"); }

#endif

}  // namespace karnwell
