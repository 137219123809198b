# The libraries behind text/DoubleChars where the standard library lacks the
# double std::from_chars / std::to_chars: fast_float (libfast-float-dev) and
# Dragonbox (libdragonbox-dev), both header-only. WebAssembly builds use
# them (KARNWELL_USE_DOUBLE_CHARS_LIBRARIES, on there by default); native
# builds compile them beside the standard library's conversions, when
# installed, so that the tests compare the two.
#
#   karnwell_use_double_chars_libraries(TARGET)
option(KARNWELL_USE_DOUBLE_CHARS_LIBRARIES "Convert doubles with fast_float and Dragonbox, not the standard library"
       ${EMSCRIPTEN})

function(karnwell_use_double_chars_libraries target)
  if(CMAKE_CROSSCOMPILING AND NOT KARNWELL_USE_DOUBLE_CHARS_LIBRARIES)
    return()
  endif()
  # The headers are the same for every target; only they are taken from
  # Debian's /usr/include, through links in a folder of their own, so that a
  # cross build does not see the build machine's other headers.
  file(GLOB fast_float_header /usr/include/fast_float/fast_float.h)
  file(GLOB dragonbox_header /usr/include/dragonbox-*/dragonbox/dragonbox.h /usr/include/dragonbox/dragonbox.h)
  if(NOT fast_float_header OR NOT dragonbox_header)
    if(KARNWELL_USE_DOUBLE_CHARS_LIBRARIES)
      message(FATAL_ERROR "Converting doubles needs libfast-float-dev and libdragonbox-dev")
    endif()
    message(STATUS "fast_float or Dragonbox not installed: double conversions by the standard library alone")
    return()
  endif()
  list(GET dragonbox_header 0 dragonbox_header)
  get_filename_component(fast_float_dir ${fast_float_header} DIRECTORY)
  get_filename_component(dragonbox_dir ${dragonbox_header} DIRECTORY)
  set(links ${CMAKE_BINARY_DIR}/generated/double-chars)
  file(MAKE_DIRECTORY ${links})
  file(CREATE_LINK ${fast_float_dir} ${links}/fast_float SYMBOLIC)
  file(CREATE_LINK ${dragonbox_dir} ${links}/dragonbox SYMBOLIC)
  target_include_directories(${target} SYSTEM PRIVATE ${links})
  target_compile_definitions(${target} PUBLIC KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES
                             $<$<BOOL:${KARNWELL_USE_DOUBLE_CHARS_LIBRARIES}>:KARNWELL_USE_DOUBLE_CHARS_LIBRARIES>)
endfunction()
