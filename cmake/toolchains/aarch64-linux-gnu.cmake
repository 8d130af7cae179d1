# Cross-compiles for 64-bit ARM Linux with Debian's aarch64 cross compiler, against the arm64
# libraries installed beside the host's (multiarch: /usr/lib/aarch64-linux-gnu). Binaries run on
# the build machine through qemu's user-mode emulator, which CTest puts before every test command.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 loader and libraries sit in the host's own root, so qemu needs no sysroot of its own.
find_program(ZARVOLT_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARVOLT_QEMU_AARCH64})

# With the library architecture set, libraries and package files are looked for in the arm64
# folders (lib/aarch64-linux-gnu) and never in the host's; headers shared by both stay in /usr/include.
# pkg-config reads the arm64 .pc files, never the host's, and ours for the GStreamer libraries
# whose -dev package is the host's only (aarch64-pkgconfig/ says why).
set(ENV{PKG_CONFIG_LIBDIR}
  "${CMAKE_CURRENT_LIST_DIR}/aarch64-pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
