# The zips for users, each made by cmake/ReproducibleZip.cmake from an install component staged
# in a folder of its own, with NAME.zip.sha256 beside it. `cmake --build <build> --target
# packages` makes every zip of the build (the Windows preset's build does so too).
#
# m726_add_zip(<target> COMPONENTS <component>... FILE <NAME.zip> [DEPENDS <targets>...])
#   adds <target>, which builds DEPENDS, installs each component into <build>/zip-staging/<target>
#   and packs it into <build>/<NAME.zip>; <target> becomes part of `packages`. The target runs
#   on every build: the zip's time is the commit's, which no file dependency follows.
#   Programs are installed stripped (the MinGW runtime alone brings some 600 kB of debug
#   sections); strip stamps a PE file with the time unless SOURCE_DATE_EPOCH says otherwise,
#   and 0 is the stamp the linker leaves (cmake/ReproducibleBinaries.cmake). Archives are not
#   stripped by an install.
add_custom_target(packages)

function(m726_add_zip target)
  cmake_parse_arguments(PARSE_ARGV 1 zip "" "FILE" "COMPONENTS;DEPENDS")
  if(NOT zip_COMPONENTS OR NOT zip_FILE)
    message(FATAL_ERROR "m726_add_zip(${target}) needs COMPONENTS and FILE")
  endif()
  set(staging ${PROJECT_BINARY_DIR}/zip-staging/${target})
  set(install_commands)
  foreach(component IN LISTS zip_COMPONENTS)
    list(APPEND install_commands
         COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                 ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component ${component}
                 --prefix ${staging} --strip)
  endforeach()
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    ${install_commands}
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

# What the drafter unpacks into a folder of their own: the program, its launcher, the readme,
# the licence and the change history, nothing of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS m726 RUNTIME DESTINATION . COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/m726.bat ${M726_DRAFTER_README}
              ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION . COMPONENT program)
if(WIN32)
  m726_add_zip(m726zip COMPONENTS program FILE m726-${PROJECT_VERSION}-windows-x64.zip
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

# The transform writers' kit (cross build): the library's package (every install component but
# the drafters' program: the headers, the MinGW archives, the CMake package, pkg-config), the
# host stand-in and the viewer, the kit's README, the reference, the toolchain file of the
# compiler the kit was made with, and the examples (the files git tracks in examples/).
# `cmake --build build-windows --target kit` makes jwwgaibu-<version>-windows-x64-mingw.zip
# beside the drafters' zip.
if(WIN32 AND TARGET m726host AND TARGET m726view)
  install(TARGETS m726host m726view RUNTIME DESTINATION bin COMPONENT kit)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT kit)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/transform-writers.md DESTINATION docs COMPONENT kit)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake DESTINATION cmake COMPONENT kit)
  install(CODE "set(M726_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
                set(M726_TRACKED_FOLDER examples)
                set(M726_TRACKED_DESTINATION examples)"
          COMPONENT kit)
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallTrackedFiles.cmake COMPONENT kit)
  include(${PROJECT_SOURCE_DIR}/cmake/BindingsKit.cmake)
  # The kit's README names the compiler it was made with: its command, version and thread
  # model (the archives hold objects of that thread model's libstdc++).
  get_filename_component(M726_KIT_COMPILER ${CMAKE_CXX_COMPILER} NAME)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -v ERROR_VARIABLE compiler_banner OUTPUT_QUIET)
  string(REGEX MATCH "Thread model: ([a-z0-9]+)" thread_model "${compiler_banner}")
  set(M726_KIT_THREAD_MODEL ${CMAKE_MATCH_1})
  # The major version: Debian's MinGW GCC calls itself "12-posix", which CMake reads as 12.0.0.
  string(REGEX MATCH "^[0-9]+" M726_KIT_COMPILER_VERSION "${CMAKE_CXX_COMPILER_VERSION}")
  configure_file(${PROJECT_SOURCE_DIR}/docs/kit-readme.md ${PROJECT_BINARY_DIR}/kit/README.md @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/kit/README.md DESTINATION . COMPONENT kit)

  get_cmake_property(M726_KIT_COMPONENTS COMPONENTS)
  list(REMOVE_ITEM M726_KIT_COMPONENTS program Unspecified)
  # The host stand-in links every archive of the package, so they are all built with it.
  m726_add_zip(kit COMPONENTS ${M726_KIT_COMPONENTS}
               FILE jwwgaibu-${PROJECT_VERSION}-windows-x64-mingw.zip
               DEPENDS m726host m726view jwwgaibu-c)
endif()
