# Makes a zip whose bytes depend only on the files it holds, and its checksum file. Every zip of
# the project goes through this step, so that two builds of one commit, in any folders, by any
# user, at any time and in any time zone, give the same bytes. Run with
#
#   cmake -DSTAGING_DIR=<folder> -DZIP_FILE=<folder>/NAME.zip
#         [-DEPOCH=<seconds since 1970>] [-DSOURCE_DIR=<git work tree>]
#         -P ReproducibleZip.cmake
#
# STAGING_DIR  the files to pack, laid out as they are to unpack (the folder itself is not
#              stored). The step sets the time and permissions of the files in it, so hand it
#              a scratch copy (e.g. `cmake --install <build> --component <c> --prefix <folder>`).
# ZIP_FILE     the zip to write; an existing one is replaced. Beside it, NAME.zip.sha256 gets
#              one line "<sha256 in hex>  NAME.zip", the form `sha256sum -c NAME.zip.sha256`
#              checks in that folder.
# EPOCH        the time stored for every entry. Without it: the environment's SOURCE_DATE_EPOCH,
#              else the date of the last commit in SOURCE_DIR (`git log -1 --format=%ct`), else
#              1980-01-01 00:00:00 UTC (the earliest time a zip entry can hold, for a tree
#              without git).
#
# What is fixed: entries are the regular files of STAGING_DIR in byte order of their relative
# path (folders are not stored as entries, so an empty folder is left out); each has the same
# time (stored as UTC) and mode 0644; no extra fields (no owner, no access or change time). The
# zip is written by Info-ZIP's zip (Debian package zip) with -X, after clearing its option
# variables ZIPOPT and ZIP. cmake -E tar is no use here: its zip entries carry the files'
# access and change times and their owner's ids.
cmake_minimum_required(VERSION 3.20)

if(NOT STAGING_DIR OR NOT ZIP_FILE)
  message(FATAL_ERROR "ReproducibleZip.cmake needs STAGING_DIR and ZIP_FILE")
endif()
if(NOT IS_DIRECTORY "${STAGING_DIR}")
  message(FATAL_ERROR "ReproducibleZip.cmake: no folder ${STAGING_DIR}")
endif()
find_program(ZIP_PROGRAM zip)
find_program(TOUCH_PROGRAM touch)
if(NOT ZIP_PROGRAM OR NOT TOUCH_PROGRAM)
  message(FATAL_ERROR "ReproducibleZip.cmake needs the programs zip and touch")
endif()

# --- the time of every entry -------------------------------------------------------------------
if("${EPOCH}" STREQUAL "" AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(EPOCH "$ENV{SOURCE_DATE_EPOCH}")
endif()
if("${EPOCH}" STREQUAL "" AND SOURCE_DIR)
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM)
    execute_process(COMMAND "${GIT_PROGRAM}" -C "${SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_result ERROR_QUIET)
    if(NOT git_result EQUAL 0)
      set(EPOCH "")
    endif()
  endif()
endif()
if("${EPOCH}" STREQUAL "")
  set(EPOCH 315532800)
endif()
if(NOT EPOCH MATCHES "^[0-9]+$" OR EPOCH LESS 315532800)
  message(FATAL_ERROR "ReproducibleZip.cmake: the time ${EPOCH} is no time a zip can hold")
endif()
# string(TIMESTAMP) reads SOURCE_DATE_EPOCH in place of the clock: the epoch as touch's UTC time.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP touch_time "%Y%m%d%H%M.%S" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# --- the entries: regular files in byte order, one time, one mode -----------------------------
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${STAGING_DIR}" "${STAGING_DIR}/*")
if(NOT entries)
  message(FATAL_ERROR "ReproducibleZip.cmake: ${STAGING_DIR} holds no file")
endif()
list(SORT entries COMPARE STRING)
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${STAGING_DIR}/${entry}")
    message(FATAL_ERROR "ReproducibleZip.cmake: ${entry} is a link; stage a copy of the file")
  endif()
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${STAGING_DIR}" "${STAGING_DIR}/*")
foreach(path IN LISTS folders)
  if(IS_DIRECTORY "${STAGING_DIR}/${path}")
    file(CHMOD "${STAGING_DIR}/${path}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
foreach(entry IN LISTS entries)
  file(CHMOD "${STAGING_DIR}/${entry}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${TOUCH_PROGRAM}" -t "${touch_time}"
                        -- ${entries}
                WORKING_DIRECTORY "${STAGING_DIR}" RESULT_VARIABLE touch_result)
if(NOT touch_result EQUAL 0)
  message(FATAL_ERROR "ReproducibleZip.cmake: could not set the files' time")
endif()

# --- the zip, then its checksum ----------------------------------------------------------------
# zip adds to an existing archive, so the old one goes first; a half-written zip never stays.
get_filename_component(zip_name "${ZIP_FILE}" NAME)
get_filename_component(zip_dir "${ZIP_FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${zip_dir}")
file(REMOVE "${ZIP_FILE}" "${ZIP_FILE}.sha256" "${ZIP_FILE}.tmp")
# -X: no extra fields; -D: no folder entries; TZ=UTC0: the entries' DOS time is the epoch in UTC, not the builder's local time.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=ZIPOPT --unset=ZIP TZ=UTC0
          "${ZIP_PROGRAM}" -q -X -D "${ZIP_FILE}.tmp" -- ${entries}
  WORKING_DIRECTORY "${STAGING_DIR}" RESULT_VARIABLE zip_result)
if(NOT zip_result EQUAL 0)
  file(REMOVE "${ZIP_FILE}.tmp")
  message(FATAL_ERROR "ReproducibleZip.cmake: zip failed (${zip_result}) for ${ZIP_FILE}")
endif()
file(RENAME "${ZIP_FILE}.tmp" "${ZIP_FILE}")
file(SHA256 "${ZIP_FILE}" digest)
file(WRITE "${ZIP_FILE}.sha256" "${digest}  ${zip_name}\n")
message(STATUS "${zip_name}: sha256 ${digest}")
