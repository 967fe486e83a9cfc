# The zips for users, each made by cmake/ReproducibleZip.cmake from an install component staged
# in a folder of its own, with NAME.zip.sha256 beside it. `cmake --build <build> --target
# packages` makes every zip of the build (the Windows preset's build does so too).
#
# m726_add_zip(<target> COMPONENT <component> FILE <NAME.zip> [DEPENDS <targets>...])
#   adds <target>, which builds DEPENDS, installs <component> into <build>/zip-staging/<target>
#   and packs it into <build>/<NAME.zip>; <target> becomes part of `packages`. The target runs
#   on every build: the zip's time is the commit's, which no file dependency follows.
add_custom_target(packages)

function(m726_add_zip target)
  cmake_parse_arguments(PARSE_ARGV 1 zip "" "COMPONENT;FILE" "DEPENDS")
  if(NOT zip_COMPONENT OR NOT zip_FILE)
    message(FATAL_ERROR "m726_add_zip(${target}) needs COMPONENT and FILE")
  endif()
  set(staging ${PROJECT_BINARY_DIR}/zip-staging/${target})
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component ${zip_COMPONENT}
            --prefix ${staging}
    COMMAND ${CMAKE_COMMAND} -DSTAGING_DIR=${staging} -DZIP_FILE=${PROJECT_BINARY_DIR}/${zip_FILE}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/ReproducibleZip.cmake
    COMMENT "Packing ${zip_FILE}"
    VERBATIM)
  if(zip_DEPENDS)
    add_dependencies(${target} ${zip_DEPENDS})
  endif()
  add_dependencies(packages ${target})
endfunction()

# The readme for drafters: kept in UTF-8 with LF in docs/, shipped as Windows' Notepad and the
# host's users read text, code page 932 with CR LF, with the project's version filled in.
set(M726_DRAFTER_README ${PROJECT_BINARY_DIR}/readme.txt)
add_custom_command(
  OUTPUT ${M726_DRAFTER_README}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/docs/drafters-ja.txt
          -DOUTPUT=${M726_DRAFTER_README} -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/ConvertBatchFile.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/drafters-ja.txt ${PROJECT_SOURCE_DIR}/cmake/ConvertBatchFile.cmake
  COMMENT "Converting the drafters' readme.txt to code page 932"
  VERBATIM)
add_custom_target(m726readme ALL DEPENDS ${M726_DRAFTER_README})

# What the drafter unpacks into a folder of their own: the program, its launcher and the readme,
# nothing of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS m726 RUNTIME DESTINATION . COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/m726.bat ${M726_DRAFTER_README}
        DESTINATION . COMPONENT program)
if(WIN32)
  m726_add_zip(m726zip COMPONENT program FILE m726-${PROJECT_VERSION}-windows-x64.zip
               DEPENDS m726 m726launcher m726readme)
endif()

# The tests of the release texts read the generated readme and the project's version.
if(TARGET ReleaseTexts_test)
  set(readme_path ${M726_DRAFTER_README})
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(readme_path Z:${M726_DRAFTER_README})
  endif()
  target_compile_definitions(ReleaseTexts_test PRIVATE M726_DRAFTER_README="${readme_path}"
                                                       M726_VERSION="${PROJECT_VERSION}")
  add_dependencies(ReleaseTexts_test m726readme)
endif()

# The zip step itself, on files staged in different ways (native builds, where the tests run).
if(M726_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME ReproducibleZip
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK_DIR=${PROJECT_BINARY_DIR}/reproducible-zip-check
                   -P ${PROJECT_SOURCE_DIR}/tests/packaging/ReproducibleZipCheck.cmake)
endif()
