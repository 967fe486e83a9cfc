# Tests of JwwGaibu as transform writers get it: the installed package used by a project of its
# own (tests/consumer: CMake with and without a standard, pkg-config), examples/ built against
# the installed package and run through the host stand-in, and the example transforms of the
# tree run by the host stand-in.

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

if(TARGET m726host)
  add_test(NAME JwwGaibuExamples
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DEXAMPLES_DIR=${PROJECT_SOURCE_DIR}/examples
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/examples-check
      -DHOST=$<TARGET_FILE:m726host>
      -DGENERATOR=${CMAKE_GENERATOR}
      "-DFLAGS=${M726_CONSUMER_FLAGS}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/RunExamples.cmake)
  set_tests_properties(JwwGaibuExamples PROPERTIES TIMEOUT 600)
  # Both install into the same build's install rules; they need not build at once.
  set_tests_properties(JwwGaibuExamples JwwGaibuPackageConsumer PROPERTIES RESOURCE_LOCK m726install)
endif()

# The example transforms, run end to end by the host stand-in.
if(TARGET Relayer_test AND TARGET relayer)
  target_compile_definitions(Relayer_test PRIVATE M726_RELAYER_EXE="$<TARGET_FILE:relayer>")
  add_dependencies(Relayer_test relayer)
endif()
if(TARGET Offset_test AND TARGET offset)
  target_compile_definitions(Offset_test PRIVATE M726_OFFSET_EXE="$<TARGET_FILE:offset>")
  add_dependencies(Offset_test offset)
endif()
if(TARGET Scale_test AND TARGET scale)
  target_compile_definitions(Scale_test PRIVATE M726_SCALE_EXE="$<TARGET_FILE:scale>")
  add_dependencies(Scale_test scale)
endif()
if(TARGET Mirror_test AND TARGET mirror)
  target_compile_definitions(Mirror_test PRIVATE M726_MIRROR_EXE="$<TARGET_FILE:mirror>")
  add_dependencies(Mirror_test mirror)
endif()
if(TARGET Frame_test AND TARGET frame)
  target_compile_definitions(Frame_test PRIVATE M726_FRAME_EXE="$<TARGET_FILE:frame>")
  add_dependencies(Frame_test frame)
endif()
if(TARGET Array_test AND TARGET array)
  target_compile_definitions(Array_test PRIVATE M726_ARRAY_EXE="$<TARGET_FILE:array>")
  add_dependencies(Array_test array)
endif()
