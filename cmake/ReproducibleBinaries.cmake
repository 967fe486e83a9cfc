# The cross-built Windows programs and archives carry nothing of when or where they were built,
# so that two builds of one commit give the same bytes (and so the same zips):
# - the linker writes 0 in place of the time stamp of each PE file (GNU ld puts the link time
#   there by default); windres writes none into the resources;
# - paths of the source and build folders that reach the output (__FILE__, debug information)
#   are written relative: the source folder as "", the build folder as "build/". The build
#   folder often sits inside the source folder; GCC takes the last map that matches, so it
#   comes second.
# Native builds are left alone: nothing of them is shipped.
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>")
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The static archives (shipped in the transform writers' kit, installed by the library's users)
# are made in deterministic mode, asked for explicitly: members with time 0, owner 0 and mode
# 0644, whatever the distribution's ar does by default.
if(NOT MSVC)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
  endforeach()
endif()
