/*
 * Runs the program's message loop around one application object that is created on first use. Run
 * initialises, shows the main form and then calls HandleMessage until terminated_ is set. Each
 * call takes one waiting message and offers key messages to their control as CN_ messages before
 * translating and dispatching them. When the queue is empty, it updates the actions and blocks in
 * WaitMessage. Exceptions from the loop, from showing the main form and from menu callbacks reach
 * HandleException, which drops EAbort and passes the rest to OnException or a message box. The
 * hidden application window is made by the first call to Handle, and registered hooks see each of
 * its messages first.
 */
#include "classlib/controls/Application.h"

#include <algorithm>

#include "classlib/core/FileUtilsPath.h"
#include "classlib/core/FormatSettings.h"
#include "classlib/core/ResourceStream.h"
#include "classlib/core/TextTable.h"
#include "classlib/core/Utf8.h"
#include "classlib/controls/Actions.h"
#include "classlib/controls/CallbackGuard.h"
#include "classlib/controls/ControlsRegistration.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/ProgramIcons.h"
#include "classlib/controls/ProgramResource.h"
#include "classlib/controls/UtilWindow.h"
#include "classlib/menus/Menus.h"
#include "classlib/menus/MessageBox.h"

namespace classlib {

namespace {

std::wstring ModuleFolder() { return ExtractFilePath(ProgramFileName()); }

// Rethrows the exception being handled in order to classify it, so it works only while a catch
// block is active; EAbort sets abort and yields an empty message.
std::wstring DescribeCurrentException(bool& abort) {
  abort = false;
  try {
    throw;
  } catch (const EAbort&) {
    abort = true;
    return L"";
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return Utf8ToWide(e.what());
  } catch (...) {
    return L"Unknown exception";
  }
}

}  // namespace

void HandleCallbackException(TObject* sender) noexcept {
  try {
    Application->HandleException(sender);
  } catch (...) {
    // The handler itself failed: nothing may leave a callback.
  }
}

TApplication* TApplicationRef::Get() {
  // A function-local static: created by the first call, with thread-safe initialisation under the
  // language's rules.
  static TApplication* application = new TApplication(nullptr);
  return application;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  // Owned components, the forms among them, are destroyed while the application window still
  // exists; the window goes last.
  DestroyComponents();
  DeallocateHWnd(handle_);
}

void TApplication::Initialize() {
  // The flag makes a repeated call, such as the one Run makes, do nothing.
  if (initialized_) return;
  initialized_ = true;
  SetResourceOpener(OpenProgramResource);
  SetStringLoader(LoadProgramString);
  SetProgramFolderSource(ModuleFolder);
  // Room for the separator and its terminator; a failed call or an empty result leaves the decimal
  // separator unchanged.
  wchar_t separator[4] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 0 && separator[0])
    SetDecimalSeparator(separator[0]);
  // Menu events fail inside the menu layer's own catch block.
  SetMenuExceptionHandler([](const std::exception&) { HandleCallbackException(); });
  RegisterControlsClasses();
}

void TApplication::SetTitle(const std::wstring& value) {
  title_ = value;
  SetMessageBoxTitle(value);
  // Before the window exists only title_ changes; Handle copies it into the window when it creates
  // it.
  if (handle_) SetWindowTextW(handle_, value.c_str());
}

HWND TApplication::Handle() {
  if (!handle_) {
    handle_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    SetWindowTextW(handle_, title_.c_str());
    SetWindowIcons(handle_);
  }
  return handle_;
}

