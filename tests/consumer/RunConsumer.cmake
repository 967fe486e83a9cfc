# Installs the library part of a build into a scratch prefix, then configures, builds and runs
# the consumer project against that prefix alone, as a transform writer would.
#
# Expects -D BUILD_DIR (the build to install), SOURCE_DIR (this folder), WORK_DIR (scratch),
# CXX (the compiler), GENERATOR, BUILD_TYPE and FLAGS (compile and link flags that the build's
# static libraries need in the program too, e.g. the sanitizers).
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR CXX GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunConsumer.cmake needs -D${var}=...")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component JwwGaibu)
run("configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")

# The package must come from the scratch prefix, not from the build tree.
file(STRINGS ${WORK_DIR}/build/CMakeCache.txt found REGEX "^JwwGaibu_DIR:")
if(NOT found MATCHES "^JwwGaibu_DIR:PATH=${prefix}/")
  message(FATAL_ERROR "JwwGaibu found outside the install prefix: ${found}")
endif()

run("build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run("consumer" ${WORK_DIR}/build/consumer ${WORK_DIR})
if(NOT last_output MATCHES "^ok")
  message(FATAL_ERROR "consumer said: ${last_output}")
endif()
message(STATUS "consumer built against ${prefix} and ran: ${last_output}")
