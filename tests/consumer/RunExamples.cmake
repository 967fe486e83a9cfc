# Installs the library part of a build into a scratch prefix and builds examples/ against it as
# a project of its own, configured with CMAKE_PREFIX_PATH alone (and the host stand-in, which
# its tests need), then runs its tests: each example end to end through the host stand-in.
#
# Expects -D BUILD_DIR (the build to install), EXAMPLES_DIR, WORK_DIR (scratch), HOST
# (m726host), GENERATOR, and FLAGS (compile and link flags that the build's static libraries
# need in the programs too, e.g. the sanitizers; empty for a normal build).
foreach(var BUILD_DIR EXAMPLES_DIR WORK_DIR HOST GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunExamples.cmake needs -D${var}=...")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${out}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component JwwGaibu)
set(flag_args "")
if(FLAGS)
  set(flag_args "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
endif()
run("configure examples" ${CMAKE_COMMAND} -S ${EXAMPLES_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DM726HOST=${HOST}
    ${flag_args})
file(STRINGS ${WORK_DIR}/build/CMakeCache.txt found REGEX "^JwwGaibu_DIR:")
if(NOT found MATCHES "^JwwGaibu_DIR:PATH=${prefix}/")
  message(FATAL_ERROR "JwwGaibu found outside the install prefix: ${found}")
endif()
run("build examples" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run("test examples" ${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build --output-on-failure)
