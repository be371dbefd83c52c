#pragma once
// The root of the window adapters: an object bound to a window the library
// did not create, so that it paints in the skin. It keeps the window's
// previous procedure, answers the skin command message for the window,
// reports the mouse to the hot-window tracking and undoes everything when
// the window or the adapter goes.
//
// Three ways to bind, chosen by the skin data's owner:
//  - a skinned form (provider owner): the form's WindowProc is replaced;
//  - a class-library control: the control's WindowProc is replaced;
//  - a raw window: its window procedure is replaced by a thunk.
// In each case what is installed forwards through a cell the adapter does
// not own, so a party that replaced the procedure after us keeps a working
// chain when the adapter is unhooked or freed.
//
// Adapters are made in two steps: the C++ constructor, then the virtual
// Create, so that the class of the object decides every step of binding
// (MakeAdapter does both).
#include <windows.h>

#include <memory>
#include <string>

#include "classlib/controls/Control.h"
#include "classlib/controls/Messages.h"
#include "skin/common/sCommonData.h"

namespace skin {
class TsSkinManager;
}

namespace skin::adapters {

class TWindowThunk;

// Where a replaced WindowProc forwards to: the adapter while it is bound,
// else the procedure it replaced.
struct TForwardCell;

class TacMainWnd : public classlib::TObject {
 public:
  TacMainWnd() = default;
  ~TacMainWnd() override;

  // --- The five operations every adapter keeps
  virtual void Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                      TsCommonData* skinData);
  // The section the adapter takes when its creator names none.
  virtual const wchar_t* DefaultSection() const { return L""; }
  virtual void SaveControlParams() {}
  virtual void RestoreControlParams() {}
  virtual void ApplySkinParams() { ParamsChanged = true; }
  // The window procedure, one for every adapter: while the adapter paints
  // its window the adapter's own messages (SkinnedMessage), otherwise the
  // shared handling (SharedMessage).
  virtual void AdapterWndProc(classlib::TMessage& message);

  // --- State
  bool DlgMode = false;
  std::wstring Caption;
  RECT WndRect{};
  POINT WndSize{};
  POINT WndPos{};
  RECT ParentRect{};
  HWND ParentWnd = nullptr;
  classlib::TControlStyle SavedControlStyle;
  HWND CtrlHandle = nullptr;
  TsSkinManager* SkinManager = nullptr;
  TsCommonData* SkinData = nullptr;
  TColor OldColor = 0;
  TColor OldFontColor = 0;
  bool ScrollSending = false;
  bool ParamsChanged = false;
  bool Destroyed = false;
  bool OwnSkinData = false;

  // The previous procedure: a replaced WindowProc, or a raw window's procedure.
  bool HasOldWindowProc() const;
  WNDPROC OldWndProc() const;
  // The raw window's thunk while the adapter has one.
  TWindowThunk* ObjectInstance() const { return thunk_; }

  // --- Binding (used by HookAdapterWindow and the unhooking routines)
  void Bind(HWND handle);
  // Puts back what Bind replaced, when it is still ours: false when another
  // party replaced the procedure since (the chain is then left as it is).
  // With Abandon such a chain keeps, in the adapter's place, a forwarder to
  // the procedure the adapter replaced, and the adapter is unbound all the same.
  bool Unbind(bool abandon = false);
  // The shared part of unbinding: property, control parameters, frame.
  void FinishUnbind(HWND handle, bool repaint);
  LRESULT CallPrev(classlib::TMessage& message);
  // No WindowProc holds the adapter's procedure any more (the control is
  // being destroyed): the adapter counts as unbound.
  void BindingLost();

