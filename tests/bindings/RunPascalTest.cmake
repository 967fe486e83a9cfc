# Runs the Pascal unit's test program twice: in a fresh folder of its own with the library of
# this build, and with JWWGAIBU_LIBRARY naming a file that is not there.
# Expects -D PROGRAM, LIBRARY (the shared library) and WORK_DIR (scratch).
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
