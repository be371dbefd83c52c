#pragma once
// Small adapters: the size grip (TacSizerWnd: the skin's grip image over the
// parent's background, always a bottom-right sizing handle), the
// see-through container (TacTransPanelWnd: the parent's background under
// its children) and the class-library panel (TacPanelWnd: the section by
// its bevels, its caption and frame from the cache).
#include "skin/adapters/MainWnd.h"

namespace classlib {
class TCustomPanel;
}

namespace skin::adapters {

class TacSizerWnd : public TacMainWnd {
 public:
  ~TacSizerWnd() override;

 protected:
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void Paint(HDC given) override;
  void HitTest(classlib::TMessage& message);
};

class TacTransPanelWnd : public TacMainWnd {
 public:
  ~TacTransPanelWnd() override;
  void Paint(HDC given) override;

 protected:
  void SkinnedMessage(classlib::TMessage& message) override;
};

class TacPanelWnd : public TacMainWnd {
 public:
  ~TacPanelWnd() override;
  void Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
              TsCommonData* skinData) override;
  // Over the base's dispatch: every position change, which the panel leaves
  // to the shared handling whether it paints or not, is followed by its frame.
  void AdapterWndProc(classlib::TMessage& message) override;
  virtual void PrepareCache();
  virtual void PaintClient(HDC given);

  classlib::TCustomPanel* Panel = nullptr;

 protected:
  bool Painting() const override;
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void PaintFrame(HDC given);
  bool Active() const;
  classlib::TWinControl* Owner() const;
  void PassOnSkinChange(classlib::TMessage& message, std::uint16_t code);
  void SetText(classlib::TMessage& message);
  void ValidateOnly(classlib::TMessage& message);
  void ChildCreated(classlib::TMessage& message);
  void ShowingChanged();
};

// The section a panel takes by its bevels and border when none is given.
std::wstring PanelSectionOf(const classlib::TCustomPanel& panel);

}  // namespace skin::adapters
