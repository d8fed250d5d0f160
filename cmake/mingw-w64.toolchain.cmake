# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers, tests run
# under wine. The POSIX-thread drivers are named explicitly: Debian's plain
# x86_64-w64-mingw32-g++ is the win32-thread variant, which has no std::thread.
#
# TESSALINE_WINDOWS_SDK names the folder that holds the Windows build of Qt
# (qt6-mingw/), of hidapi (hidapi-mingw/), of libxlsxwriter (xlsxwriter-mingw/)
# and the header-only libraries (headers/); scripts/windows.sh prepares it
# from the Windows build kit and Debian's sources.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER /usr/bin/x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-ranlib CACHE FILEPATH "")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine CACHE FILEPATH "Runs the Windows test programs")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSALINE_WINDOWS_SDK)
if(NOT TESSALINE_WINDOWS_SDK)
  message(FATAL_ERROR "Set TESSALINE_WINDOWS_SDK to the folder scripts/windows-sdk prepared")
endif()

# Libraries and headers come from the MinGW sysroot and the SDK only, never
# from the build machine; programs (moc, rcc, uic) come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32
    ${TESSALINE_WINDOWS_SDK}/qt6-mingw ${TESSALINE_WINDOWS_SDK}/hidapi-mingw ${TESSALINE_WINDOWS_SDK}/xlsxwriter-mingw
    ${TESSALINE_WINDOWS_SDK}/headers)
set(CMAKE_PREFIX_PATH
    ${TESSALINE_WINDOWS_SDK}/qt6-mingw ${TESSALINE_WINDOWS_SDK}/hidapi-mingw ${TESSALINE_WINDOWS_SDK}/xlsxwriter-mingw
    ${TESSALINE_WINDOWS_SDK}/headers)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools of the same version, from the build machine.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
