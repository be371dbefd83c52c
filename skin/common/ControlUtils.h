#pragma once
// Small control utilities of the skinning library.
#include <windows.h>

#include <cstdint>
#include <string>

#include "classlib/controls/Forms.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/WinControl.h"

namespace skin {

// Tells the control's parent form that a child was created or shown
// (code 25); nothing while designing or loading, or without a parent form.
void NotifyParentForm(classlib::TWinControl* control);
// False for no control, a windowed one without a window, one being
// created, read, loaded or destroyed, and one without a parent.
bool ControlIsReady(const classlib::TControl* control);
// The component is on its way out (its destructor has begun).
inline bool Destroying(const classlib::TComponent* component) {
  return component->ComponentState().Contains(classlib::csDestroying);
}

// The cursor's screen position.
void acGetCursorPos(classlib::TPoint& p);
// The first form on the owner chain, starting with the component itself.
classlib::TCustomForm* GetOwnerForm(classlib::TComponent* component);
// The owner chain's first container of the library's own kind; this
// program has none, so always null.
classlib::TComponent* GetOwnerContainer(classlib::TComponent* component);
// The one-byte style of a container control, kept in `style`: a changed
// value is stored and the control's window is made anew. (Window adapters
// force a new window by setting 0 and then the old value back.)
void SetContainerStyleByte(classlib::TWinControl& control, std::uint8_t& style, std::uint8_t value);
// DrawText flags for the alignment, turned for right-to-left controls,
// with vertical centring and tab expansion.
UINT GetStringFlags(const classlib::TControl* control, classlib::TAlignment alignment);
// The client rectangle in window coordinates.
RECT GetClientRectInWindow(HWND wnd);
// The heights (top, bottom) or widths (left, right) of the visible children
// aligned so; graphic children only with WithGraphic; 0 for other aligns.
int SumAlignedChildren(const classlib::TWinControl* parent, classlib::TAlign align, bool withGraphic);
// A menu of this thread is open: its modal loop runs.
bool MenuInProgress();
// The topmost ancestor by GetParent; the window itself without one.
HWND GetTopParentWnd(HWND wnd);
bool acDirExists(const std::wstring& name);

// The component is being read from a form description or loaded.
inline bool IsLoading(const classlib::TComponent* component) {
  return component->ComponentState().Contains(classlib::csLoading) ||
         component->ComponentState().Contains(classlib::csReading);
}

// The library's labels derive from the class library's TLabel but keep
// their own colours through skin changes: only the class library's labels
// are recoloured. The first label of the library made names its family.
void SetLibraryLabelTest(bool (*test)(const classlib::TControl* control));
// The control as a class library label that is none of the library's; null otherwise.
classlib::TLabel* PlainLabel(classlib::TControl* control);

// Set while an animation or a skin change runs: controls skip repainting
// and end-of-update notices are not sent.
bool AnimationRunning();
void SetAnimationRunning(bool value);

}  // namespace skin
