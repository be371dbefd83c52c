# Tests: Google Test executables registered with CTest.
# Windows tests run under Wine in the build folder's own prefix; the fixture
# "wine" starts that prefix's server before them and stops it after them.
include(CTest)

if(TESSARILO_WINDOWS)
  set(TESSARILO_WINE_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
  set(TESSARILO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSARILO_WINE_SCRIPT} ${TESSARILO_WINEPREFIX} run)

  add_test(NAME wine.start COMMAND ${TESSARILO_WINE_SCRIPT} ${TESSARILO_WINEPREFIX} start)
  add_test(NAME wine.stop COMMAND ${TESSARILO_WINE_SCRIPT} ${TESSARILO_WINEPREFIX} stop)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# Cases per shard. A test program runs as a few shards, each one process
# running its share of the cases (Google Test's sharding variables): starting
# a process per case cost more than most cases, above all a Wine process.
set(TESSARILO_CASES_PER_SHARD 40 CACHE STRING "Test cases a shard of a test program runs, about")

# Counts the test cases written in the given sources (a parameterised test
# counts once: the count only sizes the shards).
function(tessarilo_count_cases out)
  set(_count 0)
  foreach(_source IN LISTS ARGN)
    get_filename_component(_path ${_source} ABSOLUTE)
    if(_path MATCHES "\\.(cpp|cc)$" AND EXISTS ${_path})
      file(STRINGS ${_path} _cases REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
      list(LENGTH _cases _n)
      math(EXPR _count "${_count} + ${_n}")
    endif()
  endforeach()
  set(${out} ${_count} PARENT_SCOPE)
endfunction()

# Test files compiled together, a few to a translation unit. Most of a test
# file's build is parsing the same headers (<windows.h>, Google Test, the
# library under test): a unit of 8 files parses them once instead of 8 times.
# The units include the files by their path below the source folder, so a
# unit's text is the same in every clone and the compiler cache serves
# another clone too. Files of one unit share a translation unit: names in
# their anonymous namespaces must not collide. 1 compiles each file alone.
set(TESSARILO_TEST_FILES_PER_UNIT 8 CACHE STRING "Test files compiled as one translation unit")

function(tessarilo_test_units target out)
  set(_units)
  set(_batch)
  set(_members)
  set(_index 0)
  set(_sources ${ARGN})
  list(LENGTH _sources _left)
  foreach(_source IN LISTS _sources)
    math(EXPR _left "${_left} - 1")
    get_filename_component(_path ${_source} ABSOLUTE)
    if(NOT _path MATCHES "\\.cpp$" OR TESSARILO_TEST_FILES_PER_UNIT LESS_EQUAL 1)
      list(APPEND _units ${_source})
    else()
      file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${_path})
      string(APPEND _batch "#include \"${_relative}\"\n")
      list(APPEND _members ${_path})
    endif()
    list(LENGTH _members _count)
    if(_count GREATER_EQUAL TESSARILO_TEST_FILES_PER_UNIT OR (_left EQUAL 0 AND _count GREATER 0))
      set(_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_units/unit${_index}.cpp)
      file(CONFIGURE OUTPUT ${_unit} CONTENT "// Test files compiled together.\n${_batch}" @ONLY)
      list(APPEND _units ${_unit})
      # Listed for editors, compiled through the unit.
      set_source_files_properties(${_members} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND _units ${_members})
      math(EXPR _index "${_index} + 1")
      set(_batch)
      set(_members)
    endif()
  endforeach()
  set(${out} ${_units} PARENT_SCOPE)
endfunction()

# tessarilo_add_gtest(target SOURCES ... [LIBS ...] [LOCKS ...])
# LOCKS names shared things the tests must not use in parallel with other tests
# holding the same lock: "desktop" (keyboard focus, injected input),
# "program" (a running tessarilo.exe and its single-instance mutex),
# "clipboard" (the system clipboard's contents).
# Registers the shards <target>.<i>of<n>; a failing shard's output names the
# failed cases.
function(tessarilo_add_gtest target)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LOCKS" ${ARGN})
  tessarilo_test_units(${target} _units ${T_SOURCES})
  add_executable(${target} ${_units})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main)

  tessarilo_count_cases(_cases ${T_SOURCES})
  math(EXPR _shards "(${_cases} + ${TESSARILO_CASES_PER_SHARD} - 1) / ${TESSARILO_CASES_PER_SHARD}")
  if(_shards LESS 1)
    set(_shards 1)
  endif()
  set(_properties TIMEOUT 900)
  if(TESSARILO_WINDOWS)
    list(APPEND _properties FIXTURES_REQUIRED wine)
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_index RANGE ${_last})
    math(EXPR _number "${_index} + 1")
    set(_name ${target}.${_number}of${_shards})
    # An executable target as the command runs under the cross-compiling emulator.
    add_test(NAME ${_name} COMMAND ${target})
    set_tests_properties(${_name} PROPERTIES ${_properties}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_index};TESSARILO_TEST_SHARD=1")
    if(T_LOCKS)
      set_tests_properties(${_name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
    endif()
  endforeach()
endfunction()

# tessarilo_add_screen_test(target)
# The target's cases that read what the screen shows (TESSARILO_SCREEN_F)
# run as <target>.screen on a private Xvfb screen, in a Wine prefix of
# their own that such runs share one at a time.
function(tessarilo_add_screen_test target)
  if(NOT TESSARILO_WINDOWS)
    return()
  endif()
  add_test(NAME ${target}.screen
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/screen-tests.sh ${CMAKE_BINARY_DIR}/wineprefix-screen $<TARGET_FILE:${target}>)
  set_tests_properties(${target}.screen PROPERTIES TIMEOUT 900 RESOURCE_LOCK screen)
endfunction()
