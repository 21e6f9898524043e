# SPDX-License-Identifier: MIT
# Big-endian 64-bit s390x, cross-built with Debian's g++-s390x-linux-gnu.
# Programs run under qemu-user (Debian's qemu-user-static), which CTest and
# gtest_discover_tests call through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(VESKNS_S390X_TRIPLE s390x-linux-gnu)
set(VESKNS_S390X_SYSROOT /usr/${VESKNS_S390X_TRIPLE})

set(CMAKE_C_COMPILER ${VESKNS_S390X_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VESKNS_S390X_TRIPLE}-g++)
find_program(CMAKE_NM NAMES ${VESKNS_S390X_TRIPLE}-nm)
find_program(CMAKE_AR NAMES ${VESKNS_S390X_TRIPLE}-ar)
find_program(CMAKE_RANLIB NAMES ${VESKNS_S390X_TRIPLE}-ranlib)
find_program(CMAKE_STRIP NAMES ${VESKNS_S390X_TRIPLE}-strip)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static;-L;${VESKNS_S390X_SYSROOT})

# Headers, libraries and packages come only from the target's tree, never
# from the host's (its GoogleTest and Google Benchmark are x86-64 builds);
# programs such as the emulator and nm come from the host.
set(CMAKE_FIND_ROOT_PATH ${VESKNS_S390X_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
