# Checks a man page against its program:
#   cmake -DPROGRAM=... -DMANPAGE=... [-DMENU_PROGRAM=... -DWORK_DIR=...] -P ManPageMatchesHelp.cmake
# Every long option of the program and of each of its subcommands (found by
# following the "Subcommands:" sections of --help) is in the man page, and
# the man page names no option the program does not know. Each subcommand
# has a section ".SS "PROGRAM COMMAND ..."" that names its options, and no
# section names a subcommand that does not exist.
# With MENU_PROGRAM (the window's test build, which prints its context menu
# and keys), the section "CONTEXT MENU" lists exactly the menu's entries as
# ".TP" tags "TEXT (KEYS)", and the section "KEYS" names every key.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/HelpWalk.cmake)

get_filename_component(name "${PROGRAM}" NAME_WE)
walk_help("${PROGRAM}")

file(READ "${MANPAGE}" man)
string(REPLACE "\\-" "-" man "${man}")
string(REPLACE "\\&" "" man "${man}")
string(REGEX REPLACE "\\\\f[BIRP]" "" man "${man}")
long_options("${man}" man_options)

# The text of the section that starts with HEADING, up to the next .SH or .SS.
function(section_text heading out)
  string(FIND "${man}" "\n${heading}\n" at)
  if(at EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${man}" ${at} -1 text)
  string(LENGTH "${heading}" skip)
  string(SUBSTRING "${text}" ${skip} -1 rest)
  string(REGEX REPLACE "\n\\.S[HS] .*" "" rest "${rest}")
  set(${out} "${heading}${rest}" PARENT_SCOPE)
endfunction()

# The tags of a section's ".TP" entries, without font macros and quotes.
function(tags_of text out)
  string(REGEX MATCHALL "\n\\.TP\n[^\n]*" lines "${text}")
  set(tags "")
  foreach(line ${lines})
    string(REGEX REPLACE "^\n\\.TP\n(\\.[BIR][BIR]? )?" "" line "${line}")
    string(REPLACE "\"" "" line "${line}")
    string(STRIP "${line}" line)
    list(APPEND tags "${line}")
  endforeach()
  set(${out} "${tags}" PARENT_SCOPE)
endfunction()

set(problems "")
# Adds a problem for each item the program has that the page lacks, and for
# each the page names that the program lacks ("@" in the texts is the item).
function(compare_items program_items page_items lacking_in_page lacking_in_program)
  foreach(item ${program_items})
    if(NOT item IN_LIST page_items)
      string(REPLACE "@" "${item}" text "${lacking_in_page}")
      string(APPEND problems "\n  ${text}")
    endif()
  endforeach()
  foreach(item ${page_items})
    if(NOT item IN_LIST program_items)
      string(REPLACE "@" "${item}" text "${lacking_in_program}")
      string(APPEND problems "\n  ${text}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

compare_items("${HELP_ALL_OPTIONS}" "${man_options}" "@ is in --help but not in the man page"
              "@ is in the man page but the program does not know it")

# Sections ".SS "PROGRAM WORD WORD ARG..."": the command path is the
# lower-case words after the program's name.
string(REGEX MATCHALL "\n\\.SS \"?${name} [^\n]*" headings "${man}")
set(man_commands "")
foreach(heading ${headings})
  string(STRIP "${heading}" heading)
  string(REGEX REPLACE "^\\.SS \"?${name} " "" words "${heading}")
  string(REGEX REPLACE "\"$" "" words "${words}")
  string(REPLACE " " ";" words "${words}")
  set(path "")
  foreach(word ${words})
    if(NOT word MATCHES "^[a-z][a-z0-9-]*$")
      break()
    endif()
    list(APPEND path "${word}")
  endforeach()
  list(JOIN path "+" path)
  list(APPEND man_commands "${path}")
  section_text("${heading}" section_${path})
endforeach()
# A command with subcommands of its own is described by theirs.
foreach(command ${HELP_LEAVES})
  string(REPLACE "+" " " shown "${command}")
  if(NOT command IN_LIST man_commands)
    string(APPEND problems "\n  the command '${shown}' has no section in the man page")
    continue()
  endif()
  foreach(option ${HELP_OPTIONS_${command}})
    string(FIND "${section_${command}}" "${option}" at)
    if(NOT option STREQUAL "--help" AND at EQUAL -1)
      string(APPEND problems "\n  the section of '${shown}' does not name its option ${option}")
    endif()
  endforeach()
endforeach()
foreach(command ${man_commands})
  string(REPLACE "+" " " shown "${command}")
  if(NOT command IN_LIST HELP_COMMANDS)
    string(APPEND problems "\n  the man page describes '${shown}', which the program does not have")
  endif()
endforeach()

if(MENU_PROGRAM)
  # The window runs in a home of its own: it keeps its settings there.
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}/home" "${WORK_DIR}/run")
  file(CHMOD "${WORK_DIR}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_CONFIG_HOME=${WORK_DIR}/home/.config
            XDG_RUNTIME_DIR=${WORK_DIR}/run TESSALINE_TEST_HOOK=print-menu QT_QPA_PLATFORM=offscreen
            "${MENU_PROGRAM}" --simulate
    OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0 OR NOT listing MATCHES "^entry\t")
    message(FATAL_ERROR "${MENU_PROGRAM} did not list its context menu (${result}): ${error}")
  endif()
  string(REGEX MATCHALL "entry\t[^\n]*" entries "${listing}")
  string(REGEX MATCHALL "key\t[^\n]*" window_keys "${listing}")
  set(menu_tags "")
  set(keys "")
  foreach(entry ${entries})
    string(REGEX REPLACE "^entry\t([^\t]*)\t(.*)$" "\\1" text "${entry}")
    string(REGEX REPLACE "^entry\t([^\t]*)\t(.*)$" "\\2" entry_keys "${entry}")
    if(entry_keys STREQUAL "")
      list(APPEND menu_tags "${text}")
    else()
      list(APPEND menu_tags "${text} (${entry_keys})")
      string(REPLACE ", " ";" entry_keys "${entry_keys}")
      list(APPEND keys ${entry_keys})
    endif()
  endforeach()
  foreach(key ${window_keys})
    string(REGEX REPLACE "^key\t" "" key "${key}")
    list(APPEND keys "${key}")
  endforeach()

  section_text(".SH CONTEXT MENU" menu_section)
  tags_of("${menu_section}" man_tags)
  compare_items("${menu_tags}" "${man_tags}" "the context menu's entry '@' is not in the section CONTEXT MENU"
                "the section CONTEXT MENU names '@', which the context menu does not have")

  section_text(".SH KEYS" keys_section)
  tags_of("${keys_section}" key_tags)
  string(REPLACE "," ";" key_tags "${key_tags}")
  string(REPLACE " " ";" key_tags "${key_tags}")
  foreach(key ${keys})
    if(NOT key IN_LIST key_tags)
      string(APPEND problems "\n  the key ${key} is not in the section KEYS")
    endif()
  endforeach()
endif()

if(problems)
  message(FATAL_ERROR "${MANPAGE} does not match ${name}:${problems}")
endif()
list(LENGTH HELP_ALL_OPTIONS option_count)
list(LENGTH HELP_COMMANDS command_count)
list(LENGTH menu_tags entry_count)
list(LENGTH keys key_count)
message(STATUS "${name}: ${option_count} options, ${command_count} commands, ${entry_count} menu entries "
               "and ${key_count} keys agree with ${MANPAGE}")
