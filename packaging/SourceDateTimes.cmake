# Run by CPack on a package's staging tree, last before it is packed: with
# SOURCE_DATE_EPOCH set (the last commit's time, as scripts/release sets it),
# every file, folder and link of the tree takes that time, so that the
# archive's members carry the commit's time rather than the build's.
cmake_policy(VERSION 3.25)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch)
  return()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a count of seconds: ${epoch}")
endif()
execute_process(COMMAND find . -exec touch -h -d @${epoch} {} +
                WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot set the times of the files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
