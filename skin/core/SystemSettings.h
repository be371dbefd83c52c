#pragma once
// System settings the skinning library reads or changes.
#include <windows.h>

#include <functional>

namespace skin {

// lfHeight of the system's caption font; 0 when the system does not answer.
int GetCaptionFontHeight();
// A new font handle (the caller deletes it) for the system's caption font;
// null when the system does not answer.
HFONT CreateCaptionFont();

// The system's minimize and restore animation switch. Setting it does not
// write the user's profile.
bool GetMinMaxAnimation();
void SetMinMaxAnimation(bool on);

// Windows XP (5.1) or later.
bool IsWinXPUp();
// The same for a version number.
bool IsXPOrLater(unsigned major, unsigned minor);
// The system's major version: 5 for XP, 6 for Vista to 8.1, 10 after.
int WindowsMajorVersion();
// Replaces the version question (empty: the system's answer), so that the
// branches for other versions can be reached; returns the one before.
std::function<int()> SetWindowsVersionQuery(std::function<int()> query);

// The width of a horizontal scroll-bar arrow (SM_CXHSCROLL).
int ScrollArrowSize();
// The arrow width for the metric the system gives: 16 when it gives none.
int ArrowSizeOf(int metric);

}  // namespace skin
