#pragma once
// Adapters of buttons: push buttons (TacBtnWnd), bitmap buttons
// (TacBitBtnWnd), check boxes and radio buttons (TacCheckBoxWnd) and group
// boxes (TacGroupBoxWnd). Each paints the window's whole face into its
// cache from the skin section and copies it to the window.
#include "skin/adapters/MainWnd.h"
#include "skin/core/CacheInfo.h"

namespace skin::adapters {

class TacBtnWnd : public TacMainWnd {
 public:
  ~TacBtnWnd() override;
  const wchar_t* DefaultSection() const override { return L"BUTTON"; }

  virtual void DrawCaption();
  virtual void DrawGlyph() {}
  virtual void GlyphSize(SIZE& size) { size = SIZE{0, 0}; }
  virtual void WriteText(RECT& r, UINT flags);
  virtual void CaptionRect(RECT& r);
  virtual int MaxCaptionWidth();
  virtual void TextSize(SIZE& size);
  virtual void PrepareCache();

  // 2 pressed, 1 focused, hot or default, else 0.
  int CtlState();
  bool Down() const;
  void Repaint();

 protected:
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;
  void MouseEnter();
  void MouseLeave();
  void Moved();
  void FocusChanged(classlib::TMessage& message);
  void Paint(HDC given) override;
  // The face faded toward what lies behind a disabled button.
  void FadeDisabled(const TacCacheInfo& ci);
  void RedrawOffAround(classlib::TMessage& message, bool previousOnly);
  int Width() const { return static_cast<int>(WndSize.x); }
  int Height() const { return static_cast<int>(WndSize.y); }
};

class TacBitBtnWnd : public TacBtnWnd {
 public:
  void DrawGlyph() override;
  void GlyphSize(SIZE& size) override;
  void CaptionRect(RECT& r) override;
  int MaxCaptionWidth() override;

  // Where the glyph goes in the face.
  RECT GlyphRect();
};

class TacCheckBoxWnd : public TacMainWnd {
 public:
  ~TacCheckBoxWnd() override;
  const wchar_t* DefaultSection() const override { return L"CHECKBOX"; }
  void Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
              TsCommonData* skinData) override;

  bool OwnerDrawn = false;

  // 0 unchecked, 1 checked, 2 indeterminate.
  int CheckState() const;
  // The "GLOBALINFO" mask the box shows for the style and check state.
  int CheckMaskIndex(LONG_PTR style) const;
  int CheckMaskIndex(LONG_PTR style, int checkState) const;
  void PrepareCache();

 protected:
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void PassOnAndPaint(classlib::TMessage& message, bool paint);
  void Paint(HDC given) override;
  void PaintOwnerDrawn(classlib::TMessage& message);
  void EraseOwnerDrawn(HDC given);
  bool Hot() const;
  // The room the glyph takes in the face.
  SIZE GlyphLayoutSize(LONG_PTR style, const TsMaskData* shown) const;
};

class TacGroupBoxWnd : public TacMainWnd {
 public:
  ~TacGroupBoxWnd() override;
  const wchar_t* DefaultSection() const override { return L"GROUPBOX"; }

  // The caption band in window coordinates.
  RECT CaptionBand();
  void PrepareCache();

 protected:
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  void Erase(HDC dc);
  void Redraw();
  void PaintBox(classlib::TMessage& message);
  void SelectFont(classlib::TCanvas* canvas);
};

}  // namespace skin::adapters
