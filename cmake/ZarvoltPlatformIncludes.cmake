# Part of every build: app/ and engine/ include no platform header (CheckPlatformIncludes.cmake
# says which). The check runs again whenever one of their files changes, before either library
# is compiled.
file(GLOB_RECURSE zarvolt_layer_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp)
set(zarvolt_platform_includes_stamp ${CMAKE_BINARY_DIR}/platform-includes.checked)
add_custom_command(OUTPUT ${zarvolt_platform_includes_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${zarvolt_platform_includes_stamp}
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckPlatformIncludes.cmake
  DEPENDS ${zarvolt_layer_files} ${PROJECT_SOURCE_DIR}/cmake/CheckPlatformIncludes.cmake
  COMMENT "Checking that app/ and engine/ include no platform header"
  VERBATIM)
add_custom_target(zarvolt_platform_includes ALL DEPENDS ${zarvolt_platform_includes_stamp})
add_dependencies(zarvolt_engine zarvolt_platform_includes)
add_dependencies(zarvolt_app zarvolt_platform_includes)
