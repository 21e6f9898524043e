# SPDX-License-Identifier: MIT
# Warning and code-generation flags shared by every target of the project.

set(VESKNS_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)

# veskns_warnings(<target>): the project's strict warnings, as errors when asked.
function(veskns_warnings target)
  target_compile_options(${target} PRIVATE
    ${VESKNS_WARNINGS}
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
    $<$<BOOL:${VESKNS_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# veskns_freestanding(<target>): library code that must run where there is no
# C library: no exceptions or RTTI, no built-in calls into libc, no stack
# protector runtime, and on x86-64 no SSE registers, so no floating point can
# slip in. Optimised builds use -O2 here rather than the -O3 of the rest: the
# library is meant for boot loaders and kernels, and -O3's unrolled loops took
# the string layer and the unit past their 8 KiB budget (the code_size test)
# for about 9 fewer instructions a call.
function(veskns_freestanding target)
  veskns_warnings(${target})
  target_compile_options(${target} PRIVATE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:$<IF:$<CONFIG:MinSizeRel>,-Os,-O2>>
    -ffreestanding -fno-builtin -fno-stack-protector
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns>)
  # clang's function sanitizer emits C++ type information for every function,
  # which would make a C program that links the library need the C++ runtime.
  if(VESKNS_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fno-sanitize=function)
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_compile_options(${target} PRIVATE -mgeneral-regs-only)
  endif()
  if(BUILD_SHARED_LIBS)
    target_compile_definitions(${target} PRIVATE VESKNS_SHARED_BUILD)
  endif()
endfunction()