 protected:
  // The adapter paints its window now: bound, with skin data in a skin.
  virtual bool Painting() const { return !Destroyed && SkinData && SkinData->Skinned(); }
  // The messages an adapter handles itself while it paints: a switch of its
  // own cases; what it leaves goes on to its parent class's, at last to
  // SharedMessage.
  virtual void SkinnedMessage(classlib::TMessage& message) { SharedMessage(message); }
  // A skin command (codes up to MaxCommonCode) while the adapter paints: a
  // switch of the codes it handles itself; the rest go on as messages.
  virtual void SkinnedCommand(classlib::TMessage& message, std::uint16_t /*code*/) { SkinnedMessage(message); }
  // What every adapter does with a message: the destroy, size, text, menu,
  // mouse and print messages and the skin commands (the scrolling adapters
  // add their bars).
  virtual void SharedMessage(classlib::TMessage& message);
  // The message is answered here and goes no further.
  static void Answer(classlib::TMessage& message, LRESULT result) { message.Result = result; }
  // The adapter's picture of the window into Given, or a DC of its own.
  virtual void Paint(HDC /*given*/) {}
  // WM_PAINT answered by Paint into the message's DC.
  void PaintMessage(classlib::TMessage& message) {
    Paint(reinterpret_cast<HDC>(message.WParam));
    message.Result = 0;
  }
  // A new skin reaches the children whichever manager sends it; the shared
  // handling passes its own manager's on.
  void PassNewSkinOn(classlib::TMessage& message);
  // A skin command carrying the adapter's own manager.
  bool FromOwnManager(const classlib::TMessage& message) const {
    return message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  }
  // The shared handling, then the client is invalidated.
  void PassOnAndInvalidate(classlib::TMessage& message);
  // The common part of the adapters' window procedures, after the
  // per-message handling.
  void CommonPart(classlib::TMessage& message);
  // The skin commands every adapter answers alike (skinned, section, colour,
  // skin data, print DC, application); false for any other code.
  bool SharedAnswer(classlib::TMessage& message, std::uint16_t code);
  // Command 6: the skin data's own update lock ends, and a window nothing
  // holds any more is redrawn with RedrawFlags. False when the skin data
  // held no lock of its own.
  bool EndUpdate(UINT redrawFlags);
  // Steps 1-9 of construction shared with the edit adapter.
  void InitSkinData(HWND handle, TsSkinManager* skinManager, TsCommonData* skinData);
  void ReadCaption();
  // The message to the owner control's child controls, or to the window's
  // child windows.
  void PassToChildren(classlib::TMessage& message);
  void MarkOwnerOpaque();
  void TrackMouse();
  // WM_CONTEXTMENU: the owner control's pop-up menu opens skinned, also one
  // attached or filled after the skin came up.
  void HookOwnerPopup();
  // WM_DESTROY and WM_NCDESTROY: pass on, then unbind unless the window's
  // procedure refused it.
  void HandleDestroy(classlib::TMessage& message);
  // Undo run by the destructor. Descendants that restore parameters call it
  // first in their own destructor, while their overrides still run.
  void UndoBinding();
  // Windows whose visual style the adapter leaves on (pop-up menus, grids).
  virtual bool KeepsVisualStyle() const { return false; }
  // Binds to the window: HookAdapterWindow here, scroll bars in the
  // scrolling adapters.
  virtual void AttachToWindow(HWND handle, bool repaint);
  // Unbinds when the window is destroyed, also from under another party's
  // procedure (the window is going): here the binding, in the scrolling
  // adapters the bars too.
  virtual void UnbindOnDestroy();

 private:
  TWindowThunk* thunk_ = nullptr;
  std::shared_ptr<TForwardCell> cell_;
  classlib::TControl* boundControl_ = nullptr;  // the control or form whose WindowProc we replaced
};

// Both steps of making an adapter of class T.
template <class T>
T* MakeAdapter(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
               TsCommonData* skinData) {
  T* adapter = new T();
  adapter->Create(handle, repaint, skinSection, skinManager, skinData);
  return adapter;
}

// The adapter bound to a window ("ACSBSC" property), or null.
TacMainWnd* GetAdapter(HWND handle);
void HookAdapterWindow(TacMainWnd* adapter, HWND handle);
void UnhookAdapterWindow(HWND handle, bool freeAdapter, bool repaint, TacMainWnd*& adapter);
LRESULT CallPrevWndProc(TacMainWnd* adapter, HWND handle, UINT msg, LPARAM& lParam, WPARAM wParam);
void UpdateWindowFrame(HWND handle, bool repaint);

// The skin data is a skinned form's whose frame the system draws: the form
// keeps its visual style under an adapter.
bool FormKeepsItsFrame(const TsCommonData* skinData);

// The library-wide switches adapters read at construction.
bool& AdapterDialogChildren();
bool& AdapterCustomFont();

}  // namespace skin::adapters
