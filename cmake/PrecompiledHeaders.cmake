# Windows builds: nearly every file parses <windows.h> (with the compiler's
# intrinsics headers it pulls in) and the standard library before a line of
# its own; test files also Google Test. A precompiled header parses them
# once, which saves about a tenth of a typical file's build when few files
# build at a time. Loading the header is mostly memory traffic, though, and
# many compilers loading it at once wait on memory: on 16 test files, 2 jobs
# took 44 s with it and 52 s without, 8 jobs 19 s with it and 15 s without.
# So by default the header is used only where the build has at most 4 cores
# (TESSARILO_PRECOMPILED_HEADERS: AUTO, ON or OFF).
# Without it the same headers are forced in ahead of every file, so what a
# file compiles never depends on the core count: a name <windows.h> takes as
# a macro (far, near, small, interface, ...) breaks every build alike.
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

set(TESSARILO_PRECOMPILED_HEADERS AUTO CACHE STRING
  "Precompiled headers in the Windows build: AUTO (with at most 4 cores), ON or OFF")

function(tessarilo_precompiled_headers_pay out)
  set(_use ${TESSARILO_PRECOMPILED_HEADERS})
  if(_use STREQUAL "AUTO")
    # The cores this process may use (a pinned build sees its own share).
    execute_process(COMMAND nproc OUTPUT_VARIABLE _cores OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE _failed)
    if(_failed OR NOT _cores MATCHES "^[0-9]+$")
      cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    if(_cores LESS_EQUAL 4)
      set(_use ON)
    else()
      set(_use OFF)
    endif()
  endif()
  set(${out} ${_use} PARENT_SCOPE)
endfunction()

function(tessarilo_precompile_common_headers)
  if(NOT TESSARILO_WINDOWS)
    return()
  endif()
  tessarilo_precompiled_headers_pay(_pay)
  message(STATUS "Precompiled headers: ${_pay}")
  set(_common windows.h algorithm array cstdint cstring functional map memory string vector)
  set(_tests_only gtest/gtest.h)
  tessarilo_targets_below(${CMAKE_SOURCE_DIR} _targets)

  if(_pay)
    # Two headers built once each: one for code, one for tests (with Google
    # Test). Every target reuses one of them; a header per target would cost
    # more to build than it saves. All targets share the compile options, so
    # the compiler accepts the reused header.
    tessarilo_header_list(_code_headers ${_common})
    tessarilo_header_list(_test_headers ${_common} ${_tests_only})
    set(_empty ${CMAKE_BINARY_DIR}/precompiled_header_host.cpp)
    file(WRITE ${_empty} "")
    add_library(tessarilo_pch_code STATIC ${_empty})
    target_precompile_headers(tessarilo_pch_code PRIVATE ${_code_headers})
    add_library(tessarilo_pch_tests STATIC ${_empty})
    target_link_libraries(tessarilo_pch_tests PRIVATE GTest::gtest)
    target_precompile_headers(tessarilo_pch_tests PRIVATE ${_test_headers})
  endif()

  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    get_target_property(_folder ${_target} SOURCE_DIR)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR _folder MATCHES "^/usr/"
       OR _target MATCHES "^tessarilo_pch_")
      continue()
    endif()
    get_target_property(_libraries ${_target} LINK_LIBRARIES)
    if(_libraries MATCHES "GTest::")
      set(_kind tests)
      set(_headers ${_common} ${_tests_only})
    else()
      set(_kind code)
      set(_headers ${_common})
    endif()
    if(_pay)
      target_precompile_headers(${_target} REUSE_FROM tessarilo_pch_${_kind})
    else()
      foreach(_header IN LISTS _headers)
        target_compile_options(${_target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${_header}>")
      endforeach()
    endif()
  endforeach()
endfunction()

# The headers as target_precompile_headers takes them: system headers, C++ only.
function(tessarilo_header_list out)
  set(_list ${ARGN})
  list(TRANSFORM _list PREPEND "$<$<COMPILE_LANGUAGE:CXX>:<")
  list(TRANSFORM _list APPEND ">>")
  set(${out} ${_list} PARENT_SCOPE)
endfunction()
