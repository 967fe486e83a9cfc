# Zips the contents of a staging folder, the same bytes for the same files: names in sorted
# order, every entry stamped with the time of the source's last commit (SOURCE_DATE_EPOCH when
# given, for a tree outside git), the zip's times taken in UTC.
#
#   cmake -DSTAGE=folder -DZIP=file.zip [-DSOURCE_DIR=checkout] -P ZipFolder.cmake
foreach(var STAGE ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ZipFolder.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND DEFINED SOURCE_DIR)
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM)
    execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
  endif()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 315532800)  # 1980-01-01, the first time a zip can hold
endif()
string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S UTC" UTC)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "${STAGE} holds no file")
endif()
set(list_file ${ZIP}.files)
string(REPLACE ";" "\n" listing "${files}")
file(WRITE ${list_file} "${listing}\n")
file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
          ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=${stamp} --files-from=${list_file}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE zipped)
file(REMOVE ${list_file})
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "zipping ${STAGE} into ${ZIP} failed")
endif()
