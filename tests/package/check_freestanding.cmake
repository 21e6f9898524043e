# SPDX-License-Identifier: MIT
# Checks that library objects can run where there is no C library: no writable
# static data and no undefined symbol but the veskns_ routines (and, on 32-bit
# targets, the compiler's 64-bit division helpers). And that every symbol they
# define for the link is a veskns_ routine or lies in a veskns_ namespace, so
# that a system which links them, or compiles the single header among its own
# sources, meets no other name of theirs.
#
# Given shared libraries, also checks that they export the veskns_ routines
# and nothing else.
#
#   cmake -DNM=<nm> -DOBJDUMP=<objdump> -DOBJECTS=<a|b|...> [-DLIBRARIES=<a|b|...>]
#         -P check_freestanding.cmake

cmake_minimum_required(VERSION 3.25)

set(allowed_helpers __udivdi3 __umoddi3 __divdi3 __moddi3 __udivmoddi4 _GLOBAL_OFFSET_TABLE_)
set(failed FALSE)
string(REPLACE "|" ";" OBJECTS "${OBJECTS}")
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")

# symbols_of(<out> <file> <nm options>...): the symbol names nm lists, the
# last word of each of its lines.
function(symbols_of out file)
  execute_process(COMMAND ${NM} ${ARGN} ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${file}")
  endif()
  string(REGEX MATCHALL "[^ \n\t]+\n" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" symbol)
    list(APPEND names ${symbol})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

foreach(object IN LISTS OBJECTS)
  get_filename_component(name ${object} NAME)

  symbols_of(undefined ${object} -u)
  foreach(symbol IN LISTS undefined)
    if(symbol MATCHES "^veskns_" OR symbol IN_LIST allowed_helpers OR symbol STREQUAL "U")
      continue()
    endif()
    message(SEND_ERROR "${name}: needs ${symbol} from outside the library")
    set(failed TRUE)
  endforeach()

  # The names a C++ compiler gives to what it defines in a veskns_ namespace
  # start _ZN<length>veskns_ (_ZNK for a const member function); a 32-bit
  # position-independent object may define the compiler's thunk that reads
  # the program counter.
  symbols_of(defined ${object} -g --defined-only)
  foreach(symbol IN LISTS defined)
    if(NOT symbol MATCHES "^(veskns_|_ZNK?[0-9]+veskns_|__x86\\.get_pc_thunk\\.)")
      message(SEND_ERROR "${name}: defines ${symbol} outside the library's names")
      set(failed TRUE)
    endif()
  endforeach()

  # objdump -h: "  2 .data  00000000  ..."; writable data sections must be empty.
  execute_process(COMMAND ${OBJDUMP} -h ${object} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
  endif()
  string(REGEX MATCHALL "[0-9]+ +\\.[A-Za-z0-9_.]+ +[0-9a-f]+" sections "${headers}")
  foreach(section IN LISTS sections)
    string(REGEX REPLACE "^[0-9]+ +([^ ]+) +([0-9a-f]+)$" "\\1;\\2" fields "${section}")
    list(GET fields 0 section_name)
    list(GET fields 1 section_size)
    if(section_name MATCHES "^\\.(data|bss|tdata|tbss|init_array|ctors)" AND NOT section_name MATCHES "^\\.data\\.rel\\.ro")
      if(NOT section_size MATCHES "^0+$")
        message(SEND_ERROR "${name}: section ${section_name} holds 0x${section_size} bytes")
        set(failed TRUE)
      endif()
    endif()
  endforeach()
endforeach()

foreach(library IN LISTS LIBRARIES)
  get_filename_component(name ${library} NAME)
  symbols_of(exported ${library} -D --defined-only)
  foreach(symbol IN LISTS exported)
    if(NOT symbol MATCHES "^veskns_")
      message(SEND_ERROR "${name}: exports ${symbol}")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()

if(failed)
  message(FATAL_ERROR "library objects are not freestanding")
endif()
list(LENGTH OBJECTS count)
message(STATUS "${count} objects checked")
