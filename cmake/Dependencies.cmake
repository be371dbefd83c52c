# zlib, libdeflate, ISA-L, libjpeg and Google Test for the configuration being built.
#   Windows: Debian's mingw zlib, libjpeg-turbo, libdeflate and ISA-L cross-built by scripts/setup.sh,
#            Google Test compiled here from Debian's googletest sources.
#   native:  the system's -dev packages.

if(TESSARILO_WINDOWS)
  # Link zlib into the exe: the program ships as one file, without zlib1.dll.
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

if(TESSARILO_WINDOWS)
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(_cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(_cache "$ENV{HOME}/.cache")
  endif()
  # A library the setup script cross-built into the user's cache: sets
  # <var>_INCLUDE_DIR and <var>_LIBRARY, or stops saying what to run.
  function(tessarilo_find_cross_built var what folder header)
    set(TESSARILO_${var}_PREFIX "${_cache}/tessarilo/${folder}" CACHE PATH
        "${what} cross-built for x86_64-w64-mingw32 (made by scripts/setup.sh)")
    set(prefix "${TESSARILO_${var}_PREFIX}")
    find_path(${var}_INCLUDE_DIR ${header} PATHS "${prefix}/include" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_library(${var}_LIBRARY NAMES ${ARGN} PATHS "${prefix}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${var}_INCLUDE_DIR OR NOT ${var}_LIBRARY)
      message(FATAL_ERROR "${what} for Windows not found in ${prefix}: run scripts/setup.sh")
    endif()
  endfunction()
  tessarilo_find_cross_built(JPEG libjpeg-turbo libjpeg-turbo-mingw64 jpeglib.h libjpeg.a jpeg)
  add_library(JPEG::JPEG STATIC IMPORTED)
  set_target_properties(JPEG::JPEG PROPERTIES
    IMPORTED_LOCATION "${JPEG_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${JPEG_INCLUDE_DIR}")
  tessarilo_find_cross_built(LIBDEFLATE libdeflate libdeflate-mingw64 libdeflate.h libdeflate.a)
  tessarilo_find_cross_built(ISAL ISA-L isa-l-mingw64 isa-l/igzip_lib.h libisal.a)

  set(_gtest_src /usr/src/googletest)
  if(NOT EXISTS ${_gtest_src}/CMakeLists.txt)
    message(FATAL_ERROR "Google Test sources not found in ${_gtest_src}: run scripts/setup.sh")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${_gtest_src} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(JPEG REQUIRED)
  find_package(GTest REQUIRED)
  find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h)
  find_library(LIBDEFLATE_LIBRARY NAMES deflate)
  if(NOT LIBDEFLATE_INCLUDE_DIR OR NOT LIBDEFLATE_LIBRARY)
    message(FATAL_ERROR "libdeflate not found: run scripts/setup.sh (libdeflate-dev)")
  endif()
  find_path(ISAL_INCLUDE_DIR isa-l/igzip_lib.h)
  find_library(ISAL_LIBRARY NAMES isal)
  if(NOT ISAL_INCLUDE_DIR OR NOT ISAL_LIBRARY)
    message(FATAL_ERROR "ISA-L not found: run scripts/setup.sh (libisal-dev)")
  endif()
endif()
add_library(Libdeflate::Libdeflate UNKNOWN IMPORTED)
set_target_properties(Libdeflate::Libdeflate PROPERTIES
  IMPORTED_LOCATION "${LIBDEFLATE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${LIBDEFLATE_INCLUDE_DIR}")
add_library(Isal::Isal UNKNOWN IMPORTED)
set_target_properties(Isal::Isal PROPERTIES
  IMPORTED_LOCATION "${ISAL_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${ISAL_INCLUDE_DIR}")
