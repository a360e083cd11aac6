# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant,
# which has std::thread). Used for Qt, GoogleTest, Google Benchmark and Vindulo alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix)
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix)

# GCC keeps 16-byte stack alignment on Windows only for its own frames, yet emits aligned
# vector moves for stack variables (GCC bug 54412): every vector move to memory is
# assembled as an unaligned one, which costs nothing on current processors.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

# Libraries and headers come from the MinGW root and the roots given on the command line
# (CMAKE_FIND_ROOT_PATH: the prefix of the Windows Qt); programs that run during the
# build are the machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
