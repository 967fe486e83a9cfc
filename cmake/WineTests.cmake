# The end-to-end tests of the Windows program run natively, driving the cross-built m726.exe
# through Wine. They are skipped unless M726_WINDOWS_EXE_DIR names the folder that holds
# m726.exe and m726.bat (the cross build's folder, e.g. build-windows).
set(M726_WINDOWS_EXE_DIR "" CACHE PATH "Folder of the cross-built m726.exe and m726.bat (Wine tests)")
if(TARGET WineEndToEnd_test)
  target_compile_definitions(WineEndToEnd_test PRIVATE
    M726_WINDOWS_EXE_DIR="${M726_WINDOWS_EXE_DIR}"
    M726_WINE_PREFIX="${PROJECT_BINARY_DIR}/wine-prefix")
endif()

# The window test under Xvfb: the cross build makes its Windows helpers (a program whose drawing
# step fails, and a window inspector); the native build runs it with a Wine prefix of its own
# that has a real display driver, and keeps its screenshots in window-screenshots. Without the
# cross build's folder the test program holds no test.
if(WIN32)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/window ${PROJECT_BINARY_DIR}/tests-window)
endif()
if(TARGET WineWindow_test AND M726_WINDOWS_EXE_DIR)
  target_compile_definitions(WineWindow_test PRIVATE
    M726_WINDOWS_EXE_DIR="${M726_WINDOWS_EXE_DIR}"
    M726_WINE_PREFIX="${PROJECT_BINARY_DIR}/wine-window-prefix"
    M726_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/window-screenshots")
endif()

# The cross build's transforms that go wrong (crash, hang, write no answer), which the tests of
# m726host.exe run under Wine. m726host.exe and m726view.exe sit beside m726.exe for those tests.
if(WIN32)
  add_executable(m726misbehave ${PROJECT_SOURCE_DIR}/tests/kit/misbehave.cpp)
  target_link_libraries(m726misbehave PRIVATE jwwgaibu)
  set_target_properties(m726misbehave PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endif()
if(TARGET WineEndToEnd_test AND TARGET m726view)
  target_compile_definitions(WineEndToEnd_test PRIVATE M726_VIEW_EXE="$<TARGET_FILE:m726view>")
  add_dependencies(WineEndToEnd_test m726view)
endif()

# The host's hand-over of typed values to cmd under Wine, for the Wine runs of the drafters'
# examples (tests/wine/TypedValuesCmd.cpp).
if(TARGET WineEndToEnd_test)
  add_executable(m726typedcmd ${PROJECT_SOURCE_DIR}/tests/wine/TypedValuesCmd.cpp)
  target_link_libraries(m726typedcmd PRIVATE m726platform)
  target_compile_definitions(WineEndToEnd_test PRIVATE M726_TYPED_CMD="$<TARGET_FILE:m726typedcmd>")
  add_dependencies(WineEndToEnd_test m726typedcmd)
endif()
