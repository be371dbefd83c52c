# The code the program runs while it starts, gathered at the front of its
# code section. The loader maps the code from the file and Linux brings pages
# in by 64 KiB windows around each one touched, so start-up code scattered
# over the 3.5 MiB of code made nearly all of it resident; gathered, it fills
# a few windows and the rest stays on the disk until a command needs it.
#
# Every function is compiled into a section of its own (.text$<name>), and
# the program links with the linker's own script plus one list,
# app/StartupCode.ld, naming the sections in the order start-up first calls
# them. The list is made by scripts/startup-order.sh from a traced run; a
# function it does not name (new, renamed) only lands among the rest, so a
# stale list costs memory, never correctness.
#
# The read-only data is gathered the same way: app/StartupData.ld names the
# objects of that code (written by the same script from the program's link
# map, tessarilo.map beside its build files), whose constants, virtual
# tables and type information then lead the read-only data.
#
# TESSARILO_TRACE_STARTUP=ON builds that traced program instead: every
# function reports its first call (tools/startup_trace/TraceHook.c).
option(TESSARILO_TRACE_STARTUP "Build tessarilo.exe to record the functions it calls (scripts/startup-order.sh)" OFF)

if(TESSARILO_WINDOWS)
  if(TESSARILO_TRACE_STARTUP)
    # Appended to the preset's flags, as the flags are keyed in the cache.
    string(APPEND CMAKE_C_FLAGS_RELWITHDEBINFO " -finstrument-functions")
    string(APPEND CMAKE_CXX_FLAGS_RELWITHDEBINFO " -finstrument-functions")
  else()
    add_compile_options(-ffunction-sections)
  endif()
endif()

# tessarilo_order_startup_code(target order_list data_list): links `target`
# with the linker's default script, the code sections of `order_list` and
# the read-only data of `data_list` placed first, and writes its link map.
function(tessarilo_order_startup_code target order_list data_list)
  if(TESSARILO_TRACE_STARTUP)
    # An object of its own: every library calls it, and it is not traced.
    add_library(${target}_trace_hook OBJECT ${CMAKE_SOURCE_DIR}/tools/startup_trace/TraceHook.c)
    target_compile_options(${target}_trace_hook PRIVATE -fno-instrument-functions)
    set_target_properties(${target}_trace_hook PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_trace_hook>)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -Wl,--verbose -x c /dev/null -o /dev/null
    OUTPUT_VARIABLE _verbose ERROR_QUIET)
  # The default script is printed between two lines of '='.
  string(REGEX MATCH "\n=+\n(.*)\n=+" _found "${_verbose}")
  set(_script "${CMAKE_MATCH_1}")
  set(_anchor "    *(.text)\n")
  string(FIND "${_script}" "${_anchor}" _at)
  if(_at LESS 0)
    message(WARNING "The linker's default script has no '*(.text)' line: ${target} links without its start-up order")
    return()
  endif()
  string(REPLACE "${_anchor}" "    INCLUDE \"${order_list}\"\n${_anchor}" _script "${_script}")
  set(_data_anchor "  {\n    *(.rdata)\n")
  string(FIND "${_script}" "${_data_anchor}" _at)
  if(_at LESS 0)
    message(WARNING "The linker's default script has no '*(.rdata)' line: ${target} links without its start-up data order")
  else()
    string(REPLACE "${_data_anchor}" "  {\n    INCLUDE \"${data_list}\"\n    *(.rdata)\n" _script "${_script}")
  endif()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}.ld)
  file(WRITE ${_out}.new "${_script}\n")
  file(COPY_FILE ${_out}.new ${_out} ONLY_IF_DIFFERENT)
  file(REMOVE ${_out}.new)
  target_link_options(${target} PRIVATE -Wl,-T,${_out} -Wl,-Map,${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_out} ${order_list} ${data_list})
endfunction()
