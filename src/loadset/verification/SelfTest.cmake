# karnwell-batch --self-test: the reference cases and the shipped data files
# built into the tool, from the tables in resources/verification (the von
# Mises check's and the NASA-STD-5020B check's) and the data files as they
# are at build time.
set(reference_data_cpp ${CMAKE_CURRENT_BINARY_DIR}/ReferenceData.cpp)
set(reference_dir ${PROJECT_SOURCE_DIR}/resources/verification)
set(shipped_sizes ${PROJECT_SOURCE_DIR}/resources/BoltData.csv)
set(shipped_materials ${PROJECT_SOURCE_DIR}/resources/BoltMaterial.csv)
set(shipped_geometry ${PROJECT_SOURCE_DIR}/resources/BoltGeometry.csv)
set(nasa_cases ${reference_dir}/Nasa5020bReferenceCases.csv)
add_custom_command(
  OUTPUT ${reference_data_cpp}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${reference_data_cpp} -DCASES=${reference_dir}/ReferenceCases.csv
          -DSIZES=${shipped_sizes} -DMATERIALS=${shipped_materials} -DGEOMETRY=${shipped_geometry}
          -DEXTRA_SIZES=${reference_dir}/ReferenceSizes.csv -DNASA_CASES=${nasa_cases}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedReferenceData.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/EmbedReferenceData.cmake ${PROJECT_SOURCE_DIR}/cmake/FileLiteral.cmake ${reference_dir}/ReferenceCases.csv
          ${reference_dir}/ReferenceSizes.csv ${shipped_sizes} ${shipped_materials} ${shipped_geometry} ${nasa_cases}
  COMMENT "Building the reference cases and shipped data files into karnwell-batch"
  VERBATIM)
target_sources(karnwell_loadset PRIVATE verification/Nasa5020bReferenceCases.cpp verification/ReferenceCases.cpp
                                        verification/SelfTest.cpp ${reference_data_cpp})
