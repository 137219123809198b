// Stands in for the desktop's PDF viewer in the Windows end-to-end test:
// registered in the test's Wine prefix as the program that opens .pdf
// files, it writes the path it is handed, in UTF-8, to the file named by
// its second argument.
//
//   RecordOpenedFile.exe <path handed over> <record file>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count != 3) return 2;
  const int size = WideCharToMultiByte(CP_UTF8, 0, args[1], -1, nullptr, 0, nullptr, nullptr);
  std::string path(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, args[1], -1, path.data(), size, nullptr, nullptr);
  path.resize(path.size() - 1);  // the terminating zero
  FILE* record = _wfopen(args[2], L"wb");
  LocalFree(args);
  if (record == nullptr) return 3;
  const bool written = std::fwrite(path.data(), 1, path.size(), record) == path.size();
  return std::fclose(record) == 0 && written ? 0 : 3;
}
