# Writes the header that names the commit the programs are built from:
#
#   cmake -DSOURCE_DIR=<source> -DHEADER=<SourceCommit.h> -P WriteSourceCommit.cmake
#
# The commit is the first 12 hex digits of HEAD of the git work tree whose top
# folder is SOURCE_DIR, or "unknown" when SOURCE_DIR is not one (a source
# archive, no git). The header is rewritten only when its text changes, so a
# build after a new commit recompiles what names it and nothing else.
cmake_policy(VERSION 3.25)
foreach(variable SOURCE_DIR HEADER)
  if(NOT ${variable})
    message(FATAL_ERROR "WriteSourceCommit.cmake: ${variable} is not set")
  endif()
endforeach()

set(commit unknown)
find_program(GIT git)
if(GIT)
  # A source folder lying inside some other repository is not a checkout of
  # its own: only a work tree whose top is SOURCE_DIR names a commit.
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel HEAD
                  OUTPUT_VARIABLE answer ERROR_QUIET RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed)
    string(REPLACE "\n" ";" answer "${answer}")
    list(GET answer 0 top)
    list(GET answer 1 head)
    file(REAL_PATH "${SOURCE_DIR}" source)
    file(REAL_PATH "${top}" top)
    if(top STREQUAL source AND head MATCHES "^[0-9a-f]+$")
      string(SUBSTRING "${head}" 0 12 commit)
    endif()
  endif()
endif()

set(text "// Written at build time: the commit the programs are built from.\n"
         "#define KARNWELL_SOURCE_COMMIT \"${commit}\"\n")
string(CONCAT text ${text})
set(fresh "${HEADER}.new")
file(WRITE "${fresh}" "${text}")
file(COPY_FILE "${fresh}" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${fresh}")
