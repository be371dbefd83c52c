// The shared pre-handler of every skinned window procedure, and the glow of
// a hot control.
#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/HotTracking.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/common/ThemeEntries.h"
#include "skin/common/sCommonData.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/manager/SkinableMenusLink.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/GlowWindows_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Closes the glow only if one is open (-1 means none) and always leaves the id at -1, so a second
// call does nothing.
void CloseControlGlow(TsCommonData* skinData) {
  if (skinData->GlowID != -1) paint::CloseGlow(skinData->GlowID);
  skinData->GlowID = -1;
}

// A class code shows a glow unless it is in the no-glow set or lies between 92 and 94 inclusive.
bool ShowsGlow(int coc) { return !InNoGlow(coc) && (coc < 92 || coc > 94); }

// Focus changes are tracked only for windowed controls that can take focus and are tab stops.
bool FocusableWindow(TWinControl* windowed) { return windowed && windowed->CanFocus() && windowed->TabStop(); }

void RedrawFrame(TWinControl* windowed) {
  if (windowed->HandleAllocated()) RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

bool Designing(const TsCommonData* skinData) {
  const TControl* owner = skinData->OwnerControl();
  return owner && owner->ComponentState().Contains(csDesigning);
}

int SectionStates(const TsCommonData* skinData) {
  const TsGeneralData* section = skinData->Section();
  // With no section this gives 0, so every ">= 2" test made by the callers fails.
  return section ? section->States : 0;
}

// Ignored at design time and while unskinned. A graphic control only records that the mouse is
// above it. A windowed control also needs a default manager. It then registers as the active
// control, glows if its class code allows, and, for edit-family controls with at least two states,
// repaints its non-client area.
void MouseEnter(TsCommonData* skinData) {
  if (Designing(skinData) || !skinData->Skinned(false)) return;
  TControl* owner = skinData->OwnerControl();
  auto* windowed = dynamic_cast<TWinControl*>(owner);
  if (!windowed) {
    if (!InNoHotState(skinData->COC)) skinData->FMouseAbove = true;
    return;
  }
  // Without a default manager, a windowed control returns before FMouseAbove is set.
  if (!TsSkinManager::DefaultManager()) return;
  if (!InNoHotState(skinData->COC)) skinData->FMouseAbove = true;
  // The manager then tells this window when the mouse has gone elsewhere.
  if (windowed->HandleAllocated()) SetActiveControl(windowed->Handle());
  if (ShowsGlow(skinData->COC)) UpdateGlow(skinData, false, nullptr);
  if (InEditFamily(skinData->COC) && SectionStates(skinData) >= 2) {
    skinData->BGChanged = true;
    if (windowed->HandleAllocated()) SendMessageW(windowed->Handle(), WM_NCPAINT, 0, 0);
  }
}

// Mirrors MouseEnter: it clears the hover flag and closes the glow. A visible edit-family control
// then repaints its non-client area, without the state-count test MouseEnter makes.
void MouseLeave(TsCommonData* skinData) {
  if (Designing(skinData) || !skinData->Skinned(false)) return;
  TControl* owner = skinData->OwnerControl();
  if (!InNoHotState(skinData->COC)) skinData->FMouseAbove = false;
  if (ShowsGlow(skinData->COC)) CloseControlGlow(skinData);
  auto* windowed = dynamic_cast<TWinControl*>(owner);
  if (owner && owner->Visible() && InEditFamily(skinData->COC)) {
    skinData->BGChanged = true;
    if (windowed && windowed->HandleAllocated()) SendMessageW(windowed->Handle(), WM_NCPAINT, 0, 0);
  }
}

// Runs its cache work only when there is a cache bitmap and the owner is not being destroyed. A
// WParam of 0 empties the cache and resets each child's cache: through its window for windowed
// children with a handle, and by direct perform for the rest. A non-zero WParam switches updating
// off. The background is marked changed in every case.
void VisibleChanged(TsCommonData* skinData, const TMessage& message) {
  TControl* owner = skinData->OwnerControl();
  if (owner && !owner->ComponentState().Contains(csDestroying) && skinData->CacheBmp()) {
    if (message.WParam == 0) {
      skinData->EmptyCache();
      if (auto* windowed = dynamic_cast<TWinControl*>(owner))
        for (int i = 0; i < windowed->ControlCount(); ++i) {
          auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
          if (child && child->HandleAllocated()) SendSkinCommandToWnd(child->Handle(), scResetCache, 0);
          else PerformSkinCommand(windowed->Controls(i), scResetCache, 0);
        }
    } else {
      skinData->SetUpdating(false);
    }
  }
  skinData->BGChanged = true;
}

// The window a control's glow is owned by: its form's, the form's parent's
// for a form placed in another control, and for an MDI child the skinned
// main form's (a glow owned by the child would sit inside the MDI area).
HWND GlowAnchor(TCustomForm* form) {
  if (!form) return nullptr;
  if (auto* plain = dynamic_cast<TForm*>(form); plain && plain->FormStyle() == fsMDIChild) {
    TCustomForm* main = Application->MainForm();
    // The main form is used only when it is a different form that has a handle and is skinned;
    // otherwise the ordinary rule below applies.
    if (main && main != form && main->HandleAllocated() && SkinnedFormOf(main)) return main->Handle();
  }
  return form->Parent() ? form->Parent()->Handle() : form->Handle();
}

}  // namespace

