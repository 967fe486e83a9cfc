# Cross-building the Windows program on Linux with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
# The program is linked statically (libgcc, libstdc++, winpthread), so m726.exe runs with
# nothing but itself and the system's own DLLs in its folder.
#
# The transform writers' kit ships this file as cmake/mingw-w64-x86_64.cmake: a transform's
# project names it with -DCMAKE_TOOLCHAIN_FILE and gets the compiler the kit was made with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(M726_MINGW_PREFIX x86_64-w64-mingw32)
# Debian ships a win32-threads and a posix-threads compiler; either builds the program.
find_program(CMAKE_CXX_COMPILER NAMES ${M726_MINGW_PREFIX}-g++-posix ${M726_MINGW_PREFIX}-g++
             ${M726_MINGW_PREFIX}-g++-win32 REQUIRED)
# C is for GoogleTest's own build in the cross-built test suite; the same thread model as C++.
find_program(CMAKE_C_COMPILER NAMES ${M726_MINGW_PREFIX}-gcc-posix ${M726_MINGW_PREFIX}-gcc
             ${M726_MINGW_PREFIX}-gcc-win32 REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${M726_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${M726_MINGW_PREFIX})
# In the kit, the folder above this file is the unpacked kit: a root of its own, so that
# find_package(JwwGaibu) finds the kit's package (and CMAKE_PREFIX_PATH may name it) while
# nothing else is looked for outside MinGW's folder. In the repository that folder holds no
# package, and nothing is found there.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../lib/cmake/JwwGaibu)
  get_filename_component(M726_KIT_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${M726_KIT_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
