# Warnings and sanitizers apply to our own targets only, through this interface library.
add_library(zarvolt_build_flags INTERFACE)
target_compile_options(zarvolt_build_flags INTERFACE -Wall -Wextra)
# Source and build paths are written relative to the checkout (assert messages, debug info), so the
# program carries no path of the machine that built it.
target_compile_options(zarvolt_build_flags INTERFACE
  -ffile-prefix-map=${PROJECT_BINARY_DIR}/=
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(ZARVOLT_WERROR)
  target_compile_options(zarvolt_build_flags INTERFACE -Werror)
endif()

if(ZARVOLT_SANITIZE)
  set(zarvolt_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(zarvolt_build_flags INTERFACE ${zarvolt_sanitizers})
  target_link_options(zarvolt_build_flags INTERFACE ${zarvolt_sanitizers})
endif()

if(ZARVOLT_FUZZ)
  # Coverage instrumentation for everything the fuzz targets link; the targets add -fsanitize=fuzzer.
  target_compile_options(zarvolt_build_flags INTERFACE -fsanitize=fuzzer-no-link)
  # clang 14 cannot emit UBSan's function-type prologue next to coverage counters in coroutine
  # frames ("Cannot represent a difference across sections"); the rest of UBSan stays on.
  if(ZARVOLT_SANITIZE)
    target_compile_options(zarvolt_build_flags INTERFACE -fno-sanitize=function)
  endif()
endif()
