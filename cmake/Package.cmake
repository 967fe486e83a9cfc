# What the user unpacks into a folder of their own: the program and its launcher batch file,
# nothing of the build. `cpack` in the build folder makes the zip (the program must be built
# first: installing does not build everything else, which the cross build does not need).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS m726 RUNTIME DESTINATION . COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/m726.bat DESTINATION . COMPONENT program)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME m726)
set(CPACK_PACKAGE_VENDOR m726)
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME m726-${PROJECT_VERSION}-windows-x64)
else()
  set(CPACK_PACKAGE_FILE_NAME m726-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
endif()
# The files sit at the top of the zip; only the program's component goes in, whatever other
# install rules the project has.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)

# The transform writers' kit (cross build): the library's package (every install component but
# the drafters' program: the headers, the MinGW archives, the CMake package, pkg-config), the
# host stand-in and the viewer, the reference and the examples, staged with cmake --install and
# zipped by cmake/ZipFolder.cmake. `cmake --build build-windows --target kit` makes
# jwwgaibu-<version>-windows-x64-mingw.zip beside the drafters' zip.
if(WIN32 AND TARGET m726host AND TARGET m726view)
  install(TARGETS m726host m726view RUNTIME DESTINATION bin COMPONENT kit)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/transform-writers.md DESTINATION docs COMPONENT kit)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT kit)

  set(M726_KIT_NAME jwwgaibu-${PROJECT_VERSION}-windows-x64-mingw)
  set(M726_KIT_STAGE ${PROJECT_BINARY_DIR}/kit-stage)
  get_cmake_property(M726_INSTALL_COMPONENTS COMPONENTS)
  list(REMOVE_ITEM M726_INSTALL_COMPONENTS program Unspecified)
  set(M726_KIT_INSTALL_COMMANDS)
  foreach(component ${M726_INSTALL_COMPONENTS})
    list(APPEND M726_KIT_INSTALL_COMMANDS
         COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component ${component}
                 --prefix ${M726_KIT_STAGE})
  endforeach()
  add_custom_target(kit
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${M726_KIT_STAGE}
    ${M726_KIT_INSTALL_COMMANDS}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${M726_KIT_STAGE}
            -DZIP=${PROJECT_BINARY_DIR}/${M726_KIT_NAME}.zip -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/ZipFolder.cmake
    COMMENT "Making ${M726_KIT_NAME}.zip"
    VERBATIM)
  # The host stand-in links every archive of the package, so they are all built with it.
  add_dependencies(kit m726host m726view)
endif()
