# Tests of JwwGaibu as transform writers get it: the installed CMake package used by a project
# of its own (tests/consumer), and the example transform run by the host stand-in.

# The build's static libraries carry the sanitizers when this build does; the consumer's
# program must then link them too.
set(M726_CONSUMER_FLAGS "")
if(M726_SANITIZE)
  set(M726_CONSUMER_FLAGS "-fsanitize=address,undefined -fno-sanitize-recover=all")
endif()
if(CMAKE_BUILD_TYPE)
  set(M726_CONSUMER_BUILD_TYPE ${CMAKE_BUILD_TYPE})
else()
  set(M726_CONSUMER_BUILD_TYPE RelWithDebInfo)
endif()
add_test(NAME JwwGaibuPackageConsumer
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/consumer
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/consumer-check
    -DCXX=${CMAKE_CXX_COMPILER}
    -DGENERATOR=${CMAKE_GENERATOR}
    -DBUILD_TYPE=${M726_CONSUMER_BUILD_TYPE}
    "-DFLAGS=${M726_CONSUMER_FLAGS}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/RunConsumer.cmake)
set_tests_properties(JwwGaibuPackageConsumer PROPERTIES TIMEOUT 600)

# The example transform, run end to end by the host stand-in.
if(TARGET Relayer_test AND TARGET relayer)
  target_compile_definitions(Relayer_test PRIVATE M726_RELAYER_EXE="$<TARGET_FILE:relayer>")
  add_dependencies(Relayer_test relayer)
endif()
