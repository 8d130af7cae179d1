# Sources are collected per folder so that adding a file needs no edit of a shared list.
# zarvolt_glob_sources(<out-var> <dir>...) collects .cpp files below the given folders.
function(zarvolt_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zarvolt_test(<name> SOURCES_DIR <dir> LIBS <libs>...) builds one GoogleTest binary from a folder.
function(zarvolt_test name)
  cmake_parse_arguments(ARG "" "SOURCES_DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*_test.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zarvolt_test_support GTest::gmock GTest::gtest_main zarvolt_build_flags)
  # One variable only: gtest_discover_tests splits a list value into separate properties, so the
  # SDL drivers, and the cache, data and pictures folders in the build that keep test runs out of
  # the user's own, are set by the test presets.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZARVOLT_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# zarvolt_library(<name> DIRS <dir>... [GLOB_TOP_ONLY]) builds a static library from the .cpp files
# below the folders (or only directly in them). A layer may still be empty while it grows.
function(zarvolt_library name)
  cmake_parse_arguments(ARG "GLOB_TOP_ONLY" "" "DIRS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_GLOB_TOP_ONLY)
      file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    else()
      file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    endif()
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE zarvolt_build_flags)
endfunction()

# zarvolt_runnable(<out-var> <target>) gives a path that runs the executable target on the build
# machine: the executable itself, or in a cross build a script beside it that starts it through the
# emulator. Shell test commands and programs that tests start as children use it, since neither
# goes through CTest's own emulator setting.
function(zarvolt_runnable out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  get_target_property(dir ${target} BINARY_DIR)
  set(script ${dir}/${target}-emulated)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  file(GENERATE OUTPUT ${script}
    CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} ${script} PARENT_SCOPE)
endfunction()

# zarvolt_module(<name> OUTPUT_NAME <file> SOURCES <src>... [LIBS <libs>...] [NO_INSTALL]
# [FOLDER <dir>]) builds one of our modules, <file>.so, which the program opens with
# platform::Module when a part first needs it: only its entry (ZARVOLT_MODULE_ENTRY) is visible. It
# lands where the program looks: the install's modules folder, and the same folder below the build
# folder in a build (a test's module goes to a FOLDER of its own, and is not installed).
function(zarvolt_module name)
  cmake_parse_arguments(ARG "NO_INSTALL" "OUTPUT_NAME;FOLDER" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${PROJECT_BINARY_DIR}/${ZARVOLT_INSTALL_MODULES_DIR})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ARG_FOLDER})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zarvolt_build_flags)
  # Every symbol a module uses is bound to a library it names, so a missing one fails the build
  # rather than the first start; the sanitizers' runtime lives in the program, which rules it out.
  if(NOT ZARVOLT_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,-z,defs)
  endif()
  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${ZARVOLT_INSTALL_MODULES_DIR})
  endif()
endfunction()
