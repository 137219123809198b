# The C libraries of karnwell-batch's workbook reader, as one target,
# karnwell_workbook_libraries: expat (streaming XML), minizip (the ZIP
# container, zlib's contrib/minizip) and zlib (inflate).
#
# The Linux build links Debian's packages (libexpat1-dev, libminizip-dev,
# zlib1g-dev). The cross builds (Windows with MinGW-w64, ARM, WebAssembly)
# have no such packages for their target, so there the same libraries are
# compiled from Debian's own source packages, unpacked by
# scripts/library-sources into a folder given as KARNWELL_LIBRARY_SOURCES
# (the script is run from here when the folder is not given). zlib comes
# from the target's package where there is one (libz-mingw-w64-dev for
# Windows), otherwise from its sources too. Giving KARNWELL_LIBRARY_SOURCES
# to a native build compiles the sources there as well.
set(KARNWELL_LIBRARY_SOURCES "" CACHE PATH "Folder of expat/, minizip/ and zlib/ sources (scripts/library-sources)")

add_library(karnwell_workbook_libraries INTERFACE)

if(NOT CMAKE_CROSSCOMPILING AND NOT KARNWELL_LIBRARY_SOURCES)
  find_package(EXPAT REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  # pkg-config names /usr/include/minizip, so the headers are <unzip.h> and
  # <zip.h> in both kinds of build.
  target_link_libraries(karnwell_workbook_libraries INTERFACE PkgConfig::MINIZIP EXPAT::EXPAT ZLIB::ZLIB)
  return()
endif()

if(NOT KARNWELL_LIBRARY_SOURCES)
  message(STATUS "Fetching the sources of expat, minizip and zlib (scripts/library-sources)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/library-sources
                  OUTPUT_VARIABLE fetched OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_DIRECTORY "${fetched}")
    message(FATAL_ERROR "scripts/library-sources could not provide the sources of expat, minizip and zlib")
  endif()
  set(KARNWELL_LIBRARY_SOURCES "${fetched}" CACHE PATH "" FORCE)
endif()
set(sources ${KARNWELL_LIBRARY_SOURCES})
enable_language(C)
include(CheckSymbolExists)

# Each is compiled as its authors compile it: without the project's
# warnings, which are for the project's own code.
function(karnwell_source_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(NOT MSVC)
    target_compile_options(${name} PRIVATE -w)
  endif()
endfunction()

# zlib: the inflate and deflate sources (no gz* file functions, which
# neither minizip nor the reader uses).
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB QUIET)
if(ZLIB_FOUND)
  set(zlib_target ZLIB::ZLIB)
else()
  karnwell_source_library(karnwell_zlib
    ${sources}/zlib/adler32.c ${sources}/zlib/compress.c ${sources}/zlib/crc32.c ${sources}/zlib/deflate.c
    ${sources}/zlib/inffast.c ${sources}/zlib/inflate.c ${sources}/zlib/inftrees.c ${sources}/zlib/trees.c
    ${sources}/zlib/uncompr.c ${sources}/zlib/zutil.c)
  target_include_directories(karnwell_zlib SYSTEM PUBLIC ${sources}/zlib)
  set(zlib_target karnwell_zlib)
endif()

# minizip: reading and writing ZIP archives (the tests write theirs), with
# no encryption, which the reader refuses anyway.
karnwell_source_library(karnwell_minizip ${sources}/minizip/ioapi.c ${sources}/minizip/unzip.c ${sources}/minizip/zip.c)
target_include_directories(karnwell_minizip SYSTEM PUBLIC ${sources}/minizip)
target_compile_definitions(karnwell_minizip PRIVATE NOCRYPT NOUNCRYPT $<$<BOOL:${EMSCRIPTEN}>:IOAPI_NO_64>)
target_link_libraries(karnwell_minizip PUBLIC ${zlib_target})

# expat: its three sources and the configuration its own build would write
# for these targets (all little-endian).
check_symbol_exists(getrandom sys/random.h KARNWELL_HAVE_GETRANDOM)
set(expat_config ${CMAKE_BINARY_DIR}/generated/expat/expat_config.h)
file(CONFIGURE OUTPUT ${expat_config} CONTENT [[
/* Written by cmake/WorkbookLibraries.cmake for the sources of expat. */
#define BYTEORDER 1234
#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_NS 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STDINT_H 1
#cmakedefine KARNWELL_HAVE_GETRANDOM
#ifdef KARNWELL_HAVE_GETRANDOM
#  define HAVE_GETRANDOM 1
#elif !defined(_WIN32)
#  define XML_DEV_URANDOM 1
#endif
]])
set(expat_lib ${sources}/expat/expat/lib)
karnwell_source_library(karnwell_expat ${expat_lib}/xmlparse.c ${expat_lib}/xmlrole.c ${expat_lib}/xmltok.c)
target_include_directories(karnwell_expat PRIVATE ${CMAKE_BINARY_DIR}/generated/expat)
target_include_directories(karnwell_expat SYSTEM PUBLIC ${expat_lib})
target_compile_definitions(karnwell_expat PUBLIC XML_STATIC PRIVATE HAVE_EXPAT_CONFIG_H _GNU_SOURCE)

target_link_libraries(karnwell_workbook_libraries INTERFACE karnwell_minizip karnwell_expat ${zlib_target})
