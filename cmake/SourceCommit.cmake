# The commit the programs are built from, for --version and the manual's title
# page: karnwell_source_commit(<target>) lets <target> include
# "karnwell/SourceCommit.h", which defines KARNWELL_SOURCE_COMMIT. The header
# is refreshed from git at every build, so a new commit needs no new
# configure; it is rewritten only when the commit changed.
set(KARNWELL_SOURCE_COMMIT_DIR ${CMAKE_BINARY_DIR}/generated)
set(KARNWELL_SOURCE_COMMIT_HEADER ${KARNWELL_SOURCE_COMMIT_DIR}/karnwell/SourceCommit.h)
add_custom_target(karnwell_source_commit
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DHEADER=${KARNWELL_SOURCE_COMMIT_HEADER}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteSourceCommit.cmake
  BYPRODUCTS ${KARNWELL_SOURCE_COMMIT_HEADER}
  VERBATIM)

function(karnwell_source_commit target)
  target_include_directories(${target} PRIVATE ${KARNWELL_SOURCE_COMMIT_DIR})
  add_dependencies(${target} karnwell_source_commit)
endfunction()
