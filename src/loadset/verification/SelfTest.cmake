# karnwell-batch --self-test: the reference cases and the shipped data files
# built into the tool, from the one table in resources/verification and the
# data files as they are at build time.
set(reference_data_cpp ${CMAKE_CURRENT_BINARY_DIR}/ReferenceData.cpp)
set(reference_dir ${PROJECT_SOURCE_DIR}/resources/verification)
set(shipped_sizes ${PROJECT_SOURCE_DIR}/resources/BoltData.csv)
set(shipped_materials ${PROJECT_SOURCE_DIR}/resources/BoltMaterial.csv)
add_custom_command(
  OUTPUT ${reference_data_cpp}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${reference_data_cpp} -DCASES=${reference_dir}/ReferenceCases.csv
          -DSIZES=${shipped_sizes} -DMATERIALS=${shipped_materials}
          -DEXTRA_SIZES=${reference_dir}/ReferenceSizes.csv
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedReferenceData.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/EmbedReferenceData.cmake ${PROJECT_SOURCE_DIR}/cmake/FileLiteral.cmake ${reference_dir}/ReferenceCases.csv
          ${reference_dir}/ReferenceSizes.csv ${shipped_sizes} ${shipped_materials}
  COMMENT "Building the reference cases and shipped data files into karnwell-batch"
  VERBATIM)
target_sources(karnwell_loadset PRIVATE verification/ReferenceCases.cpp verification/SelfTest.cpp ${reference_data_cpp})
