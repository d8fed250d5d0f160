# Walks a program's --help: the top level, then each subcommand found in a
# "Subcommands:" section, breadth first. A command path is its words joined
# by "+"; the top level is "<top>". Sets in the caller's scope:
#   HELP_COMMANDS             every command path below the top level
#   HELP_LEAVES               the command paths without subcommands of their own
#   HELP_OPTIONS_<path>       the long options that path's --help defines
#   HELP_SUBCOMMANDS_<path>   the subcommand words that path's --help names
#   HELP_ALL_OPTIONS          every long option of every path
#   HELP_TEXT_<path>          that path's --help

function(help_of program words out)
  get_filename_component(name "${program}" NAME_WE)
  execute_process(COMMAND "${program}" ${words} --help
                  OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} ${words} --help failed (${result}): ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The long options that a --help text defines: those that begin a line of
# its option list ("  -h,--help ...", "  -h, --help ...", "  --device TEXT ...").
function(defined_options text out)
  string(REGEX MATCHALL "\n  (-[a-zA-Z], ?)?--[a-z][a-z0-9-]*" options "${text}")
  list(TRANSFORM options REPLACE "^\n  (-[a-zA-Z], ?)?" "")
  list(REMOVE_DUPLICATES options)
  set(${out} ${options} PARENT_SCOPE)
endfunction()

# Every long option that a text names.
function(long_options text out)
  string(REGEX MATCHALL "--[a-z][a-z0-9-]*" options "${text}")
  list(REMOVE_DUPLICATES options)
  set(${out} ${options} PARENT_SCOPE)
endfunction()

macro(walk_help program)
  set(HELP_COMMANDS "")
  set(HELP_LEAVES "")
  set(HELP_ALL_OPTIONS "")
  set(_queue "<top>")
  while(_queue)
    list(POP_FRONT _queue _current)
    if(_current STREQUAL "<top>")
      set(_words "")
    else()
      string(REPLACE "+" ";" _words "${_current}")
      list(APPEND HELP_COMMANDS "${_current}")
    endif()
    help_of("${program}" "${_words}" _text)
    set(HELP_TEXT_${_current} "${_text}")
    defined_options("${_text}" HELP_OPTIONS_${_current})
    list(APPEND HELP_ALL_OPTIONS ${HELP_OPTIONS_${_current}})
    set(HELP_SUBCOMMANDS_${_current} "")
    string(FIND "${_text}" "\nSubcommands:\n" _at)
    if(_at GREATER -1)
      string(SUBSTRING "${_text}" ${_at} -1 _section)
      string(REGEX REPLACE "^\nSubcommands:\n" "" _section "${_section}")
      string(REGEX REPLACE "\n\n.*" "" _section "${_section}")
      string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9-]*" _names "${_section}")
      foreach(_sub ${_names})
        string(STRIP "${_sub}" _sub)
        list(APPEND HELP_SUBCOMMANDS_${_current} "${_sub}")
        if(_current STREQUAL "<top>")
          list(APPEND _queue "${_sub}")
        else()
          list(APPEND _queue "${_current}+${_sub}")
        endif()
      endforeach()
    elseif(NOT _current STREQUAL "<top>")
      list(APPEND HELP_LEAVES "${_current}")
    endif()
  endwhile()
  list(REMOVE_DUPLICATES HELP_ALL_OPTIONS)
endmacro()

# The choices that a --help text gives an option's value ("  --low-on on|off"),
# as a list; empty when the value has a name (ITEM, PATH|SERIAL) instead.
function(option_choices text option out)
  set(choices "")
  if(text MATCHES "\n  (-[a-zA-Z], ?)?${option} ([a-z0-9-]+(\\|[a-z0-9-]+)+)[ \n]")
    string(REPLACE "|" ";" choices "${CMAKE_MATCH_2}")
  endif()
  set(${out} "${choices}" PARENT_SCOPE)
endfunction()

# The positionals that a --help text lists, in order, each as NAME or
# NAME=CHOICE,CHOICE... (when its choices are given: "  BAND low|high").
function(positional_choices text out)
  set(positionals "")
  string(FIND "${text}" "\nPositionals:\n" at)
  if(at GREATER -1)
    string(SUBSTRING "${text}" ${at} -1 section)
    string(REGEX REPLACE "^\nPositionals:\n" "" section "${section}")
    string(REGEX REPLACE "\n\n.*" "" section "${section}")
    string(REGEX MATCHALL "(^|\n)  [A-Z][A-Z0-9_-]*( [a-z0-9-]+(\\|[a-z0-9-]+)+)?" lines "${section}")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      string(REPLACE " " "=" line "${line}")
      string(REPLACE "|" "," line "${line}")
      list(APPEND positionals "${line}")
    endforeach()
  endif()
  set(${out} "${positionals}" PARENT_SCOPE)
endfunction()
