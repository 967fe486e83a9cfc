# The Python package (python/) and the Pascal unit (pascal/), tested against the C interface's
# shared library of this build: pytest through JWWGAIBU_LIBRARY, and Free Pascal programs built
# here (the unit's tests and the example mirror-pascal), which load the same file. Both
# examples are compared with the C++ mirror by the Python tests.
#
# Native builds only, and not the sanitizer build: a Python or Pascal program cannot load a
# shared object built with AddressSanitizer unless its runtime is preloaded into the
# interpreter; the normal pass runs these tests for real.
if(CMAKE_CROSSCOMPILING OR M726_SANITIZE OR NOT TARGET jwwgaibu-c OR NOT TARGET m726host
   OR NOT TARGET mirror)
  return()
endif()

# The interpreter that has pytest: Debian's python3 first (the PATH's may be another one).
set(M726_PYTHON "" CACHE FILEPATH "The Python interpreter with pytest that tests the package")
if(NOT M726_PYTHON)
  find_program(M726_PATH_PYTHON python3)
  foreach(candidate /usr/bin/python3 ${M726_PATH_PYTHON})
    if(EXISTS ${candidate})
      execute_process(COMMAND ${candidate} -c "import pytest, sys; assert sys.version_info >= (3, 9)"
                      RESULT_VARIABLE no_pytest OUTPUT_QUIET ERROR_QUIET)
      if(no_pytest EQUAL 0)
        set(M726_PYTHON ${candidate} CACHE FILEPATH "" FORCE)
        break()
      endif()
    endif()
  endforeach()
endif()
find_program(M726_FPC fpc)

set(pascal_dir ${CMAKE_CURRENT_BINARY_DIR}/pascal)
set(pascal_mirror "")

# The fenced block after "<!-- KIND: NAME -->" in the reference, into OUT (the code in the text
# is the code that is built and run). Editing the reference configures the build again.
set(reference ${PROJECT_SOURCE_DIR}/docs/transform-writers.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${reference})
function(m726_reference_block kind name out)
  file(READ ${reference} text)
  string(FIND "${text}" "<!-- ${kind}: ${name} -->\n```" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the reference has no ${kind} ${name}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "\n" line_end)
  string(SUBSTRING "${text}" ${line_end} -1 text)
  string(SUBSTRING "${text}" 1 -1 text)
  string(FIND "${text}" "\n" fence_end)
  math(EXPR fence_end "${fence_end} + 1")
  string(SUBSTRING "${text}" ${fence_end} -1 text)
  string(FIND "${text}" "```" code_end)
  string(SUBSTRING "${text}" 0 ${code_end} code)
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

if(M726_FPC)
  set(unit_sources ${PROJECT_SOURCE_DIR}/pascal/JwwGaibu.pas
                   ${PROJECT_SOURCE_DIR}/pascal/JwwGaibuC.inc
                   ${PROJECT_SOURCE_DIR}/pascal/JwwGaibuData.inc)
  set(pascal_mirror ${pascal_dir}/mirror-pascal)
  m726_reference_block("pascal example" enlarge code)
  file(CONFIGURE OUTPUT ${pascal_dir}/reference/enlarge.pas CONTENT "${code}" @ONLY)
  m726_reference_block("example drawing" enlarge drawing)
  file(CONFIGURE OUTPUT ${pascal_dir}/reference/drawing.txt CONTENT "${drawing}" @ONLY)
  m726_reference_block("example answer" enlarge answer)
  file(CONFIGURE OUTPUT ${pascal_dir}/reference/answer.txt CONTENT "${answer}" @ONLY)
  set(fpc_flags -Mdelphi -v0 -Fu${PROJECT_SOURCE_DIR}/pascal -FU${pascal_dir}/units)
  add_custom_command(
    OUTPUT ${pascal_mirror} ${pascal_dir}/JwwGaibuTest ${pascal_dir}/enlarge
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pascal_dir}/units
    COMMAND ${M726_FPC} ${fpc_flags} -o${pascal_mirror}
            ${PROJECT_SOURCE_DIR}/examples/mirror-pascal/mirror-pascal.pas
    COMMAND ${M726_FPC} ${fpc_flags} -o${pascal_dir}/JwwGaibuTest
            ${PROJECT_SOURCE_DIR}/pascal/tests/JwwGaibuTest.pas
    COMMAND ${M726_FPC} ${fpc_flags} -o${pascal_dir}/enlarge ${pascal_dir}/reference/enlarge.pas
    DEPENDS ${pascal_dir}/reference/enlarge.pas ${unit_sources} ${PROJECT_SOURCE_DIR}/examples/mirror-pascal/mirror-pascal.pas
            ${PROJECT_SOURCE_DIR}/pascal/tests/JwwGaibuTest.pas
    WORKING_DIRECTORY ${pascal_dir}
    COMMENT "Building the Pascal unit's tests and mirror-pascal with Free Pascal"
    VERBATIM)
  add_custom_target(pascal-bindings ALL
                    DEPENDS ${pascal_mirror} ${pascal_dir}/JwwGaibuTest ${pascal_dir}/enlarge)
  add_test(NAME PascalBindings
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${pascal_dir}/JwwGaibuTest
            -DLIBRARY=$<TARGET_FILE:jwwgaibu-c> -DWORK_DIR=${pascal_dir}/test-run
            -DREFERENCE_PROGRAM=${pascal_dir}/enlarge -DREFERENCE_DIR=${pascal_dir}/reference
            -P ${CMAKE_CURRENT_LIST_DIR}/RunPascalTest.cmake)
else()
  message(WARNING "fpc not found: the Pascal unit is not tested (Debian: apt-get install fp-compiler)")
endif()

if(M726_PYTHON)
  add_test(NAME PythonBindings
    COMMAND ${CMAKE_COMMAND} -E env
      JWWGAIBU_LIBRARY=$<TARGET_FILE:jwwgaibu-c>
      M726HOST=$<TARGET_FILE:m726host>
      M726_MIRROR_EXE=$<TARGET_FILE:mirror>
      M726_MIRROR_PASCAL_EXE=${pascal_mirror}
      M726_VERSION=${PROJECT_VERSION}
      PYTHONDONTWRITEBYTECODE=1
      ${M726_PYTHON} -m pytest -q -p no:cacheprovider
        --basetemp=${CMAKE_CURRENT_BINARY_DIR}/python-tests
        ${PROJECT_SOURCE_DIR}/python/tests)
  set_tests_properties(PythonBindings PROPERTIES TIMEOUT 300)
else()
  message(WARNING "no python3 with pytest: the Python package is not tested "
                  "(Debian: apt-get install python3-pytest)")
endif()