// Returns true only when the message must not reach the control's own procedure. Most cases update
// state and return false so that normal handling continues.
bool CommonWndProc(TMessage& message, TsCommonData* skinData) {
  if (!skinData) return false;
  TControl* owner = skinData->OwnerControl();
  auto* windowed = dynamic_cast<TWinControl*>(owner);
  switch (message.Msg) {
    case SkinCommandMessage:
      // The application object is answered but not handled by the shared
      // receiver; a control's own procedure would hand it on to the system,
      // whose 0 would replace the answer: the control's answer ends here.
      return CommonMessage(message, skinData) ||
             (SkinCommandCode(message.WParam) == scGetApplication && IsTrustedSkinCommand(message));
    case WM_UPDATEUISTATE:
      // A skinned control swallows the UI-state update. An unskinned one under active visual
      // themes gets acSetWindowTheme with null arguments, then default handling.
      if (skinData->Skinned(false)) return true;
      if (windowed && windowed->HandleAllocated() && VisualThemesActive())
        acSetWindowTheme(windowed->Handle(), nullptr, nullptr);
      return false;
    case WM_SETFOCUS:
      if (FocusableWindow(windowed)) {
        skinData->BGChanged = true;
        skinData->FFocused = true;
        // On gaining focus, the frame is redrawn only for a skinned edit-family control with at
        // least two states.
        if (skinData->Skinned(false) && InEditFamily(skinData->COC) && SectionStates(skinData) >= 2)
          RedrawFrame(windowed);
      }
      return false;
    case WM_KILLFOCUS:
      if (FocusableWindow(windowed)) {
        skinData->BGChanged = true;
        skinData->FFocused = false;
        // On losing focus, any visible edit-family control redraws its frame, without the skinned
        // or state-count tests.
        if (InEditFamily(skinData->COC) && windowed->Visible()) RedrawFrame(windowed);
      }
      return false;
    case WM_MOVE:
      // Moving changes which part of the parent shows through. A low word of 1 makes ParentChanged
      // repaint this window and pass the notice on to its children.
      if (skinData->NeedsParentBG()) {
        skinData->BGChanged = true;
        PerformSkinCommand(owner, scParentChanged, 0, 1);
      }
      // The glow was placed at the old screen rectangle taken when it opened, so it is closed.
      CloseControlGlow(skinData);
      return false;
    case WM_SIZE:
      if (skinData->Skinned(false)) {
        skinData->BGChanged = true;
        const TsGeneralData* section = skinData->Section();
        // Only a section with a gradient passes the notice on. Children anchored to the right or
        // bottom edge are skipped.
        if (windowed && section && section->Props[0].GradientPercent > 0)
          for (int i = 0; i < windowed->ControlCount(); ++i) {
            TControl* child = windowed->Controls(i);
            const TAnchors anchors = child->Anchors();
            if (!child->ComponentState().Contains(csDestroying) && !anchors.Contains(akRight) &&
                !anchors.Contains(akBottom))
              PerformSkinCommand(child, scParentChanged, 0, 1);
          }
        CloseControlGlow(skinData);
      }
      return false;
    case WM_CONTEXTMENU:
      // A pop-up menu attached or filled after the skin came up opens skinned.
      if (owner) HookContextPopup(skinData->SkinManager(), owner->PopupMenu());
      return false;
    case WM_PARENTNOTIFY:
      if (windowed && LOWORD(message.WParam) == WM_CREATE) NotifyParentForm(windowed);
      return false;
    case CM_MOUSEENTER:
      MouseEnter(skinData);
      return false;
    case CM_MOUSELEAVE:
      MouseLeave(skinData);
      return false;
    case CM_VISIBLECHANGED:
      VisibleChanged(skinData, message);
      return false;
    case CM_ENABLEDCHANGED:
    case WM_FONTCHANGE:
      // An enabled or font change drops both the hover and focus flags. The glow is closed only
      // when the owner is now disabled.
      skinData->FMouseAbove = false;
      skinData->FFocused = false;
      if (owner && !owner->Enabled()) CloseControlGlow(skinData);
      return false;
    case CM_SHOWINGCHANGED:
      // Loaded() runs only when the owner is visible as its showing changes.
      if (owner && owner->Visible()) skinData->Loaded();
      return false;
    default:
      return false;
  }
}

