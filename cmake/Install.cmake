# Installs JwwGaibu for transform writers: the static libraries jwwgaibu, myfunc and
# m726platform, the headers they need (under include/, keeping their folders so that
# #include "exchange/JwwGaibu.h" works as it does here), and a CMake package, so that a
# project can say find_package(JwwGaibu) and target_link_libraries(x JwwGaibu::jwwgaibu).
# Everything goes into the component JwwGaibu (cmake --install BUILD --component JwwGaibu), apart
# from the program's own package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(JWWGAIBU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/JwwGaibu)

install(TARGETS jwwgaibu myfunc m726platform
  EXPORT JwwGaibuTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT JwwGaibu
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(FILES ${PROJECT_SOURCE_DIR}/exchange/JwwGaibu.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/exchange
  COMPONENT JwwGaibu)
install(FILES ${PROJECT_SOURCE_DIR}/common/MyFunc.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/common
  COMPONENT JwwGaibu)
# The platform's public face for a transform: its command line and own file name, the Escape
# key, text encodings and text files. The window stand-in stays private to the application.
install(FILES
  ${PROJECT_SOURCE_DIR}/platform/Encoding.h
  ${PROJECT_SOURCE_DIR}/platform/System.h
  ${PROJECT_SOURCE_DIR}/platform/TextFile.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform
  COMPONENT JwwGaibu)

install(EXPORT JwwGaibuTargets
  NAMESPACE JwwGaibu::
  DESTINATION ${JWWGAIBU_CMAKE_DIR}
  COMPONENT JwwGaibu)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/JwwGaibuConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/JwwGaibuConfig.cmake
  INSTALL_DESTINATION ${JWWGAIBU_CMAKE_DIR})
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/JwwGaibuConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  DESTINATION ${JWWGAIBU_CMAKE_DIR}
  COMPONENT JwwGaibu)
