# Cross-building for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix). The
# posix-threads variant is the one with std::thread; its long double is the x87 80-bit format,
# which the calculation's extended arithmetic needs. The programs link the compiler's run-time
# libraries statically, so they start on Windows or under Wine without any DLLs beside them.
# Under Wine (wine64, found on PATH or in Debian's /usr/lib/wine) CTest and the GoogleTest
# discovery run the test programs, in a Wine prefix of the build's own (or the one
# SLIVRA_WINE_PREFIX names) and without Wine's diagnostics. scripts/test-windows sets that
# prefix up before the build and keeps one Wine server for its whole run; run by hand, Wine
# creates the prefix on first use (some seconds).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SLIVRA_MINGW_TRIPLET x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${SLIVRA_MINGW_TRIPLET}-gcc-posix ${SLIVRA_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${SLIVRA_MINGW_TRIPLET}-g++-posix ${SLIVRA_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${SLIVRA_MINGW_TRIPLET}-windres)

# The MinGW-w64 libraries, and the folders CMAKE_PREFIX_PATH names, which hold libraries built
# for Windows too (the Qt of scripts/build-qt-windows).
set(CMAKE_FIND_ROOT_PATH /usr/${SLIVRA_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# No interprocedural register allocation: with it GCC keeps values in registers across a call
# to a template function (one of the standard library's, say) that the callee it compiled
# leaves alone, but the linker keeps only one of the copies that several libraries compiled,
# and the copy it keeps may use them. Qt's random numbers (behind every temporary file) broke
# so, through the copy of a Mersenne twister that another library had compiled.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")

if(CMAKE_HOST_UNIX)
    find_program(SLIVRA_WINE NAMES wine64 wine PATHS /usr/lib/wine)
    if(NOT SLIVRA_WINE_PREFIX)
        set(SLIVRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    endif()
    if(SLIVRA_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR
            env WINEPREFIX=${SLIVRA_WINE_PREFIX} WINEDEBUG=-all ${SLIVRA_WINE})
    endif()
endif()
