# Fails when a file of app/ or engine/ includes a platform header: a backend's own header
# (platform/desktop/..., platform/fake/..., platform/android/...), or the headers of what the
# backends are built on (SQLite, GStreamer and GLib, the Android NDK and JNI, window systems,
# POSIX). Only platform/ may include them; app/ and engine/ see the interfaces in platform/*.h, so
# a new backend changes none of their files. The app sees engine types only, so SDL is the
# engine's alone.
#
#   cmake -DSOURCE_DIR=<checked folder> [-DSTAMP=<file written when all is well>] -P <this file>

set(everywhere
  "^platform/[^/]+/"
  "^sqlite3"
  "^gst/" "^glib" "^gio/"
  "^jni\\.h$" "^android/" "^camera/Ndk" "^media/Ndk"
  "^X11/" "^wayland-" "^windows\\.h$"
  "^unistd\\.h$" "^sys/" "^pthread\\.h$" "^dlfcn\\.h$" "^fcntl\\.h$" "^spawn\\.h$")
set(app_only "^SDL")

set(problems "")
function(check_includes file forbidden who)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    foreach(pattern IN LISTS forbidden)
      if(header MATCHES "${pattern}")
        string(APPEND problems "${file}: includes ${header}, which only ${who} may include\n")
        break()
      endif()
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

foreach(layer IN ITEMS app engine)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    check_includes(${file} "${everywhere}" "platform/")
    if(layer STREQUAL "app")
      check_includes(${file} "${app_only}" "the engine and platform/")
    endif()
  endforeach()
endforeach()

if(problems)
  # NOTICE prints the lines as they are; an error's text would be indented and wrapped.
  message(NOTICE "${problems}")
  message(FATAL_ERROR "app/ or engine/ includes platform headers (listed above)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
