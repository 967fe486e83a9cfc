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
