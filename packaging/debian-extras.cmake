# Run by CPack on the staging tree of the Debian package, after the program
# folder has been installed under /usr/lib/karnwell.
cmake_policy(VERSION 3.25)
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(app "${CPACK_PACKAGING_INSTALL_PREFIX}")
# With the Python package, each package has a staging tree of its own,
# named after its component: karnwell's is runtime/.
if(CPACK_KARNWELL_PYTHON)
  set(python_root "${root}/python")
  set(root "${root}/runtime")
endif()

file(MAKE_DIRECTORY "${root}/usr/bin")
foreach(program ${CPACK_KARNWELL_PROGRAMS})
  # Relative links, as Debian wants within one top-level folder (/usr): an
  # unpacked tree works wherever it lies. The programs find their files
  # through the real location of the executable.
  file(RELATIVE_PATH target "/usr/bin" "${app}/${program}")
  file(CREATE_LINK "${target}" "${root}/usr/bin/${program}" SYMBOLIC)
endforeach()

# Compressed as Debian wants: at most, and without a name or time stamp in
# the header, so that the same source gives the same package.
function(install_gzipped source destination)
  get_filename_component(dir "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${destination}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()
foreach(program ${CPACK_KARNWELL_PROGRAMS})
  install_gzipped("${CPACK_KARNWELL_PACKAGING_DIR}/man/${program}.1" "${root}/usr/share/man/man1/${program}.1.gz")
endforeach()
set(doc "${root}/usr/share/doc/karnwell")
# Karnwell is its own Debian source (a native package), so its one changelog
# is changelog.gz.
install_gzipped("${CPACK_KARNWELL_PACKAGING_DIR}/debian/changelog" "${doc}/changelog.gz")
configure_file("${CPACK_KARNWELL_PACKAGING_DIR}/debian/copyright" "${doc}/copyright" COPYONLY)

# The page, as the emscripten build wrote it: architecture-independent, so
# under /usr/share.
if(CPACK_KARNWELL_WEB_PAGE)
  if(NOT EXISTS "${CPACK_KARNWELL_WEB_PAGE}")
    message(FATAL_ERROR "The page KARNWELL_WEB_PAGE names has not been built: ${CPACK_KARNWELL_WEB_PAGE}")
  endif()
  file(MAKE_DIRECTORY "${root}/usr/share/karnwell")
  configure_file("${CPACK_KARNWELL_WEB_PAGE}" "${root}/usr/share/karnwell/karnwell.html" COPYONLY)
endif()

file(COPY "${CPACK_KARNWELL_PACKAGING_DIR}/io.karnwell.Karnwell.desktop"
     DESTINATION "${root}/usr/share/applications")
file(COPY "${CPACK_KARNWELL_PACKAGING_DIR}/io.karnwell.Karnwell.metainfo.xml"
     DESTINATION "${root}/usr/share/metainfo")
foreach(size 16 32 48 64 128 256)
  set(icon "${CPACK_KARNWELL_ICON_DIR}/karnwell-${size}.png")
  if(EXISTS "${icon}")
    set(dir "${root}/usr/share/icons/hicolor/${size}x${size}/apps")
    file(MAKE_DIRECTORY "${dir}")
    configure_file("${icon}" "${dir}/karnwell.png" COPYONLY)
  endif()
endforeach()
if(EXISTS "${CPACK_KARNWELL_ICON_DIR}/karnwell.svg")
  file(MAKE_DIRECTORY "${root}/usr/share/icons/hicolor/scalable/apps")
  configure_file("${CPACK_KARNWELL_ICON_DIR}/karnwell.svg" "${root}/usr/share/icons/hicolor/scalable/apps/karnwell.svg" COPYONLY)
endif()

# python3-karnwell: the package folder in Python's dist-packages, and the
# files Debian wants in /usr/share/doc/python3-karnwell.
if(CPACK_KARNWELL_PYTHON)
  set(dist_packages "${python_root}/usr/lib/python3/dist-packages")
  file(MAKE_DIRECTORY "${dist_packages}")
  file(RENAME "${python_root}${app}/python/karnwell" "${dist_packages}/karnwell")
  file(REMOVE_RECURSE "${python_root}${app}")
  set(python_doc "${python_root}/usr/share/doc/python3-karnwell")
  install_gzipped("${CPACK_KARNWELL_PACKAGING_DIR}/debian/changelog" "${python_doc}/changelog.gz")
  configure_file("${CPACK_KARNWELL_PACKAGING_DIR}/debian/python3-karnwell.copyright" "${python_doc}/copyright"
                 COPYONLY)
endif()

# Files 0644, programs and folders 0755, as Debian wants, whatever the umask
# of the checkout and of the build.
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(runnable ${readable} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
foreach(tree "${root}" "${python_root}")
  if(NOT tree)
    continue()
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  foreach(entry ${entries})
    if(IS_SYMLINK "${entry}")
      continue()
    endif()
    get_filename_component(name "${entry}" NAME)
    if(IS_DIRECTORY "${entry}" OR (entry STREQUAL "${tree}${app}/${name}" AND name IN_LIST CPACK_KARNWELL_PROGRAMS))
      file(CHMOD "${entry}" PERMISSIONS ${runnable})
    else()
      file(CHMOD "${entry}" PERMISSIONS ${readable})
    endif()
  endforeach()
endforeach()
