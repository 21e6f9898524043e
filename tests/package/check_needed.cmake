# SPDX-License-Identifier: MIT
# Checks that the installed humanize needs only the C library when it runs:
# installs the build tree into a scratch prefix and reads the DT_NEEDED
# entries of bin/humanize with readelf. Each must be libc, libm or the dynamic
# loader; in a shared build the project's own libraries may be needed too,
# and then their entries are checked in turn, as the loader would follow them.
# Sanitizer builds are skipped: their runtime is needed by design.
#
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<dir> -DREADELF=<readelf>
#         -DSANITIZE=<bool> -P check_needed.cmake

cmake_minimum_required(VERSION 3.25)

if(SANITIZE)
  message(STATUS "SKIPPED: a sanitizer build needs the sanitizer runtime and the C++ runtime it uses")
  return()
endif()
if(NOT READELF)
  message(STATUS "SKIPPED: no readelf found")
  return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing ${BUILD_DIR} into ${SCRATCH} failed:\n${log}")
endif()

# The names glibc gives its C library, its maths library and its loader on
# the targets this project builds for (ld-linux-x86-64.so.2, ld-linux.so.2,
# ld64.so.1).
set(c_library "^(libc\\.so\\.[0-9]+|libm\\.so\\.[0-9]+|ld-linux[-a-z0-9_]*\\.so\\.[0-9]+|ld64\\.so\\.[0-9]+)$")
set(own_library "^libveskns_[a-z]+\\.so(\\.[0-9]+)*$")

set(failed FALSE)
set(queue "${SCRATCH}/bin/humanize")
set(seen "")
while(queue)
  list(POP_FRONT queue file)
  list(APPEND seen "${file}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is not installed")
  endif()
  get_filename_component(name "${file}" NAME)
  execute_process(COMMAND ${READELF} -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -d failed on ${file}")
  endif()
  # " 0x0000000000000001 (NEEDED)  Shared library: [libc.so.6]"
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" entries "${dynamic}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" needed "${entry}")
    if(needed MATCHES "${c_library}")
      message(STATUS "${name} needs ${needed}")
    elseif(needed MATCHES "${own_library}")
      file(GLOB_RECURSE found "${SCRATCH}/${needed}")
      if(NOT found)
        message(SEND_ERROR "${name} needs ${needed}, which is not installed")
        set(failed TRUE)
        continue()
      endif()
      list(GET found 0 library)
      message(STATUS "${name} needs ${needed}, installed as ${library}")
      if(NOT library IN_LIST seen AND NOT library IN_LIST queue)
        list(APPEND queue "${library}")
      endif()
    else()
      message(SEND_ERROR "${name} needs ${needed}, which is not part of the C library")
      set(failed TRUE)
    endif()
  endforeach()
endwhile()

if(failed)
  message(FATAL_ERROR "the installed humanize needs more than the C library")
endif()
