#pragma once
// The adapter of a raw system dialog (window class "#32770" that no form of
// the class library owns): a skinned frame painted over the standard one and
// trimmed by a window region, the dialog's own title buttons and system menu
// (WS_SYSMENU is taken off the window so the system draws none), translucent
// dragging and a client background from the skin.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/adapters/ScrollWnd.h"
#include "skin/paint/TextGlow_Gdi.h"

namespace classlib {
class TBitmap;
}
namespace skin {
class TacBorderForm;
}

namespace skin::adapters {

class TacProvider;
class TacSystemMenu;
class TacDialogEffects;

// Sent to a dialog when it has shown controls it made late; they get their
// adapters then.
inline constexpr UINT kControlsShownMessage = 0x52E;

// Hit codes of the title buttons.
inline constexpr int kHitMin = 8, kHitMax = 9, kHitClose = 20, kHitHelp = 21;
// What the extended border window answers over its frame.
inline constexpr WPARAM kBorderWindowHit = 19;

struct TacTitleButton {
  std::uint8_t State = 0;  // 0 normal, 1 hot, 2 pressed
  int ImageIndex = -1;     // the skin mask, -1 none
  RECT Rect{};             // in the cache bitmap
  bool BigIcon = false;
  int HitCode = 0;
};

class TacDialogWnd : public TacScrollWnd {
 public:
  TacDialogWnd();
  ~TacDialogWnd() override;
  void Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
              TsCommonData* skinData) override;

  int HotButton = 0;
  bool Active = true;
  bool OwnClientPaint = false;
  int CaptionIndex = -1;
  bool ChildrenAdapted = false;
  bool NeedRegion = true;
  bool Moving = false;
  bool SettingRegion = false;
  std::uint8_t BorderKind = 1;
  DWORD SavedStyle = 0, SavedExStyle = 0;
  std::wstring TitleSection;
  int TitleIndex = -1;
  TacProvider* Provider = nullptr;
  // Minimize, maximize, close, help.
  TacTitleButton Buttons[4];
  HICON Icon = nullptr;
  std::vector<RECT> RegionRects;
  std::unique_ptr<classlib::TBitmap> TitleImage;
  std::unique_ptr<TacSystemMenu> SysMenu;
  UINT_PTR BlendTimer = 0;
  // The opacity of a translucent drag now and where it falls to.
  std::uint8_t BlendAlpha = 255, BlendTarget = 255;
  HFONT CaptionFont = nullptr;
  // The client size the last WM_SIZE left (0 x 0 before the first).
  RECT StoredClient{};
  // The extended border, the hiding picture and the title-button fades.
  std::unique_ptr<TacDialogEffects> Effects;
  // The caption's glow, kept while the caption stays the same.
  paint::TGlowMask CaptionGlow;

  void InitDialogParams();
  // "DIALOG", or "FORM" for a skin without it.
  void ChooseSection();
  // Geometry, in pixels of the window image.
  int CaptionHeight(bool useSkin) const;
  int ClientOffsetX() const;
  int ClientOffsetY() const;
  RECT IconRect() const;
  int TitleButtonWidth(int maskIndex) const;
  int TitleButtonHeight(int maskIndex) const;
  int TitleButtonsWidth() const;

  bool HasSysMenu() const { return SavedStyle & WS_SYSMENU; }
  bool HasMaxBox() const { return SavedStyle & WS_MAXIMIZEBOX; }
  bool HasMinBox() const { return SavedStyle & WS_MINIMIZEBOX; }
  bool HasContextHelp() const { return SavedExStyle & WS_EX_CONTEXTHELP; }
  bool CanClose() const;
  bool CanMaximize() const;
  bool CanMinimize() const;
  bool CanRestore() const;

