# Builds the MSI installer from a Windows build's install tree with wixl:
#
#   cmake -DBUILD_DIR=<build> -DVERSION=<x.y.z> -DOUTPUT=<file.msi> -DWIXL=<wixl>
#         -DPRODUCT=<Karnwell.wxs> -DICON=<karnwell.ico> -P BuildMsi.cmake
#
# Every file that `cmake --install` puts into the install folder goes into the
# MSI, whatever it is, so the installer always ships what the folder holds.
#
# The same source gives the same MSI: the product code comes from the version
# and the commit, the package code from the installer's contents, and with
# SOURCE_DATE_EPOCH set (the last commit's time) the files in the cabinet
# and the summary's times carry that time instead of the clock's.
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

# The commit the programs name (cmake/SourceCommit.cmake).
set(commit unknown)
set(commit_header ${BUILD_DIR}/generated/karnwell/SourceCommit.h)
if(EXISTS ${commit_header})
  file(STRINGS ${commit_header} commit REGEX "KARNWELL_SOURCE_COMMIT")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" commit "${commit}")
endif()
# Name-based GUIDs in the namespace of the upgrade code (Karnwell.wxs).
set(namespace FEC5F7B5-27A6-4151-8D6A-A9E2158C387E)
string(UUID product_code NAMESPACE ${namespace} NAME "product ${VERSION} ${commit}" TYPE SHA1 UPPER)
set(contents "${VERSION} ${commit}")
foreach(file IN LISTS files)
  file(SHA256 ${stage}/${file} hash)
  string(APPEND contents " ${file} ${hash}")
endforeach()
foreach(file ${PRODUCT} ${ICON} ${CMAKE_CURRENT_LIST_FILE})
  file(SHA256 ${file} hash)
  string(APPEND contents " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${namespace} NAME "package ${contents}" TYPE SHA1 UPPER)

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
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch)
  # The cabinet keeps each file's modification time.
  execute_process(COMMAND find . -exec touch -h -d @${epoch} {} +
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot set the files' times in ${work}")
  endif()
endif()
execute_process(COMMAND ${WIXL} --arch x64 -D Version=${VERSION} -D ProductCode=${product_code}
                        -D IconFile=karnwell.ico -o ${OUTPUT} product.wxs files.wxs
                WORKING_DIRECTORY ${work}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
# wixl's summary takes a random package code and the clock's time; Debian's
# Python, which has the OLE file module (python3-olefile), puts ours there.
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PYTHON3 python3)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/StampMsiSummary.py ${OUTPUT} ${package_code} ${epoch}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the summary of ${OUTPUT} could not be stamped")
endif()
list(JOIN files ", " listed)
message(STATUS "${OUTPUT}: ${listed}")
