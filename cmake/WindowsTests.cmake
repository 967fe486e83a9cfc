# The test suite of the cross build: GoogleTest built from its sources (Debian's googletest
# package puts them in /usr/src/googletest) with the same MinGW toolchain, and every test program
# run under Wine through the wrapper wine-run, which CTest puts in front of each command
# (CMAKE_CROSSCOMPILING_EMULATOR), test discovery included. Wine runs with code page 932 and a
# comma as the user's decimal separator, in a prefix of its own inside the build folder.
set(M726_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT EXISTS ${M726_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${M726_GTEST_SOURCE_DIR} "
                      "(Debian: apt-get install googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest's own sources are not held to the project's warning rules.
add_subdirectory(${M726_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w)
  if(NOT TARGET GTest::${target})
    add_library(GTest::${target} ALIAS ${target})
  endif()
endforeach()

find_program(M726_WINE_PROGRAM NAMES wine wine64 REQUIRED)
find_program(M726_WINESERVER_PROGRAM NAMES wineserver REQUIRED)
set(M726_TEST_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
