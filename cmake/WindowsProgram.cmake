# The Windows program is a window program, not a console one (no console window opens when the
# host starts it), and carries its icon and version in its resources.
if(WIN32 AND TARGET m726)
  enable_language(RC)
  target_sources(m726 PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/m726.rc)
  set_target_properties(m726 PROPERTIES WIN32_EXECUTABLE ON)
endif()
