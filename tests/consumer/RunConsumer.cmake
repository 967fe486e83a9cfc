# Installs the library part of a build into a scratch prefix, then checks the package there as
# transform writers use it: the layout of the prefix (everything under the project's own
# names), the consumer project configured, built and run against that prefix alone, once with
# a C++ standard of its own and once with none, the same program built outside CMake with the
# compile and link line that pkg-config gives, and every installed header compiled below C++20,
# where it either compiles or stops at once with the message that JwwGaibu needs C++20.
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

function(expect_ok what output)
  if(NOT output MATCHES "^ok [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "${what}: the consumer said: ${output}")
  endif()
  message(STATUS "${what}: ${output}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component JwwGaibu)

# Everything under the project's own names: no generic folders or archive names.
foreach(present include/jwwgaibu/exchange/JwwGaibu.h include/jwwgaibu/exchange/EntKind.h
                include/jwwgaibu/exchange/JwwGaibuVersion.h include/jwwgaibu/common/MyFunc.h
                include/jwwgaibu/platform/TextFile.h include/jwwgaibu/preview/SvgPicture.h)
  if(NOT EXISTS ${prefix}/${present})
    message(FATAL_ERROR "the install lacks ${present}")
  endif()
endforeach()
file(GLOB top_includes RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT top_includes STREQUAL "jwwgaibu")
  message(FATAL_ERROR "include/ holds more than jwwgaibu/: ${top_includes}")
endif()
file(GLOB_RECURSE archives RELATIVE ${prefix} ${prefix}/*.a ${prefix}/*.lib)
foreach(archive ${archives})
  get_filename_component(archive_name ${archive} NAME)
  if(NOT archive_name MATCHES "^(lib)?jwwgaibu(-myfunc|-platform|-preview)?\\.(a|lib)$")
    message(FATAL_ERROR "an archive under a name of no project: ${archive}")
  endif()
endforeach()
list(LENGTH archives archive_count)
if(NOT archive_count EQUAL 4)
  message(FATAL_ERROR "expected four archives, found: ${archives}")
endif()

foreach(standard 20 "")
  if(standard)
    set(what "CMake consumer with C++${standard}")
    set(dir ${WORK_DIR}/build-std${standard})
  else()
    set(what "CMake consumer without a standard")
    set(dir ${WORK_DIR}/build-nostd)
  endif()
  run("${what}: configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "-DCONSUMER_CXX_STANDARD=${standard}"
      "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
  # The package must come from the scratch prefix, not from the build tree.
  file(STRINGS ${dir}/CMakeCache.txt found REGEX "^JwwGaibu_DIR:")
  if(NOT found MATCHES "^JwwGaibu_DIR:PATH=${prefix}/")
    message(FATAL_ERROR "JwwGaibu found outside the install prefix: ${found}")
  endif()
  run("${what}: build" ${CMAKE_COMMAND} --build ${dir})
  run("${what}: run" ${dir}/consumer ${dir})
  expect_ok("${what}" "${last_output}")
endforeach()

# Outside CMake: the compiler, -std=c++20 and what pkg-config gives, nothing else.
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
  message(FATAL_ERROR "pkg-config is needed to check the package's jwwgaibu.pc")
endif()
file(GLOB_RECURSE pc_files ${prefix}/*.pc)
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 3)
  message(FATAL_ERROR "expected jwwgaibu.pc, jwwgaibu-preview.pc and jwwgaibu-c.pc, found: ${pc_files}")
endif()
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
# -ljwwgaibu must find the C++ archive: no unversioned shared object of the C interface lies
# beside it.
file(GLOB shadowing ${prefix}/lib*/libjwwgaibu.so ${prefix}/lib*/libjwwgaibu.dll.a)
if(shadowing)
  message(FATAL_ERROR "${shadowing} would be found by -ljwwgaibu before libjwwgaibu.a")
endif()
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
set(ENV{PKG_CONFIG_LIBDIR} ${pc_dir})
# The picture's .pc requires the library's: one name gives both link lines, in link order.
run("pkg-config" ${PKG_CONFIG} --cflags --libs jwwgaibu-preview)
string(STRIP "${last_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS}")
file(MAKE_DIRECTORY ${WORK_DIR}/build-pkgconfig)
run("pkg-config consumer: build" ${CXX} -std=c++20 ${extra_flags} ${SOURCE_DIR}/main.cpp
    -o ${WORK_DIR}/build-pkgconfig/consumer ${pc_flags})
run("pkg-config consumer: run" ${WORK_DIR}/build-pkgconfig/consumer ${WORK_DIR}/build-pkgconfig)
expect_ok("pkg-config consumer" "${last_output}")

# The C interface from a C program, through jwwgaibu-c.pc alone.
find_program(CC NAMES cc gcc)
file(WRITE ${WORK_DIR}/c-consumer/main.c [=[
#include <stdio.h>
#include "capi/jwwgaibu.h"
int main(void) {
  jwg_data* jg = NULL;
  int32_t n = -1;
  if (jwg_open(&jg) != JWG_OK) return 1;
  if (jwg_A_Circle(jg, 0, 0, 5) != JWG_OK || jwg_count(jg, JWG_KIND_CIRCLE, &n) != JWG_OK) return 2;
  printf("ok %s %d\n", jwg_version(), (int)n);
  jwg_close(jg);
  return 0;
}
]=])
run("pkg-config jwwgaibu-c" ${PKG_CONFIG} --cflags --libs jwwgaibu-c)
string(STRIP "${last_output}" c_flags)
separate_arguments(c_flags UNIX_COMMAND "${c_flags}")
run("C consumer: build" ${CC} -std=c99 -pedantic -Werror ${extra_flags} ${WORK_DIR}/c-consumer/main.c
    -o ${WORK_DIR}/c-consumer/consumer ${c_flags})
# The shared object is not on the system's library path: the run is told where it lies.
get_filename_component(c_libdir ${pc_dir} DIRECTORY)
set(ENV{LD_LIBRARY_PATH} ${c_libdir})
run("C consumer: run" ${WORK_DIR}/c-consumer/consumer)
unset(ENV{LD_LIBRARY_PATH})
if(NOT last_output MATCHES "^ok [0-9.]+ 1")
  message(FATAL_ERROR "the C consumer said: ${last_output}")
endif()
message(STATUS "C consumer through jwwgaibu-c.pc: ${last_output}")

# Below C++20: every installed header compiles alone, or its first error is the message that
# JwwGaibu needs C++20 (never an error deep inside a header about std::span and the like).
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/jwwgaibu ${prefix}/include/jwwgaibu/*.h)
set(guarded 0)
foreach(header ${headers})
  set(source ${WORK_DIR}/cxx17/${header}.cpp)
  file(WRITE ${source} "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${prefix}/include/jwwgaibu ${source}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    continue()
  endif()
  string(REGEX MATCH "error:[^\n]*" first_error "${err}")
  string(REGEX MATCHALL "error:" all_errors "${err}")
  list(LENGTH all_errors error_count)
  if(NOT first_error MATCHES "JwwGaibu needs C\\+\\+20" OR NOT error_count EQUAL 1)
    message(FATAL_ERROR "${header} below C++20 does not stop at once with its message:\n${err}")
  endif()
  math(EXPR guarded "${guarded} + 1")
endforeach()
if(guarded EQUAL 0)
  message(FATAL_ERROR "no installed header needs C++20: the check below C++20 checked nothing")
endif()
message(STATUS "below C++20: ${guarded} headers stop with the message that JwwGaibu needs C++20")
