# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix-thread
# variant of GCC, which has std::thread and std::mutex):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64Toolchain.cmake
# The programs link the C and C++ runtime and winpthread statically, so each
# .exe starts on its own, with no MinGW DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARNWELL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARNWELL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARNWELL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARNWELL_MINGW_TRIPLE}-windres)

# Libraries and packages for Windows come from the MinGW root and from any
# folder named in CMAKE_PREFIX_PATH or by Qt6_DIR (a Qt cross-built for
# Windows, e.g. by scripts/build-qt-windows), never from the host's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${KARNWELL_MINGW_TRIPLE})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
endforeach()
if(Qt6_DIR)
  # <prefix>/lib/cmake/Qt6
  cmake_path(GET Qt6_DIR PARENT_PATH qt_cmake_dir)
  cmake_path(GET qt_cmake_dir PARENT_PATH qt_lib_dir)
  cmake_path(GET qt_lib_dir PARENT_PATH qt_prefix)
  list(APPEND CMAKE_FIND_ROOT_PATH ${qt_prefix})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests built here run under Wine when it is installed (wine64 from Debian).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KARNWELL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  # With address randomisation off (setarch -R): Debian's wine64 otherwise
  # fails to start now and then (see scripts/test-windows).
  find_program(KARNWELL_SETARCH setarch NO_CMAKE_FIND_ROOT_PATH)
  if(KARNWELL_WINE AND KARNWELL_SETARCH)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KARNWELL_SETARCH} -R ${KARNWELL_WINE})
  elseif(KARNWELL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KARNWELL_WINE})
  endif()
endif()
