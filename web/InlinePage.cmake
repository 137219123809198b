# Writes karnwell.html, one file that needs nothing beside it:
#   cmake -DTEMPLATE=<karnwell.html> -DSTYLE=<karnwell.css> -DPAGE_SCRIPTS=<a.js|b.js> -DWORKER_SCRIPT=<w.js>
#         -DCORE_SCRIPT=<core .js> -DCORE_WASM=<core .wasm> -DMANUAL=<KarnwellHelp.pdf>
#         -DNOTICES=<PageNotices.txt>
#         -DOUTPUT=<file> -P InlinePage.cmake
# The WebAssembly and the manual go in as base64, the style and the scripts
# as they are. The worker's script is a data block that the page's script
# starts, with the core's script before it, from a Blob URL.
# The Content-Security-Policy allows exactly these inline scripts and this
# style, by their SHA-256, and nothing from anywhere else: no connection, no
# image, no font, no frame, no form target; a worker only from a Blob URL
# that the page made.

cmake_minimum_required(VERSION 3.25)

# The base64 form of the bytes written as hex digits.
function(base64_of_hex hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" digits)
  set(text "")
  set(position 0)
  while(position LESS digits)
    math(EXPR left "${digits} - ${position}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${position} ${left} group)
    # Up to three bytes as one 24-bit number, zero-filled on the right.
    set(padded "${group}000000")
    string(SUBSTRING "${padded}" 0 6 padded)
    math(EXPR bits "0x${padded}")
    math(EXPR characters "(${left} * 4 + 5) / 6")
    foreach(shift 18 12 6 0)
      if(characters GREATER 0)
        math(EXPR index "(${bits} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 character)
        string(APPEND text "${character}")
        math(EXPR characters "${characters} - 1")
      else()
        string(APPEND text "=")
      endif()
    endforeach()
    math(EXPR position "${position} + 6")
  endwhile()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The CSP source that allows an inline element with exactly this content.
function(csp_hash_of content result)
  string(SHA256 hex "${content}")
  base64_of_hex("${hex}" hash)
  set(${result} "'sha256-${hash}'" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
# The page's scripts, in the order given, as one.
string(REPLACE "|" ";" page_script_files "${PAGE_SCRIPTS}")
set(page_script "")
foreach(file IN LISTS page_script_files)
  file(READ "${file}" text)
  string(APPEND page_script "${text}")
endforeach()
file(READ "${CORE_SCRIPT}" core_script)
file(READ "${WORKER_SCRIPT}" worker_script)
# "</script" in any case ends a script element, the data block too.
foreach(script IN ITEMS core page worker)
  string(TOLOWER "${${script}_script}" lower_script)
  string(FIND "${lower_script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "The ${script} script must not hold \"</script\" in any case: its script element would end there")
  endif()
endforeach()

# The content of each inline element as the template puts it there.
set(style_content "\n${style}\n")
set(core_content "\n${core_script}\n")
set(page_content "\n${page_script}\n")
csp_hash_of("${style_content}" style_hash)
csp_hash_of("${core_content}" core_hash)
csp_hash_of("${page_content}" page_hash)
# wasm-unsafe-eval lets the script compile the WebAssembly it carries; it
# allows no eval of script text. A worker made from a blob: address keeps
# this policy, so it cannot connect either.
set(policy "default-src 'none'; script-src ${core_hash} ${page_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; worker-src blob:; connect-src 'none'; form-action 'none'; base-uri 'none'")

# coreutils' base64: CMake's own loop would take minutes over a megabyte.
execute_process(COMMAND base64 -w 0 "${CORE_WASM}" OUTPUT_VARIABLE wasm_base64 COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND base64 -w 0 "${MANUAL}" OUTPUT_VARIABLE manual_base64 COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" page "${page}")
string(REPLACE "\n@STYLE@\n" "${style_content}" page "${page}")
string(REPLACE "\n@CORE_SCRIPT@\n" "${core_content}" page "${page}")
string(REPLACE "\n@PAGE_SCRIPT@\n" "${page_content}" page "${page}")
string(REPLACE "\n@WORKER_SCRIPT@\n" "\n${worker_script}\n" page "${page}")
string(REPLACE "@WASM_BASE64@" "${wasm_base64}" page "${page}")
string(REPLACE "@MANUAL_BASE64@" "${manual_base64}" page "${page}")
# The licence and the notices of what the page carries of others, as text
# in the page (last, so that nothing in them is taken for a placeholder).
file(READ "${NOTICES}" notices)
string(REPLACE "&" "&amp;" notices "${notices}")
string(REPLACE "<" "&lt;" notices "${notices}")
string(REPLACE ">" "&gt;" notices "${notices}")
string(REGEX REPLACE "\n$" "" notices "${notices}")
string(REPLACE "\n@NOTICES@\n" "\n${notices}\n" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
