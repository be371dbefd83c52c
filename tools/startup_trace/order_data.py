"""Writes app/StartupData.ld: the read-only data of the objects whose code
tessarilo.exe runs while it starts, placed at the front of its read-only data
(see cmake/StartupCodeOrder.cmake).

    order_data.py MAP CODE_LIST OUT

MAP: the linker's map of tessarilo.exe linked with CODE_LIST (app/StartupCode.ld);
OUT: the list. An object's own constants (string literals, tables) lie in one
.rdata section, which no list can split; the virtual tables, type information
and address slots the linker keeps one of per name lie in sections of their
own and are taken from the same objects.
"""
import fnmatch
import re
import sys

map_file, code_list, out_file = sys.argv[1:4]

placed_code = set()  # ".text$name"
placed_objects = []  # globs of whole objects placed: "*archive:member", "*file"
for line in open(code_list):
    if match := re.match(r"^\s*\*\((\.text\S*)\)\s*$", line):
        placed_code.add(match.group(1))
    elif match := re.match(r"^\s*(\*[^(\s]+)\(\.text[^)]*\)\s*$", line):
        placed_objects.append(match.group(1))

# Input sections in the map: " NAME ADDRESS SIZE FILE", or the name alone on
# a line when it is long and the rest on the next.
one_line = re.compile(r"^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
name_only = re.compile(r"^ (\.\S+)$")
rest = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
sections = []
lines = open(map_file).read().split("\n")
i = 0
while i < len(lines):
    match = one_line.match(lines[i])
    if match:
        sections.append((int(match.group(2), 16), match.group(1), int(match.group(3), 16), match.group(4)))
    elif (match := name_only.match(lines[i])) and i + 1 < len(lines) and (more := rest.match(lines[i + 1])):
        sections.append((int(more.group(1), 16), match.group(1), int(more.group(2), 16), more.group(3)))
        i += 1
    i += 1


def pattern(origin):
    """The linker script's name of an object: archive:member, or the file."""
    member = re.match(r"^(.*)\((.*)\)$", origin)
    if member:
        return f"*{member.group(1).rsplit('/', 1)[-1]}:{member.group(2)}"
    return f"*{origin.rsplit('/', 1)[-1]}"


# The objects of the start-up code that have read-only data, in the order
# the code was placed.
with_data = {pattern(origin) for address, name, size, origin in sections if name.startswith(".rdata") and size}
objects = []
for address, name, size, origin in sorted(sections):
    if size and (name in placed_code or (name.startswith(".text") and any(fnmatch.fnmatchcase(origin.replace("(", ":").rstrip(")"), glob) for glob in placed_objects))):
        if pattern(origin) in with_data and pattern(origin) not in objects:
            objects.append(pattern(origin))

# The objects' other constants of their own name (not the compiler's
# identification strings), where small: a large table is read in part, if
# at all.
named = {}
for address, name, size, origin in sorted(sections):
    if name.startswith(".rdata$") and not name.startswith((".rdata$_ZT", ".rdata$.refptr", ".rdata$zzz")) and size <= 4096:
        named.setdefault(pattern(origin), []).append(name)

# An object whose constants are mostly a large table (read in part) comes
# after the rest, so that the table does not part what start-up reads.
rdata_size = {}
for address, name, size, origin in sections:
    if name == ".rdata":
        rdata_size[pattern(origin)] = rdata_size.get(pattern(origin), 0) + size
objects.sort(key=lambda o: rdata_size.get(o, 0) > 16384)

with open(out_file, "w") as out:
    out.write("/* Read-only data of the objects tessarilo.exe runs while it starts, in\n"
              "   the order of their code; written by scripts/startup-order.sh. */\n")
    out.writelines(f"    {o}(.rdata)\n" for o in objects)
    out.writelines(f"    {o}(.rdata$_ZTV* .rdata$_ZTI* .rdata$_ZTS* .rdata$.refptr*)\n" for o in objects)
    out.writelines(f"    {o}({' '.join(named[o])})\n" for o in objects if o in named)
    # Address slots of imported data, and the type information of the
    # built-in types, which the runtime keeps in objects of its own.
    out.write("    *(.rdata$.refptr.*)\n    *libstdc++.a:fundamental_type_info.o(.rdata$*)\n")
print(f"{out_file}: {len(objects)} objects")
