# A compiler cache for every configuration, when ccache is installed (the
# setup script installs it). The cache lives in the user's cache folder and
# its paths are taken relative to the source root, so another clone of the
# same sources on this machine (CI after a developer's build) reuses it.
find_program(TESSARILO_CCACHE ccache)
if(TESSARILO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      # The build folder's absolute path would otherwise enter every key
      # of an object with debug information.
      CCACHE_NOHASHDIR=1
      # Precompiled headers: their defines and fresh time stamps may differ
      # from run to run without changing the object.
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${TESSARILO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
