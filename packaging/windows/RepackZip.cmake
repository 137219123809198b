# Run by CPack after it has written the Windows ZIP: RepackZip.py writes the
# members again in name order, without the builder's user and group, and
# with SOURCE_DATE_EPOCH set, with that time.
cmake_policy(VERSION 3.25)
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PYTHON3 python3 REQUIRED)
foreach(package ${CPACK_PACKAGE_FILES})
  execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/RepackZip.py ${package} $ENV{SOURCE_DATE_EPOCH}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${package} could not be written again in name order")
  endif()
endforeach()