  void InitRegionRects();
  void ApplyWindowRegion(bool repaint);
  void ShowSystemMenu(int x, int y);
  void StartBlendOnMoving();
  void StopBlendOnMoving();
  // One tick of a translucent drag: the opacity a step nearer the target.
  void BlendStep();
  void RepaintCaption();
  void RepaintFrame();
  // The extended border window (null without one), its margins and where
  // the window's top-left lies in the cache (0, 0 without one).
  TacBorderForm* BorderForm() const;
  RECT GetExBorderMargins() const;
  POINT ImageOrigin() const;
  // A screen point in the cache's coordinates (the border window's, when
  // there is one), where the title buttons lie.
  POINT ImagePointOf(POINT screen) const;
  // Creates the border (Enable, a caption and the skin allow it) or frees it.
  void UpdateExtBorderForm(bool enable);
  // Lays the skin's extended-border mask over the whole of Target (the
  // cache's size), its centre too when Filling.
  void PaintExtBorderImage(classlib::TBitmap* target, bool filling);
  // Whether the extended border is the whole frame ("plain" border mode):
  // the dialog's section gives only the background, the border's mask the
  // frame, and the title moves down by the skin's centre offset.
  bool PlainBorder() const;
  // How far the icon, caption, title buttons and their hit band lie below
  // the title's centre line: the skin's CENTEROFFSET with a border window in
  // border mode 1 (with or without the skin's picture), else 0.
  int TitleCentreOffset() const;
  // Fills the key corners of the section's frame from the extended
  // border's picture, so the rounded corners show the shadow.
  void FillFrameCorners(classlib::TBitmap* extBorder, const TRect& frame);
  // Places and pushes the border when there is one and the dialog shows.
  void UpdateBorder(bool repaint);
  void FreeTitleAnimations();
  // Paints the client's picture from the cache and the children into DC.
  void PaintClientArea(HDC dc);
  // Window messages of the show and hide animations.
  void ShowWindowMsg(classlib::TMessage& message);
  void WindowPosChangedMsg(classlib::TMessage& message);
  // IDCANCEL or IDYES: a picture stands in while the dialog may close.
  void HideCommandMsg(classlib::TMessage& message);
  // The hiding picture, when the dialog is shown and hides animated.
  void PrepareHiding();
  // Starts the fade of a title button's new state; true when the fade
  // shows it (the screen is left to the fade).
  bool FadeTitleButton(int hitCode, int maskIndex);
  // The border window's hit code of the message's screen point.
  LRESULT BorderHit(const classlib::TMessage& message);
  // A mouse message of the border window (code -1) takes the border's hit code.
  void TranslateBorderHit(classlib::TMessage& message);
  // The glow of a hot title button when its change is not faded.
  void UpdateTitleGlow(int hitCode, int maskIndex);
  // A rebuilt title band is laid afresh under the fade images shown.
  void TitleFadesGroundChanged();

  // The dialog-colour answer: one brush per colour, freed with the adapter.
  HBRUSH DialogBrush(COLORREF color);

  // Frame painting and title buttons.
  void InitTitleButtons();
  void PaintNonClientArea();
  void PaintTitle();
  void PaintTitleButtons();
  void SetHotTitleButton(int hitCode, bool repaint);
  void PressTitleButton(int hitCode);
  void PaintTitleButton(int hitCode);
  // The glyph of a zoomed (or iconic) button: "BICONNORM" of the skin, else
  // of the dialog's own section, else FALLBACK.
  int RestoreMask(int fallback) const;
  // What the title band answers at a point of the cache: a button's hit
  // code, HTSYSMENU over the icon, HTCAPTION elsewhere in the band and over
  // a button that can do nothing; 0 outside the band.
  int TitleHitAt(POINT p) const;
  LRESULT HitTest(const classlib::TMessage& message);
  void NCLButtonDown(classlib::TMessage& message);
  void NCLButtonUp(classlib::TMessage& message);
  void NCLButtonDblClk(classlib::TMessage& message);
  TacTitleButton* ButtonOf(int hitCode);

 protected:
  // The dialog answers every message of its window itself, from its binding
  // to its last message, whatever its skin data says.
  bool Painting() const override { return true; }
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  // Skin commands.
  void NewSkin(classlib::TMessage& message);
  void Refresh();
  // The children's background: the cache from the client offset on.
  void BackgroundInfo(classlib::TMessage& message);
  // The frame.
  void NCActivate(classlib::TMessage& message);
  void NCPaint();
  // WM_ENABLE and WM_SETTEXT of a shown dialog: the frame again.
  void LookChanged(classlib::TMessage& message);
  // The dragging and the maximize or restore the system command did.
  void SysCommand(classlib::TMessage& message);
  void OnSize(classlib::TMessage& message);
  void SizeWithoutBorder(classlib::TMessage& message, int newWidth, int newHeight);
  void SizeWithBorder(classlib::TMessage& message, int newWidth, int newHeight);
  // Command 20 to the children when the new size changes their background.
  void TellChildrenOfNewSize(int newWidth, int newHeight);
  void InvalidateStaleCorners(int newWidth, int newHeight);
  void PaintCaptionText(const RECT& textRect, UINT flags);
  // The client.
  void PaintMsg(classlib::TMessage& message);
  void EraseClient(HDC dc);
  void EraseBackground(HDC dc);
  void PaintClient(HDC dc);
  void PlaceTitleButton(TacTitleButton& button, int& x, bool spacing);
  int ButtonIndexAt(int x) const;
  bool ButtonEnabled(int hitCode) const;
  // Whether the mouse is over the button now.
  bool CursorOver(const TacTitleButton& button) const;
  // The mouse left the caption or the client: the hot button goes back to
  // normal unless the mouse is on it.
  void MouseLeft();
  std::map<COLORREF, HBRUSH> brushes_;
};

// The text of a window, wide.
std::wstring GetWndText(HWND wnd);
// Removes each visible direct child of Parent (moved by the offset) from the
// clip region of DC, except transparent statics and group boxes.
void ExcludeChildren(HDC dc, HWND parent, int offsetX, int offsetY);

}  // namespace skin::adapters
