# Installs JwwGaibu for transform writers, everything into the component JwwGaibu:
#   include/jwwgaibu/{exchange,common,platform,preview}/...   the headers, kept in their folders
#                                          so that #include "exchange/JwwGaibu.h" works as here
#   lib/libjwwgaibu.a, libjwwgaibu-myfunc.a, libjwwgaibu-platform.a, and the picture of a
#                         drawing (preview::DrawingToSvg) in libjwwgaibu-preview.a
#   lib/cmake/JwwGaibu/   find_package(JwwGaibu) with the target JwwGaibu::jwwgaibu, which
#                         carries its include folder, the other two archives and cxx_std_20,
#                         and JwwGaibu::preview, which links JwwGaibu::jwwgaibu
#   lib/pkgconfig/jwwgaibu.pc, jwwgaibu-preview.pc   compile and link lines outside CMake
# Everything sits under the project's own names, so a shared prefix holds no generic
# include/common or libmyfunc.a of ours.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(JWWGAIBU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/JwwGaibu)
set(JWWGAIBU_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/jwwgaibu)

set_target_properties(myfunc PROPERTIES OUTPUT_NAME jwwgaibu-myfunc)
set_target_properties(m726platform PROPERTIES OUTPUT_NAME jwwgaibu-platform)

# cmake --install on a tree that was configured but never built: build the four archives
# first instead of failing on a missing file (the README's steps build before installing).
install(CODE "
  foreach(archive \"$<TARGET_FILE:jwwgaibu>\" \"$<TARGET_FILE:myfunc>\" \"$<TARGET_FILE:m726platform>\"
                  \"$<TARGET_FILE:m726preview>\" \"$<TARGET_FILE:jwwgaibu-c>\")
    if(NOT EXISTS \"\${archive}\")
      message(STATUS \"JwwGaibu is not built yet: building it before installing\")
      execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\"
                              --target jwwgaibu myfunc m726platform m726preview jwwgaibu-c
                              --config \"\${CMAKE_INSTALL_CONFIG_NAME}\"
                      RESULT_VARIABLE built)
      if(NOT built EQUAL 0)
        message(FATAL_ERROR \"building JwwGaibu failed; run cmake --build ${PROJECT_BINARY_DIR}\")
      endif()
      break()
    endif()
  endforeach()"
  COMPONENT JwwGaibu)

install(TARGETS jwwgaibu myfunc m726platform m726preview
  EXPORT JwwGaibuTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT JwwGaibu
  INCLUDES DESTINATION ${JWWGAIBU_INCLUDE_DIR})

# The drawing state and what is written beside it for transform writers: kind codes, views of
# the lists, the walk in drawing order, the geometry of the records, the keys of the exchange
# file, the version.
install(FILES
  ${PROJECT_SOURCE_DIR}/exchange/JwwGaibu.h
  ${PROJECT_SOURCE_DIR}/exchange/EntKind.h
  ${PROJECT_SOURCE_DIR}/exchange/EntViews.h
  ${PROJECT_SOURCE_DIR}/exchange/EntWalk.h
  ${PROJECT_SOURCE_DIR}/exchange/AppendCopy.h
  ${PROJECT_SOURCE_DIR}/exchange/Geometry.h
  ${PROJECT_SOURCE_DIR}/exchange/ExchangeKeys.h
  ${PROJECT_SOURCE_DIR}/exchange/WriteBack.h
  ${PROJECT_SOURCE_DIR}/exchange/ExchangeFilePath.h
  ${PROJECT_BINARY_DIR}/generated/exchange/JwwGaibuVersion.h
  DESTINATION ${JWWGAIBU_INCLUDE_DIR}/exchange
  COMPONENT JwwGaibu)
# The picture of a drawing: its one public header (the rest of preview/ is its own business).
install(FILES ${PROJECT_SOURCE_DIR}/preview/SvgPicture.h
  DESTINATION ${JWWGAIBU_INCLUDE_DIR}/preview
  COMPONENT JwwGaibu)
install(FILES ${PROJECT_SOURCE_DIR}/common/MyFunc.h
  DESTINATION ${JWWGAIBU_INCLUDE_DIR}/common
  COMPONENT JwwGaibu)
# The platform's public face for a transform: its command line and own file name, the Escape
# key, text encodings and text files. The window stand-in stays private to the application.
install(FILES
  ${PROJECT_SOURCE_DIR}/platform/Encoding.h
  ${PROJECT_SOURCE_DIR}/platform/System.h
  ${PROJECT_SOURCE_DIR}/platform/TextFile.h
  DESTINATION ${JWWGAIBU_INCLUDE_DIR}/platform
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

# pkg-config: the prefix is found from the .pc file's own place, so the prefix can move. The
# archives are static: the link line names them in the order they need each other, and the
# Windows system libraries that the platform archive uses.
set(JWWGAIBU_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH JWWGAIBU_PC_TO_PREFIX /root/${JWWGAIBU_PC_DIR} /root)
string(REGEX REPLACE "/$" "" JWWGAIBU_PC_TO_PREFIX "${JWWGAIBU_PC_TO_PREFIX}")
set(JWWGAIBU_PC_SYSTEM_LIBS "")
if(WIN32)
  set(JWWGAIBU_PC_SYSTEM_LIBS " -luser32 -lgdi32 -lcomctl32")
endif()
# MinGW: a transform links its compiler's runtime (libgcc, libstdc++, winpthread) statically,
# so that it runs where it is copied, beside the host's batch file, with no DLL of the
# compiler next to it. The package's users get this from the link options of the target and
# from the .pc file, as the programs of this project get it from their toolchain.
if(MINGW)
  string(APPEND JWWGAIBU_PC_SYSTEM_LIBS " -static")
  target_link_options(jwwgaibu INTERFACE "$<INSTALL_INTERFACE:-static>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/jwwgaibu.pc.in ${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu.pc
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/jwwgaibu-preview.pc.in
               ${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu-preview.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu.pc ${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu-preview.pc
  DESTINATION ${JWWGAIBU_PC_DIR}
  COMPONENT JwwGaibu)
