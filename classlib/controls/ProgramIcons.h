#pragma once
// The program's own icons, small and large: the program file's first icon
// group, the one the shell shows for it. Forms and the application's window
// carry them as their window icons; the skinned title bars draw the small
// one. Made on first use; null when the file has none.
#include <windows.h>

#include "classlib/graphics/Icon.h"

namespace classlib {

TIcon* ProgramSmallIcon();
TIcon* ProgramLargeIcon();
// The large icon's handle for a window class, null when there is none.
HICON ProgramClassIcon();

// Gives a window its icons, big and small, as other programs ask for them
// (WM_GETICON): `own` when it holds one, else the program's.
void SetWindowIcons(HWND window, TIcon* own = nullptr);

}  // namespace classlib