// Opens or closes a control's hover glow. This needs a manager that allows glowing and a section
// with at least one glow. With no owner control, wnd stands in: the whole window glows, owned by
// its root ancestor.
void UpdateGlow(TsCommonData* skinData, bool force, HWND wnd) {
  if (!skinData) return;
  TsSkinManager* manager = skinData->SkinManager();
  const TsGeneralData* section = skinData->Section();
  if (!manager || !manager->Effects()->AllowGlowing() || !section || section->GlowCount < 1) return;
  TControl* owner = skinData->OwnerControl();
  // R is the control on screen, the clip its visible part in its own
  // coordinates; OpenGlow cuts the glow to match.
  const auto open = [&](const RECT& r, const RECT& clip, HWND anchor) {
    // A fully clipped control opens nothing, and GlowID keeps its value.
    if (clip.right <= clip.left || clip.bottom <= clip.top) return;
    skinData->GlowID = paint::OpenGlow(TRect{r.left, r.top, r.right, r.bottom},
                                TRect{clip.left, clip.top, clip.right, clip.bottom}, section->ClassName, manager,
                                anchor, 255, section->GlowMargin, L"GLOW");
  };
  if (!owner) {
    if (!wnd) return;
    RECT r;
    GetWindowRect(wnd, &r);
    open(r, RECT{0, 0, r.right - r.left, r.bottom - r.top}, GetAncestor(wnd, GA_ROOT));
    return;
  }
  // The high bit of GetKeyState is set while the left button is down.
  const bool pressed = (GetKeyState(VK_LBUTTON) & 0x8000) != 0 && owner->MouseInControl();
  // A glow id that names no open glow any more (a skin change closed it)
  // counts as none.
  const bool glowing = paint::GlowWindow(skinData->GlowID) != nullptr;
  // Without force, an open glow is kept and a missing one is opened. With force, an open glow
  // fails this test and is closed below, while a missing one is opened. A pressed button, or the
  // mouse not above, always closes the glow.
  if (skinData->FMouseAbove && !pressed && (!force || !glowing)) {
    if (glowing) return;
    HWND anchor = GlowAnchor(owner->GetParentForm());
    RECT r;
    RECT clip;
    if (auto* windowed = dynamic_cast<TWinControl*>(owner); windowed && windowed->HandleAllocated()) {
      GetWindowRect(windowed->Handle(), &r);
      HDC dc = GetWindowDC(windowed->Handle());
      // If the clip box cannot be read, the whole window counts as visible.
      if (GetClipBox(dc, &clip) == ERROR) clip = RECT{0, 0, r.right - r.left, r.bottom - r.top};
      ReleaseDC(windowed->Handle(), dc);
    } else {
      const TPoint origin = owner->ClientOrigin();
      r = RECT{origin.X, origin.Y, origin.X + owner->Width(), origin.Y + owner->Height()};
      clip = RECT{0, 0, owner->Width(), owner->Height()};
      // A graphic control is seen through its parent's client area only.
      if (TWinControl* parent = owner->Parent(); parent && parent->HandleAllocated()) {
        RECT client;
        GetClientRect(parent->Handle(), &client);
        // With parent client width 100, a control at Left -10 and width 50 gets a clip of 10 to
        // 50. At Left 80 it gets 0 to 20.
        clip.left = std::max<LONG>(0, client.left - owner->Left());
        clip.top = std::max<LONG>(0, client.top - owner->Top());
        clip.right = std::min<LONG>(clip.right, client.right - owner->Left());
        clip.bottom = std::min<LONG>(clip.bottom, client.bottom - owner->Top());
      }
    }
    open(r, clip, anchor);
    return;
  }
  CloseControlGlow(skinData);
}

}  // namespace skin
