# Windows builds: nearly every file parses <windows.h> (with the compiler's
# intrinsics headers it pulls in) and the standard library before a line of
# its own; test files also Google Test. A precompiled header parses them
# once, which saves about a third of a typical file's build.
# Portable code stays free of <windows.h> all the same: the native build,
# which has no such header, proves it.

# Every target made in `dir` and the folders below it.
function(tessarilo_targets_below dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_folder IN LISTS _folders)
    tessarilo_targets_below(${_folder} _below)
    list(APPEND _targets ${_below})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

function(tessarilo_precompile_common_headers)
  if(NOT TESSARILO_WINDOWS)
    return()
  endif()
  set(_common <windows.h> <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)
  list(TRANSFORM _common PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM _common APPEND ">")
  tessarilo_targets_below(${CMAKE_SOURCE_DIR} _targets)

  # Two headers built once each: one for code, one for tests (with Google
  # Test). Every target reuses one of them; a header per target would cost
  # more to build than it saves. All targets share the compile options, so
  # the compiler accepts the reused header.
  set(_empty ${CMAKE_BINARY_DIR}/precompiled_header_host.cpp)
  file(WRITE ${_empty} "")
  add_library(tessarilo_pch_code STATIC ${_empty})
  target_precompile_headers(tessarilo_pch_code PRIVATE ${_common})
  add_library(tessarilo_pch_tests STATIC ${_empty})
  target_link_libraries(tessarilo_pch_tests PRIVATE GTest::gmock)
  target_precompile_headers(tessarilo_pch_tests PRIVATE ${_common}
    "$<$<COMPILE_LANGUAGE:CXX>:<gmock/gmock.h>>" "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h>>")

  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    get_target_property(_folder ${_target} SOURCE_DIR)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR _folder MATCHES "^/usr/")
      continue()
    endif()
    get_target_property(_libraries ${_target} LINK_LIBRARIES)
    if(_libraries MATCHES "GTest::")
      target_precompile_headers(${_target} REUSE_FROM tessarilo_pch_tests)
    else()
      target_precompile_headers(${_target} REUSE_FROM tessarilo_pch_code)
    endif()
  endforeach()
endfunction()
