#pragma once
// Adapters of bar-like common controls that paint the whole control into
// their cache: the tool bar (buttons, images, captions, drop-down arrows
// and separators from the skin) and the status bar (its panels and
// dividers). TacToolBarVCLWnd stands for the class library's own tool
// bar, which this program never has: it binds like any adapter and draws
// nothing of its own.
#include <string>
#include <vector>

#include "skin/adapters/MainWnd.h"

namespace skin::adapters {

class TacToolBarWnd : public TacMainWnd {
 public:
  const wchar_t* DefaultSection() const override { return L"BAR"; }

  RECT ClientRect{};
  std::int32_t Border = 0;

  void PrepareCache();
  // The client image (cache and buttons) into DC at (0, 0).
  void PaintClient(HDC dc);

 protected:
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void MouseMove(classlib::TMessage& message);
  void PaintFrame();
  void PaintButton(int index, classlib::TBitmap* target);
  bool UpdatingNow();
};

class TacStatusBarWnd : public TacMainWnd {
 public:
  const wchar_t* DefaultSection() const override { return L"STATUSBAR"; }
  void PrepareCache();

 protected:
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void Paint(HDC dc) override;
};

class TacToolBarVCLWnd : public TacMainWnd {
 public:
  classlib::TObject* ToolBar = nullptr;         // never a class-library tool bar here
  classlib::TObject* DropDownButton = nullptr;
  std::int32_t HotIndex = -1;

 protected:
  // A removed or refreshed skin drops the pressed drop-down button.
  void SharedMessage(classlib::TMessage& message) override;
};

// A tool button's caption, however long (its length is asked first).
std::wstring ToolButtonText(HWND toolBar, int commandId);
// A status bar's part texts (the simple text alone in simple mode), each
// read after asking its length.
std::vector<std::wstring> StatusBarTexts(HWND statusBar);

}  // namespace skin::adapters
