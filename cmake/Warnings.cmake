# Warnings on everywhere; sanitizers on in the native configuration.
add_compile_options(-Wall -Wextra)

if(TESSARILO_WINDOWS)
  # One self-contained exe: no mingw runtime DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # OEMRESOURCE: the system's own bitmaps (OBM_*) are named everywhere, as
  # <windows.h> comes first in every file.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX OEMRESOURCE _WIN32_WINNT=0x0601)
else()
  option(TESSARILO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
  # Every report stops the program: a fuzz run leaves a crash file and a test
  # fails, where a recovered report would only be printed. gcc leaves the
  # float-to-integer overflow check out of "undefined"; clang has it there.
  set(tessarilo_sanitizers address,undefined)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=float-cast-overflow)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
  check_cxx_source_compiles("int main() { return 0; }" TESSARILO_HAS_FLOAT_CAST_OVERFLOW_CHECK)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(TESSARILO_HAS_FLOAT_CAST_OVERFLOW_CHECK)
    string(APPEND tessarilo_sanitizers ,float-cast-overflow)
  endif()
  if(TESSARILO_FUZZ)
    # Libraries get coverage instrumentation; fuzz targets link the fuzzer.
    add_compile_options(-fsanitize=fuzzer-no-link,${tessarilo_sanitizers} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${tessarilo_sanitizers})
  elseif(TESSARILO_SANITIZE)
    add_compile_options(-fsanitize=${tessarilo_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${tessarilo_sanitizers})
  endif()
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Lookup tables (the bitmap library's blend tables) are computed at compile
  # time; clang's default evaluation step limit is too small for them.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fconstexpr-steps=33554432>)
endif()
