# Checks the desktop entry as the Debian package ships it:
#   cmake -DVALIDATE=desktop-file-validate -DENTRY=... -P DesktopEntryValid.cmake
# desktop-file-validate finds no error or warning; the name, generic name and
# comment are there in each language the window speaks; an action starts the
# window on the simulated bench.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${VALIDATE}" "${ENTRY}" OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE result)
set(problems "")
if(NOT result EQUAL 0 OR "${output}${error}" MATCHES "(error|warning):")
  string(APPEND problems "\n  desktop-file-validate (${result}):\n${output}${error}")
endif()

file(READ "${ENTRY}" entry)
string(FIND "${entry}" "\n[Desktop Action simulate]\n" at)
if(at EQUAL -1)
  set(main "${entry}")
  set(action "")
else()
  string(SUBSTRING "${entry}" 0 ${at} main)
  string(SUBSTRING "${entry}" ${at} -1 action)
endif()
foreach(language de es pt_BR ru zh_CN)
  foreach(key Name GenericName Comment)
    if(NOT main MATCHES "\n${key}\\[${language}\\]=[^\n]+")
      string(APPEND problems "\n  no ${key}[${language}] in the main entry")
    endif()
  endforeach()
  if(NOT action MATCHES "\nName\\[${language}\\]=[^\n]+")
    string(APPEND problems "\n  the simulated bench's action has no Name[${language}]")
  endif()
endforeach()
if(NOT entry MATCHES "\nActions=([^\n]*;)?simulate;")
  string(APPEND problems "\n  the simulated bench's action is not listed in Actions")
endif()
if(NOT action MATCHES "\nExec=tessaline --simulate(\n|$)")
  string(APPEND problems "\n  the simulated bench's action does not start tessaline --simulate")
endif()

if(problems)
  message(FATAL_ERROR "${ENTRY}:${problems}")
endif()
message(STATUS "${ENTRY} is valid")
