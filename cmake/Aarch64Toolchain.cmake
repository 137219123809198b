# Cross-building for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/Aarch64Toolchain.cmake
# long double there has a 113-bit significand, so the calculation takes its
# portable extended arithmetic. Tests run under qemu-user when it is
# installed, with the ARM libraries of the cross compiler.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KARNWELL_AARCH64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KARNWELL_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KARNWELL_AARCH64_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${KARNWELL_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KARNWELL_QEMU NAMES qemu-aarch64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
  if(KARNWELL_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KARNWELL_QEMU} -L /usr/${KARNWELL_AARCH64_TRIPLE})
  endif()
endif()
