# Runs one example end to end as the host would: its program and batch file in a tool folder of
# their own, its sample exchange file as the drawing, the host stand-in running the batch file
# with the drawing handed over and the given values typed; then compares the drawing that came
# back, byte for byte, with the example's expected.txt.
#
# Expects -D HOST (m726host; HOST_LAUNCHER, a list, runs it when given), PROGRAM (the example's program), EXAMPLE_DIR (its source folder),
# WORK_DIR (scratch) and VALUES (the typed values, a list).
foreach(var HOST PROGRAM EXAMPLE_DIR WORK_DIR VALUES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunExample.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(name ${EXAMPLE_DIR} NAME)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/tool)
# The POSIX stand-in runs NAME.exe of a start line as the program NAME of the tool folder; on
# Windows the command interpreter runs NAME.exe itself.
get_filename_component(suffix ${PROGRAM} LAST_EXT)
file(COPY_FILE ${PROGRAM} ${WORK_DIR}/tool/${name}${suffix})
# A program on a DLL (mirror-c on jwwgaibu.dll) finds it in its own folder.
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
file(GLOB program_dlls ${program_dir}/*.dll)
foreach(dll ${program_dlls})
  get_filename_component(dll_name ${dll} NAME)
  file(COPY_FILE ${dll} ${WORK_DIR}/tool/${dll_name})
endforeach()
file(COPY_FILE ${EXAMPLE_DIR}/${name}.bat ${WORK_DIR}/tool/${name}.bat)
file(COPY_FILE ${EXAMPLE_DIR}/JWC_TEMP.TXT ${WORK_DIR}/drawing.txt)

execute_process(
  COMMAND ${HOST_LAUNCHER} ${HOST} --tool-dir ${WORK_DIR}/tool --drawing ${WORK_DIR}/drawing.txt --hand-over
          ${name}.bat ${VALUES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "m726host failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/drawing.txt
                        ${EXAMPLE_DIR}/expected.txt
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  file(READ ${WORK_DIR}/drawing.txt got)
  message(FATAL_ERROR "the drawing differs from ${EXAMPLE_DIR}/expected.txt:\n${got}")
endif()
