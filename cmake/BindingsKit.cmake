# The kit's Python package and Pascal unit: python/ holds the package jwwgaibu with jwwgaibu.dll
# inside it, its pyproject.toml and its build backend, so that `pip install python` is all a
# Windows Python user does; pascal/ holds the unit JwwGaibu. Included by Package.cmake while it
# assembles the kit.
install(FILES ${PROJECT_SOURCE_DIR}/python/pyproject.toml DESTINATION python COMPONENT kit)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/python/build_backend ${PROJECT_SOURCE_DIR}/python/jwwgaibu
        DESTINATION python COMPONENT kit
        FILES_MATCHING PATTERN "*.py" PATTERN "py.typed" PATTERN "__pycache__" EXCLUDE)
install(TARGETS jwwgaibu-c RUNTIME DESTINATION python/jwwgaibu COMPONENT kit)
install(FILES ${PROJECT_SOURCE_DIR}/pascal/JwwGaibu.pas ${PROJECT_SOURCE_DIR}/pascal/JwwGaibuC.inc
              ${PROJECT_SOURCE_DIR}/pascal/JwwGaibuData.inc
        DESTINATION pascal COMPONENT kit)
