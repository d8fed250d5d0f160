# Checks the AppStream metainfo as the Debian package ships it:
#   cmake -DAPPSTREAMCLI=... -DMETAINFO=... -DDOCS=DIR -P MetainfoValid.cmake
# appstreamcli finds nothing to say even when pedantic (without the network,
# so the screenshots' addresses are not fetched), and every screenshot is one
# of the pictures that scripts/screenshot renews in DOCS.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic --no-color "${METAINFO}"
                OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE result)
set(problems "")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
  string(APPEND problems "\n  appstreamcli validate --pedantic (${result}):\n${output}${error}")
endif()

file(READ "${METAINFO}" metainfo)
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
  string(APPEND problems "\n  no screenshot")
endif()
foreach(image ${images})
  string(REGEX REPLACE "^<image>(.*)</image>$" "\\1" url "${image}")
  get_filename_component(file "${url}" NAME)
  if(NOT url MATCHES "^https://" OR NOT EXISTS "${DOCS}/${file}")
    string(APPEND problems "\n  the screenshot ${url} is not one of the pictures in ${DOCS}")
  endif()
endforeach()
if(NOT metainfo MATCHES "<url type=\"homepage\">https://[^<]+</url>")
  string(APPEND problems "\n  no project URL")
endif()

if(problems)
  message(FATAL_ERROR "${METAINFO}:${problems}")
endif()
list(LENGTH images count)
message(STATUS "${METAINFO} is valid, with ${count} screenshots")
