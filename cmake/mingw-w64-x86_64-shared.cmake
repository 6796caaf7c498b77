# The window's cross build for 64-bit Windows: the batch command's toolchain,
# but linked against the compiler's runtime DLLs (libstdc++-6, libgcc_s_seh-1,
# libwinpthread-1), which the Qt DLLs load anyway and which ship beside the
# programs.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
