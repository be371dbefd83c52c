"""Turns a start-up trace of the traced tessarilo.exe into the linker list
app/StartupCode.ld (see cmake/StartupCodeOrder.cmake).

    order_sections.py SYMBOLS DISASSEMBLY TRACE KNOWN OUT [RUNTIME]

SYMBOLS: `nm --defined-only` of the traced program; DISASSEMBLY: `objdump -d`
of it; TRACE: the addresses TraceHook.c wrote, in the order of first calls;
KNOWN: `nm --defined-only` of the normal program, whose functions the list may
name (a function inlined everywhere there has no section to place); OUT: the
list. The runtime libraries are not traced: the functions of theirs that a
traced function calls directly (and those they call, down to eight levels) are
placed right after it. RUNTIME: `nm -A --defined-only` of the runtime
archives whose objects keep all their code in one .text section; a function
of theirs places its object's code.
"""
import bisect
import re
import sys

symbols_file, disassembly_file, trace_file, known_file, out_file = sys.argv[1:6]
runtime_file = sys.argv[6] if len(sys.argv) > 6 else None


def read_symbols(path):
    """Address -> the names given to it (functions and their sections)."""
    names = {}
    for line in open(path):
        fields = line.split()
        if len(fields) == 3 and fields[1] in "Tt":
            names.setdefault(int(fields[0], 16), []).append(fields[2])
    return names


names_at = read_symbols(symbols_file)
starts = sorted(names_at)
hook = next(a for a, names in names_at.items() if "__cyg_profile_func_enter" in names)


def function_at(address):
    i = bisect.bisect_right(starts, address) - 1
    return starts[i] if i >= 0 else None


# Direct calls and jumps between functions; a function that calls the hook is
# traced itself.
callees = {}
traced = set()
branch = re.compile(r"^\s*([0-9a-f]+):\s+(?:call|jmp)\s+0x([0-9a-f]+)\s*$")
for line in open(disassembly_file):
    match = branch.match(line)
    if not match:
        continue
    source = function_at(int(match.group(1), 16))
    target = int(match.group(2), 16)
    if target == hook:
        traced.add(source)
    elif target in names_at and target != source:
        callees.setdefault(source, []).append(target)

order = []
placed = set()


# Calls made only while an exception is thrown or the program fails.
failure_path = re.compile(
    r"^(?:_Unwind_|__cxa_(?:throw|rethrow|allocate_exception|free_exception|begin_catch|end_catch|"
    r"call_terminate|bad_)|_ZSt\d+__throw_|_ZSt9terminate|abort$|\.text\.unlikely\.)")


def place_runtime_callees(function, depth):
    if depth > 8:
        return
    for callee in callees.get(function, []):
        if callee in traced or callee in placed or any(failure_path.match(n) for n in names_at[callee]):
            continue
        placed.add(callee)
        order.append(callee)
        place_runtime_callees(callee, depth + 1)


for line in open(trace_file):
    address = int(line, 16)
    if address in placed:
        continue
    placed.add(address)
    order.append(address)
    place_runtime_callees(address, 1)

# The sections the normal program has. A constructor or destructor has two
# names at one address and its section takes one of them; a function the
# compiler cloned there (.isra.0, .constprop.0, .part.0) or not here takes
# the clone's name: all sections of the same function are taken.
known = set()
for names in read_symbols(known_file).values():
    known.update(name for name in names if name.startswith(".text"))
clone = re.compile(r"\.(?:isra|constprop|part|cold)\.\d+")
by_function = {}
for section in known:
    by_function.setdefault(clone.sub("", section), []).append(section)


def sections_of(names):
    found = []
    for name in names:
        if name.startswith((".text$", ".text.unlikely.", ".text.startup.")):
            candidates = [name]
        elif not name.startswith("."):
            candidates = [prefix + name for prefix in (".text$", ".text.unlikely.", ".text.startup.")]
        else:
            continue
        for candidate in candidates:
            for section in by_function.get(clone.sub("", candidate), []):
                if section not in found:
                    found.append(section)
    return found


# Function name -> "archive:member" of the runtime objects.
members = {}
if runtime_file:
    for line in open(runtime_file):
        fields = line.split()
        # Section symbols (".text") name no function: every object has one.
        if len(fields) == 3 and fields[1] in "Tt" and fields[0].count(":") >= 2 and not fields[2].startswith("."):
            archive, member = fields[0].split(":")[:2]
            members.setdefault(fields[2], f"*{archive.rsplit('/', 1)[-1]}:{member}(.text)")

# Code reached only through virtual calls, which neither the trace nor the
# direct calls see: the thunks that adjust `this` for a placed function's
# other bases, and the type information's searches behind a dynamic_cast.
thunk = re.compile(r"^\.text\$_ZT(?:h|v)(?:n?\d+_)+")
thunks_of = {}
for section in known:
    if thunk.match(section):
        thunks_of.setdefault(thunk.sub(".text$_Z", section), []).append(section)
type_info_search = re.compile(r"^\.text\$_ZNK10__cxxabiv1\d+__(?:si_|vmi_)?class_type_info\d+__do_")
companions = {".text$__dynamic_cast": sorted(s for s in known if type_info_search.match(s))}

# Runtime code that runs before the program's own or is reached through the
# import table, which neither the trace nor the direct calls see: the entry
# point and thread-local storage set-up, static guards and thread exit keys,
# the CPU feature probe, zlib's allocator (called through a pointer), the
# threads library the runtime's locks stand on, and the stubs that jump to
# imported functions.
RUNTIME_START = [
    "*crt2u.o(.text)",
    "*libmingw32.a:*(.text)",
    "*libmsvcrt.a:*(.text)",
    "*libgcc.a:cpuinfo.o(.text)",
    "*libmingwex.a:*ldexp.o(.text)",
    "*libz.a:zutil.o(.text)",
    "*libpthread.a:*(.text)",
    "*libstdc++.a:guard.o(.text .text$*)",
    "*libstdc++.a:atexit_thread.o(.text .text$*)",
    "*.a:*s[0-9][0-9][0-9][0-9][0-9].o(.text)",
]

listed = []
placed_sections = set()
for address in order:
    names = names_at[address]
    found = sections_of(names) or [members[name] for name in names if name in members][:1]
    for section in found:
        for placing in [section] + sorted(thunks_of.get(section, [])) + companions.get(section, []):
            if placing not in placed_sections:
                placed_sections.add(placing)
                listed.append(placing)
with open(out_file, "w") as out:
    out.write("/* Functions tessarilo.exe calls while it starts, in the order of their\n"
              "   first calls; written by scripts/startup-order.sh. The static\n"
              "   constructors all run first, with the C runtime's start-up (which\n"
              "   no trace sees) and the import stubs. */\n"
              "    *(.text.startup .text.startup.*)\n")
    out.writelines(f"    {section}\n" for section in RUNTIME_START)
    out.writelines(f"    {section}\n" if section.startswith("*") else f"    *({section})\n" for section in listed)
print(f"{out_file}: {len(listed)} functions")
