# Builds the MSI installer from a Windows build's install tree with wixl:
#
#   cmake -DBUILD_DIR=<build> -DVERSION=<x.y.z> -DOUTPUT=<file.msi> -DWIXL=<wixl>
#         -DPRODUCT=<Karnwell.wxs> -DICON=<karnwell.ico> -P BuildMsi.cmake
#
# Every file that `cmake --install` puts into the install folder goes into the
# MSI, whatever it is, so the installer always ships what the folder holds.
foreach(variable BUILD_DIR VERSION OUTPUT WIXL PRODUCT ICON)
  if(NOT ${variable})
    message(FATAL_ERROR "BuildMsi.cmake: ${variable} is not set")
  endif()
endforeach()

# wixl takes its files by paths relative to where it runs: the install
# folder and the icon are laid out in one work folder.
set(work ${OUTPUT}.wix)
set(stage ${work}/files)
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed")
endif()

file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "the install folder ${stage} is empty")
endif()

# One component per file, each file its component's key path.
set(components "")
set(references "")
set(index 0)
foreach(file IN LISTS files)
  if(file MATCHES "/")
    message(FATAL_ERROR "${file}: the installer holds one flat folder")
  endif()
  string(REPLACE "&" "&amp;" name "${file}")
  string(REPLACE "\"" "&quot;" name "${name}")
  string(APPEND components
         "      <Component Id=\"File${index}\" Guid=\"*\" Win64=\"yes\">\n"
         "        <File Id=\"File${index}\" Name=\"${name}\" Source=\"files/${name}\" KeyPath=\"yes\"/>\n"
         "      </Component>\n")
  string(APPEND references "      <ComponentRef Id=\"File${index}\"/>\n")
  math(EXPR index "${index} + 1")
endforeach()
set(fragment ${work}/files.wxs)
file(WRITE ${fragment}
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
     "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
     "  <Fragment>\n"
     "    <DirectoryRef Id=\"INSTALLDIR\">\n${components}    </DirectoryRef>\n"
     "    <ComponentGroup Id=\"KarnwellFiles\">\n${references}    </ComponentGroup>\n"
     "  </Fragment>\n"
     "</Wix>\n")

file(COPY_FILE ${ICON} ${work}/karnwell.ico)
file(COPY_FILE ${PRODUCT} ${work}/product.wxs)
execute_process(COMMAND ${WIXL} --arch x64 -D Version=${VERSION} -D IconFile=karnwell.ico
                        -o ${OUTPUT} product.wxs files.wxs
                WORKING_DIRECTORY ${work}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
list(JOIN files ", " listed)
message(STATUS "${OUTPUT}: ${listed}")
