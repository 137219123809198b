# Runs a cross-built Qt Test program under Wine on the offscreen platform,
# with the fonts of FONTS, and prints its log. Two things of Wine shape it:
# Wine hands no environment variable whose name starts with QT_ on to
# Windows programs, so Windows' own cmd sets the platform and the font
# folder; and what a Qt Test program writes to its standard output does not
# arrive, so the log goes to a file.
#
#   cmake -DPROGRAM=<test.exe> -DRUNNER=<emulator, its parts joined by |> -DLOG=<file>
#         -DFONTS=<folder of .ttf files> -P RunQtTestWithLog.cmake
string(REPLACE "|" ";" runner "${RUNNER}")
# Wine's drive Z: is the root of the Unix file system.
function(windows_path path out)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()
windows_path("${PROGRAM}" program)
windows_path("${LOG}" log)
windows_path("${FONTS}" fonts)
file(REMOVE ${LOG})
execute_process(
  COMMAND ${runner} cmd /c "set QT_QPA_PLATFORM=offscreen&& set QT_QPA_FONTDIR=${fonts}&& ${program} -o ${log},txt"
  RESULT_VARIABLE status)
if(EXISTS ${LOG})
  file(READ ${LOG} text)
  message("${text}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: exit status ${status}")
endif()
