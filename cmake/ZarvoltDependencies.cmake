# Every dependency is a Debian -dev package; scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SQLite3 REQUIRED)
# SQLite from its static archive: one shared library fewer for the loader to map and bind at every
# start. The archive wants the maths library and zlib, which the shared one brought itself.
find_library(SQLITE3_ARCHIVE NAMES libsqlite3.a REQUIRED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${SQLITE3_ARCHIVE}
  INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;m")
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
# pugixml from its static archive: the text source's row walk calls it a few times a row, and each
# call into the shared library went through the PLT; the program also loads one library fewer.
set_property(TARGET pugixml::pugixml PROPERTY INTERFACE_LINK_LIBRARIES pugixml::static)
find_package(SDL2 REQUIRED)
# CMake's own FindBullet; Debian's BulletConfig.cmake is broken.
find_package(Bullet REQUIRED MODULE)

pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
# libdeflate's checksums, from its static archive: the program loads no shared library more for them.
find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
find_library(LIBDEFLATE_ARCHIVE NAMES libdeflate.a REQUIRED)
add_library(zarvolt_libdeflate INTERFACE)
target_include_directories(zarvolt_libdeflate SYSTEM INTERFACE ${LIBDEFLATE_INCLUDE_DIR})
target_link_libraries(zarvolt_libdeflate INTERFACE ${LIBDEFLATE_ARCHIVE})
pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0)

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIRS})
endif()

add_library(zarvolt_bullet INTERFACE)
target_include_directories(zarvolt_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(zarvolt_bullet INTERFACE ${BULLET_LIBRARIES})
