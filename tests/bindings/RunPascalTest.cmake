# Runs the Pascal unit's test program twice: in a fresh folder of its own with the library of
# this build, and with JWWGAIBU_LIBRARY naming a file that is not there. Then runs the
# reference's Pascal transform on the reference's drawing (UTF-8 with its mark, CR LF, as the
# host writes it) beside it and compares its answer with the reference's answer lines.
# Expects -D PROGRAM, LIBRARY (the shared library), WORK_DIR (scratch), REFERENCE_PROGRAM and
# REFERENCE_DIR (drawing.txt and answer.txt as the reference shows them).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/drawing)
execute_process(COMMAND ${CMAKE_COMMAND} -E env JWWGAIBU_LIBRARY=${LIBRARY}
                        ${PROGRAM} ${WORK_DIR}/drawing
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Pascal unit's tests failed (${rc})")
endif()
set(missing ${WORK_DIR}/no-such-library.so)
execute_process(COMMAND ${CMAKE_COMMAND} -E env JWWGAIBU_LIBRARY=${missing}
                        ${PROGRAM} --no-library ${missing}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Pascal unit failed without its library (${rc})")
endif()

# The host's file beside the program, which finds it there; the answer replaces it.
file(MAKE_DIRECTORY ${WORK_DIR}/reference)
file(COPY_FILE ${REFERENCE_PROGRAM} ${WORK_DIR}/reference/enlarge)
string(ASCII 239 187 191 mark)
foreach(name drawing answer)
  file(READ ${REFERENCE_DIR}/${name}.txt text)
  string(REPLACE "\n" "\r\n" text "${text}")
  set(${name} "${mark}${text}")
endforeach()
file(WRITE ${WORK_DIR}/reference/JWC_TEMP.TXT "${drawing}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env JWWGAIBU_LIBRARY=${LIBRARY}
                        ${WORK_DIR}/reference/enlarge
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the reference's Pascal transform failed (${rc}): ${out}${err}")
endif()
file(WRITE ${WORK_DIR}/expected-answer.txt "${answer}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/reference/JWC_TEMP.TXT
                        ${WORK_DIR}/expected-answer.txt
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  file(READ ${WORK_DIR}/reference/JWC_TEMP.TXT got)
  message(FATAL_ERROR "the reference's Pascal transform answers otherwise:\n${got}")
endif()
