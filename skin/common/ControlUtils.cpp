/*
 * Small helpers shared by skinned controls: state and readiness checks, a process-wide animation
 * flag, label filtering through a settable test, owner-form lookup, DrawText flag building, and a
 * few window-geometry and menu queries. Two pieces of file-level state live here. One is the
 * animation flag behind AnimationRunning. The other is the optional label test installed by
 * SetLibraryLabelTest, which PlainLabel consults on every call. Everything else wraps the class
 * library or the Windows API without keeping state.
 */
#include "skin/common/ControlUtils.h"

#include "classlib/controls/Forms.h"
#include "classlib/core/FileUtils.h"
#include "skin/common/SkinCommandSend.h"

namespace skin {

using namespace classlib;

namespace {
// Shared by every caller of AnimationRunning; SetAnimationRunning is its only writer here.
bool animationRunning = false;
}

void NotifyParentForm(TWinControl* control) {
  if (!control) return;
  const TComponentState state = control->ComponentState();
  // Designer and streaming states are skipped, so the form hears of the child only once it is
  // live.
  if (state.Contains(csDesigning) || state.Contains(csLoading)) return;
  TCustomForm* form = control->GetParentForm();
  if (!form || !form->HandleAllocated()) return;
  // The control's address travels as the LPARAM so the form can tell which child changed.
  SendSkinCommandToWnd(form->Handle(), scChildChanged, reinterpret_cast<LPARAM>(control));
}

bool ControlIsReady(const TControl* control) {
  if (!control) return false;
  // Graphic controls pass this check; only windowed ones need a handle.
  if (const auto* windowed = dynamic_cast<const TWinControl*>(control); windowed && !windowed->HandleAllocated())
    return false;
  const TControlState controlState = control->ControlState();
  if (controlState.Contains(csCreating) || controlState.Contains(csReadingState)) return false;
  const TComponentState state = control->ComponentState();
  if (state.Contains(csLoading) || state.Contains(csDestroying)) return false;
  // Checked last: a control without a parent is not ready even when all its states are clear.
  return control->Parent() != nullptr;
}

namespace {
// Null until SetLibraryLabelTest installs one; while null, every TLabel counts as plain.
bool (*libraryLabelTest)(const TControl*) = nullptr;
}  // namespace

void SetLibraryLabelTest(bool (*test)(const TControl* control)) { libraryLabelTest = test; }

TLabel* PlainLabel(TControl* control) {
  auto* label = dynamic_cast<TLabel*>(control);
  // A TLabel that the test accepts yields null, so it keeps its own colours; a non-label also
  // yields null.
  return label && !(libraryLabelTest && libraryLabelTest(label)) ? label : nullptr;
}

bool AnimationRunning() { return animationRunning; }
void SetAnimationRunning(bool value) { animationRunning = value; }

void acGetCursorPos(TPoint& p) {
  POINT point{};
  GetCursorPos(&point);
  p = TPoint{point.x, point.y};
}

TCustomForm* GetOwnerForm(TComponent* component) {
  for (TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
  return nullptr;
}

// Always null, whatever the component.
TComponent* GetOwnerContainer(TComponent*) { return nullptr; }

void SetContainerStyleByte(TWinControl& control, std::uint8_t& style, std::uint8_t value) {
  // An equal value returns early, so a no-op never recreates the window.
  if (value == style) return;
  style = value;
  control.RecreateWnd();
}

UINT GetStringFlags(const TControl* control, TAlignment alignment) {
  const bool rightToLeft = control && control->BiDiMode() == bdRightToLeft;
  UINT flags = DT_LEFT;
  if (alignment == taCenter) flags = DT_CENTER;
  else if ((alignment == taRightJustify) != rightToLeft) flags = DT_RIGHT;
  if (control) flags |= control->DrawTextBiDiModeFlagsReadingOnly();
  return flags | DT_VCENTER | DT_EXPANDTABS;
}

bool MenuInProgress() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

RECT GetClientRectInWindow(HWND wnd) {
  RECT r{}, window{};
  GetClientRect(wnd, &r);
  GetWindowRect(wnd, &window);
  POINT origin{0, 0};
  ClientToScreen(wnd, &origin);
  // The client origin in screen coordinates minus the window's top-left gives the client offset.
  // Example: client at screen (108,131) and window at (100,100) moves the rect by (8,31).
  OffsetRect(&r, origin.x - window.left, origin.y - window.top);
  return r;
}

int SumAlignedChildren(const TWinControl* parent, TAlign align, bool withGraphic) {
  if (!parent) return 0;
  const bool vertical = align == alTop || align == alBottom;
  // Only the four edge alignments are summed; alClient, alNone and the rest give 0.
  if (!vertical && align != alLeft && align != alRight) return 0;
  int sum = 0;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (!child->Visible() || child->Align() != align) continue;
    if (!withGraphic && !dynamic_cast<TWinControl*>(child)) continue;
    sum += vertical ? child->Height() : child->Width();
  }
  return sum;
}

HWND GetTopParentWnd(HWND wnd) {
  // Climbs while GetParent returns a window; a null input returns null.
  for (HWND parent = wnd ? GetParent(wnd) : nullptr; parent; parent = GetParent(wnd)) wnd = parent;
  return wnd;
}

bool acDirExists(const std::wstring& name) { return DirectoryExists(name); }

}  // namespace skin
