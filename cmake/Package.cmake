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
