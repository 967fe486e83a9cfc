# Installs the files of a source folder that git tracks, and only those: what a package holds
# then follows the commit, never what else lies in the working copy (an editor's backup, an IDE's
# folder, a build). Run by `cmake --install` (install(SCRIPT)), after install(CODE) has set
#   M726_SOURCE_DIR      the git work tree
#   M726_TRACKED_FOLDER  the folder in it, relative (e.g. examples)
#   M726_TRACKED_DESTINATION  where its files go, relative to the install prefix
# A source tree that is not a git work tree fails the install: there is no list to go by.
foreach(var M726_SOURCE_DIR M726_TRACKED_FOLDER M726_TRACKED_DESTINATION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTrackedFiles.cmake needs ${var}")
  endif()
endforeach()
find_program(M726_GIT git)
if(NOT M726_GIT)
  message(FATAL_ERROR "git is needed to list the tracked files of ${M726_TRACKED_FOLDER}/")
endif()
# One name a line, unquoted (core.quotePath off keeps non-ASCII names as they are).
execute_process(COMMAND ${M726_GIT} -C ${M726_SOURCE_DIR} -c core.quotePath=false
                        ls-files -- ${M726_TRACKED_FOLDER}/
                RESULT_VARIABLE listed OUTPUT_VARIABLE tracked ERROR_VARIABLE listing_error)
if(NOT listed EQUAL 0 OR tracked STREQUAL "")
  message(FATAL_ERROR "no tracked files of ${M726_TRACKED_FOLDER}/ in ${M726_SOURCE_DIR}: "
                      "${listing_error}")
endif()
# Each line a list item (a name with a semicolon would be split, and none of ours has one).
string(REPLACE "\n" ";" tracked "${tracked}")
foreach(file IN LISTS tracked)
  if(file STREQUAL "")
    continue()
  endif()
  file(RELATIVE_PATH inside ${M726_SOURCE_DIR}/${M726_TRACKED_FOLDER} ${M726_SOURCE_DIR}/${file})
  get_filename_component(folder ${inside} DIRECTORY)
  file(INSTALL ${M726_SOURCE_DIR}/${file}
       DESTINATION ${CMAKE_INSTALL_PREFIX}/${M726_TRACKED_DESTINATION}/${folder})
endforeach()
