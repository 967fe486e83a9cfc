# The Windows program is a window program, not a console one (no console window opens when the
# host starts it), and carries its icon, manifest and version in its resources.
if(WIN32 AND TARGET m726)
  enable_language(RC)
  target_sources(m726 PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/m726.rc)
  # The resource compiler's dependency scan follows #include lines only, not the files that
  # the resources embed.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/win32/m726.rc PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/platform/win32/m726.manifest;${PROJECT_SOURCE_DIR}/platform/win32/icon/m726.ico")
  set_target_properties(m726 PROPERTIES WIN32_EXECUTABLE ON)
endif()
