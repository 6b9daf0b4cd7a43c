# Shared by the MinGW-w64 toolchain files: Debian's cross compilers for the
# triplet in DELENIE_MINGW_TRIPLET, in their win32 flavour: the C++ runtime's
# threads are Windows' own, so no POSIX thread layer is linked in (with it
# came imports such as SuspendThread and SetSystemTime that the program never
# calls). Everything is linked statically so that the program is one .exe
# with no DLL beside it, and Wine runs what is built.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${DELENIE_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${DELENIE_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${DELENIE_MINGW_TRIPLET}-windres)

# Headers, libraries and CMake packages come from the MinGW sysroot only;
# programs such as wixl and wine from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DELENIE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++ and libgcc linked in: a copied .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run the built programs under Wine; the Debian wine command starts
# 32- and 64-bit programs alike.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