void TApplication::WndProc(TMessage& m) {
  // Hooks run in the order they were added, over a copy, so a hook may unhook itself; the first
  // one that returns true ends the handling, and the default procedure is skipped too.
  for (auto& [id, hook] : std::vector<std::pair<int, TWindowHook>>(hooks_))
    if (hook(m)) return;
  switch (m.Msg) {
    case WM_CLOSE:
      // Closing the hidden window closes the main form; returning here keeps DefWindowProc from
      // destroying the application window.
      if (mainForm_) mainForm_->Close();
      return;
    case CM_ACTIVATE:
      active_ = true;
      if (OnActivate) OnActivate(this);
      return;
    case CM_DEACTIVATE:
      active_ = false;
      if (OnDeactivate) OnDeactivate(this);
      return;
    default:
      m.Result = DefWindowProcW(handle_, m.Msg, m.WParam, m.LParam);
  }
}

int TApplication::HookMainWindow(TWindowHook hook) {
  const int id = nextHookId_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void TApplication::UnhookMainWindow(int id) {
  std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

bool TApplication::IsKeyMsg(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  TWinControl* control = FindControl(msg.hwnd);
  // The inner edit of a combo box is not ours: its parent speaks for it.
  if (!control && msg.hwnd) control = FindControl(GetParent(msg.hwnd));
  if (!control) return false;
  // The key is sent to the control as the matching CN_ message; wParam is copied back afterwards,
  // so the control can change the key before TranslateMessage sees it.
  TMessage m{CN_BASE + msg.message, msg.wParam, msg.lParam, 0};
  TWndMethod proc = control->WindowProc();
  proc(m);
  msg.wParam = m.WParam;
  return m.Result != 0;
}

bool TApplication::ProcessMessage(MSG& msg) {
  // False only when the queue is empty; WM_QUIT counts as handled and sets terminated_, which
  // stops Run's loop.
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  try {
    // Control code runs here, so a failure is reported and the message is dropped instead of
    // dispatched.
    if (IsKeyMsg(msg)) return true;
  } catch (...) {
    HandleException(this);
    return true;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  // Idle work runs only when no message was waiting.
  if (ProcessMessage(msg)) return;
  // Nothing waiting: the actions bring their controls up to date.
  TCustomAction::UpdateAll();
  WaitMessage();
}

void TApplication::Run() {
  Initialize();
  if (mainForm_ && showMainForm_) {
    try {
      mainForm_->Show();
    } catch (...) {
      HandleException(mainForm_);
    }
  }
  while (!terminated_) HandleMessage();
  // Forms are destroyed when the loop ends, while the application object itself stays.
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  // The flag is set at once; the posted WM_QUIT sets it again when read, which is why
  // CancelTerminate removes pending quits.
  PostQuitMessage(0);
}

void TApplication::CancelTerminate() {
  MSG quit;
  // Removes every WM_QUIT waiting on this thread before the flag is cleared.
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  terminated_ = false;
}

void TApplication::HandleException(TObject* sender) {
  bool abort = false;
  const std::wstring message = DescribeCurrentException(abort);
  if (abort) return;
  // wrapped carries the described message for exceptions that are not Exception; for an Exception,
  // the rethrow below points e at the original object instead.
  const Exception wrapped(message);
  const Exception* e = &wrapped;
  try {
    throw;
  } catch (const Exception& original) {
    e = &original;
  } catch (...) {
  }
  if (OnException) OnException(sender, *e);
  else ShowException(*e);
}

void TApplication::ShowException(const Exception& e) {
  ShowMessageBox(e.Message(), title_, MB_OK | MB_ICONSTOP);
}

int TApplication::ShowMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  // An empty caption falls back to the application title.
  return ::classlib::ShowMessageBox(text, caption.empty() ? title_ : caption, flags);
}

void TApplication::Minimize() {
  if (mainForm_ && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (!mainForm_ || !mainForm_->HandleAllocated()) return;
  ShowWindow(mainForm_->Handle(), SW_RESTORE);
  if (OnRestore) OnRestore(this);
}

void TApplication::FormDestroyed(TCustomForm* form) {
  // Clears the pointer so that Minimize, Restore and WM_CLOSE do not reach a destroyed form.
  if (mainForm_ == form) mainForm_ = nullptr;
}

}  // namespace classlib
