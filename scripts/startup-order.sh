#!/usr/bin/env bash
# Writes app/StartupCode.ld, the list of the functions tessarilo.exe calls
# while it starts, in the order of their first calls, and app/StartupData.ld,
# the objects whose read-only data that code reads (cmake/StartupCodeOrder.cmake
# links both at the front of their sections). Builds a traced program into
# build/startup-trace, starts it under Wine, lets it wait for input for a few
# seconds, ends it, and names the recorded addresses from its symbols.
#
#   scripts/startup-order.sh [SECONDS]   (default 8)
#
# Run again after start-up changes much; a stale list only costs memory.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-8}
build=$here/build/startup-trace
cmake --preset windows -B "$build" -DTESSARILO_TRACE_STARTUP=ON >/dev/null
cmake --build "$build" --target tessarilo
# The tests' prefix and keeper run it.
cmake --build --preset windows --target wine_keeper

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/tessarilo.exe" "$work/"
prefix=$here/build/windows/wineprefix
"$here/scripts/wine.sh" "$prefix" start
export TESSARILO_TRACE_FILE="Z:${work//\//\\}\\trace.txt"
"$here/scripts/wine.sh" "$prefix" run "$work/tessarilo.exe" &
sleep "$seconds"
"$here/scripts/wine.sh" "$prefix" stop
wait || true

# The recorded addresses named by the traced program's symbols, kept when
# the normal program (build/windows) has the function as a section of its own.
[ -f "$here/build/windows/bin/tessarilo.exe.debug" ] || cmake --build --preset windows --target tessarilo
x86_64-w64-mingw32-nm --defined-only "$build/bin/tessarilo.exe.debug" >"$work/symbols.txt"
x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$build/bin/tessarilo.exe" >"$work/code.txt"
x86_64-w64-mingw32-nm --defined-only "$here/build/windows/bin/tessarilo.exe.debug" >"$work/known.txt"
# The runtime's and the system's import libraries keep one .text per object,
# and so do the codec libraries the program links (zlib, libdeflate, libjpeg).
deps=${XDG_CACHE_HOME:-$HOME/.cache}/tessarilo
for library in libstdc++.a libmingwex.a libmingw32.a libgcc.a libgcc_eh.a libpthread.a \
  libkernel32.a libuser32.a libgdi32.a libmsimg32.a libuxtheme.a libmsvcrt.a libz.a \
  "$deps/libdeflate-mingw64/lib/libdeflate.a" "$deps/libjpeg-turbo-mingw64/lib/libjpeg.a"; do
  path=$library
  [ -f "$path" ] || path=$(x86_64-w64-mingw32-g++-posix -print-file-name=$library)
  [ -f "$path" ] && x86_64-w64-mingw32-nm -A --defined-only "$path" 2>/dev/null
done >"$work/runtime.txt"
python3 "$here/tools/startup_trace/order_sections.py" "$work/symbols.txt" "$work/code.txt" \
  "$work/trace.txt" "$work/known.txt" "$here/app/StartupCode.ld" "$work/runtime.txt"
# The objects of that code, from the normal program linked in the new order.
cmake --build --preset windows --target tessarilo
python3 "$here/tools/startup_trace/order_data.py" "$here/build/windows/app/tessarilo.map" \
  "$here/app/StartupCode.ld" "$here/app/StartupData.ld"
