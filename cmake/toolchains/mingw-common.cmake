# Shared by the MinGW-w64 toolchain files: Debian's cross compilers for the
# triplet in DELENIE_MINGW_TRIPLET, in their posix flavour (std::thread and
# std::mutex through winpthreads), everything linked statically so that the
# program is one .exe with no DLL beside it, and Wine to run what is built.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${DELENIE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DELENIE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DELENIE_MINGW_TRIPLET}-windres)

# Headers, libraries and CMake packages come from the MinGW sysroot only;
# programs such as wixl and wine from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DELENIE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread linked in: a copied .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run the built programs under Wine; the Debian wine command starts
# 32- and 64-bit programs alike.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
