#!/usr/bin/env python3
# Writes the cursor the X server shows now into the file named by the first
# argument (standard output without one), as "WIDTH HEIGHT XHOT YHOT":
# what a screen test under Wine cannot ask the system for (GetCursorInfo
# tells Wine's own record, not what its X driver defined).
import ctypes
import os
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_cursor: no X display")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("x_cursor: no cursor image")
    c = image.contents
    line = "%d %d %d %d\n" % (c.width, c.height, c.xhot, c.yhot)
    if len(sys.argv) > 1:
        # Whole or not at all: the reader waits for the name to appear.
        with open(sys.argv[1] + ".part", "w") as answer:
            answer.write(line)
        os.replace(sys.argv[1] + ".part", sys.argv[1])
    else:
        sys.stdout.write(line)
    x11.XFree(image)
    x11.XCloseDisplay(display)


main()
