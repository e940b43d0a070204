# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model),
# against the Qt, GMP, Nettle, ICU and GoogleTest that
# scripts/build-windows-toolchain.sh builds from Debian's sources. The DLLs a
# program needs are copied beside it (cmake/QuellmarWindowsPackage.cmake); tests
# run under Wine through scripts/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT QUELLMAR_WINDOWS_PREFIX)
  if(DEFINED ENV{QUELLMAR_WINDOWS_PREFIX})
    set(QUELLMAR_WINDOWS_PREFIX "$ENV{QUELLMAR_WINDOWS_PREFIX}")
  else()
    execute_process(
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-windows-toolchain.sh --where
      OUTPUT_VARIABLE QUELLMAR_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
if(NOT EXISTS "${QUELLMAR_WINDOWS_PREFIX}/.complete")
  message(FATAL_ERROR "The Windows libraries are not built yet: run "
    "bash scripts/build-windows-toolchain.sh (once; it keeps them in ${QUELLMAR_WINDOWS_PREFIX})")
endif()
set(QUELLMAR_WINDOWS_PREFIX "${QUELLMAR_WINDOWS_PREFIX}" CACHE PATH "The Windows libraries")
# try_compile projects get the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELLMAR_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${QUELLMAR_WINDOWS_PREFIX}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH "${QUELLMAR_WINDOWS_PREFIX}")
# Qt's tools (moc, rcc, uic) are the host's, of the same release.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} "${QUELLMAR_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
