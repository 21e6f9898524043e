# SPDX-License-Identifier: MIT
# 32-bit x86 with the host's GCC and its multilib runtime (Debian's
# g++-12-multilib), so that size_t, long and pointers are 32 bits wide.
# The binaries run on the build machine itself, so this is no cross build and
# CMAKE_SYSTEM_PROCESSOR stays the host's; test CMAKE_SIZEOF_VOID_P instead.

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)

set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Debian's gcc-multilib package only adds the /usr/include/asm link to the
# kernel headers, and it cannot be installed beside a cross compiler. The
# x86 kernel headers serve both widths, so look there last when it is absent.
if(NOT EXISTS /usr/include/asm AND EXISTS /usr/include/x86_64-linux-gnu/asm)
  string(APPEND CMAKE_C_FLAGS_INIT " -idirafter /usr/include/x86_64-linux-gnu")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -idirafter /usr/include/x86_64-linux-gnu")
endif()

# Only 32-bit libraries will link: keep find_library away from the 64-bit ones.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
