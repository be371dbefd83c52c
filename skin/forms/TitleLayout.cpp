// The caption buttons of a skinned form: their glyph masks, their places
// in the whole-window image and the width of their block.
#include <algorithm>

#include "classlib/controls/Application.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// Single and sizeable borders take the big BI glyph masks and the BISpace gaps; every other border
// style takes the small SI masks with no gaps.
bool BigGlyphStyle(const TCustomForm* form) {
  return form->BorderStyle() == bsSingle || form->BorderStyle() == bsSizeable;
}

}  // namespace

// Finds the system button with this hit code. With no match it returns buttons_[2], so it always
// yields a reference and needs buttons_ to hold at least three entries.
TsTitleButtonState& TsSkinProvider::SystemButton(int hitCode) {
  for (TsTitleButtonState& button : buttons_)
    if (button.HitCode == hitCode) return button;
  return buttons_[2];
}

// Tries the system buttons first, then the user title buttons, whose codes run up from
// htUserButton by list index as PlaceTitleButtons assigns them. For example, htUserButton + 2 maps
// to the third user button. Unlike SystemButton, it returns nullptr when nothing matches.
TsTitleButtonState* TsSkinProvider::ButtonByCode(int hitCode) {
  for (TsTitleButtonState& button : buttons_)
    if (button.HitCode == hitCode) return &button;
  const int user = hitCode - htUserButton;
  if (user >= 0 && user < titleButtons_->Count()) return &titleButtons_->Items(user)->BtnData;
  return nullptr;
}

// Picks each caption button's GLOBALINFO mask index. Without a skin or a GLOBALINFO section it
// returns before touching any button, so the earlier indexes stay.
void TsSkinProvider::InitTitleButtonIndexes() {
  TsSkinManager* manager = Manager();
  const bool big = BigGlyphStyle(form_);
  if (!manager || !manager->Skin()) return;
  const int global = manager->ConstData().GlobalInfo;
  if (global < 0) return;
  auto mask = [&](const wchar_t* name) { return manager->GetMaskIndex(global, L"GLOBALINFO", name); };
  TsTitleButtonState& minimize = SystemButton(HTMINBUTTON);
  TsTitleButtonState& maximize = SystemButton(HTMAXBUTTON);
  TsTitleButtonState& close = SystemButton(HTCLOSE);
  TsTitleButtonState& help = SystemButton(HTHELP);
  if (big) {
    minimize.ImageIndex = mask(L"BICONMIN");
    maximize.ImageIndex = mask(L"BICONMAX");
    help.ImageIndex = mask(L"BICONHELP");
    // A close button standing alone, with no visible maximize or minimize, prefers BICLOSEALONE. A
    // skin lacking that mask gets BICONCLOSE on the next line.
    const bool withOthers = systemMenu_ && (systemMenu_->VisibleMax() || systemMenu_->VisibleMin());
    close.ImageIndex = withOthers ? mask(L"BICONCLOSE") : mask(L"BICLOSEALONE");
    if (close.ImageIndex < 0) close.ImageIndex = mask(L"BICONCLOSE");
    minimize.BigGlyph = maximize.BigGlyph = close.BigGlyph = true;
    // Help is never flagged big, so PlaceTitleButtons always centres it on the title line rather
    // than aligning it to BITOP.
    help.BigGlyph = false;
  } else {
    close.ImageIndex = mask(L"SICONCLOSE");
    minimize.ImageIndex = mask(L"SICONMIN");
    maximize.ImageIndex = mask(L"SICONMAX");
    help.ImageIndex = mask(L"SICONHELP");
    // A skin with no small help glyph lends the big one, while help.BigGlyph stays false.
    if (help.ImageIndex < 0) help.ImageIndex = mask(L"BICONHELP");
    minimize.BigGlyph = maximize.BigGlyph = close.BigGlyph = help.BigGlyph = false;
  }
  // Close marks a usable set. When the chosen set has no close glyph, all four buttons switch to
  // the big masks and are flagged big, even for small-glyph styles.
  const bool closeFound = close.ImageIndex >= 0;
  if (!closeFound) {
    close.ImageIndex = mask(L"BICONCLOSE");
    minimize.ImageIndex = mask(L"BICONMIN");
    maximize.ImageIndex = mask(L"BICONMAX");
    help.ImageIndex = mask(L"BICONHELP");
    minimize.BigGlyph = maximize.BigGlyph = close.BigGlyph = help.BigGlyph = true;
  }
  // A frame shows the small buttons of its maximized MDI child in the menu line.
  if (form_->FormStyle() == fsMDIForm) {
    TsTitleButtonState& mdiMinimize = SystemButton(htMdiMinimize);
    TsTitleButtonState& mdiRestore = SystemButton(htMdiRestore);
    TsTitleButtonState& mdiClose = SystemButton(htMdiClose);
    // The MDI child buttons use the small masks only when the set had a close glyph and the skin
    // has SICONMIN. Otherwise they copy the form's own indexes, or the big masks after the
    // fallback above.
    const bool small = closeFound && mask(L"SICONMIN") >= 0;
    mdiMinimize.ImageIndex = small ? mask(L"SICONMIN") : closeFound ? minimize.ImageIndex : mask(L"BICONMIN");
    mdiRestore.ImageIndex = small ? mask(L"SICONMAX") : closeFound ? maximize.ImageIndex : mask(L"BICONMAX");
    mdiClose.ImageIndex = small ? mask(L"SICONCLOSE") : closeFound ? close.ImageIndex : mask(L"BICONCLOSE");
    mdiMinimize.BigGlyph = mdiRestore.BigGlyph = mdiClose.BigGlyph = !small;
  }
  // This mask is shared by the user title buttons that use skin data; PlaceTitleButtons reads it.
  titleButtonMask_ = mask(L"TITLEBUTTON");
}

// Gives the top of big glyphs when BIVAlign is 1. Without a border window or a skin it returns a
// fixed 4 when maximized and 0 otherwise.
int TsSkinProvider::TitleTopOffset() const {
  TsSkinManager* manager = Manager();
  const bool zoomed = Zoomed();
  if (!borderForm_ || !manager || !manager->Skin()) return zoomed ? 4 : 0;
  // The BITOP line of the skin's own title; a maximized form's shorter
  // title (MAXHEIGHT) lies lower by the difference.
  const TsSkinData& values = manager->SkinData();
  const int top = ExBorderMargins().top;
  if (!zoomed) return top + values.BITop;
  const bool shorter = values.MaxHeight != 0 && values.MaxHeight != values.TitleHeight;
  // When maximized, BITop is not used. Example: top 8, TitleHeight 30 and MaxHeight 22 give 8 + 4
  // + 8 = 20. A MaxHeight of 0, or one equal to TitleHeight, adds nothing, and a larger MaxHeight
  // is clamped to 0 by max.
  return top + 4 + (shorter ? std::max(0, values.TitleHeight - values.MaxHeight) : 0);
}

// Sums BIRight, the visible system buttons and each user button in titleButtons_, plus 6 before
// the user block. In big-glyph styles BISpace follows every button except close. System buttons
// count only when systemMenu_ exists and sysMenuHidden_ is set, as in PlaceTitleButtons.
int TsSkinProvider::TitleButtonsWidth() {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Skin()) return 0;
  const TsSkinData& values = manager->SkinData();
  const int space = BigGlyphStyle(form_) ? values.BISpace : 0;
  int width = values.BIRight;
  if (systemMenu_ && sysMenuHidden_) {
    width += TitleButtonWidth(SystemButton(HTCLOSE));
    if (systemMenu_->VisibleMax()) width += TitleButtonWidth(SystemButton(HTMAXBUTTON)) + space;
    if (systemMenu_->VisibleMin()) width += TitleButtonWidth(SystemButton(HTMINBUTTON)) + space;
    if (form_->BorderIcons().Contains(biHelp)) width += TitleButtonWidth(SystemButton(HTHELP)) + space;
  }
  if (titleButtons_->Count() > 0) width += 6;
  for (int i = 0; i < titleButtons_->Count(); ++i) width += UserButtonWidth(*titleButtons_->Items(i)) + space;
  return width;
}

// Lays out the system icon on the left, then the caption buttons from the right frame edge
// leftwards, in window coordinates. It returns early without a manager, a skin or a window handle.
void TsSkinProvider::PlaceTitleButtons() {
  TsSkinManager* manager = Manager();
  HWND wnd = FormHandle();
  if (!manager || !manager->Skin() || !wnd) return;
  const TsSkinData& values = manager->SkinData();
  const TsConstData& consts = manager->ConstData();
  const bool big = BigGlyphStyle(form_);
  const int f = FrameWidthOf(wnd, ExtBorder(), true);
  const int c = ProviderCaptionHeight(true);
  const bool zoomed = Zoomed();
  const RECT m = ExBorderMargins();
  const bool bordered = borderForm_ != nullptr;
  // The centre line of the title: with a border window the skin's title
  // lies whole above the client, its line CENTEROFFSET lower.
  const int yc = m.top + c / 2 + (bordered ? values.CenterOffset : f / 2) + (zoomed ? 2 : 0);
  // A maximized form's shorter title (MAXHEIGHT) moves its centred buttons.
  const bool shorter = values.MaxHeight != 0 && values.MaxHeight != values.TitleHeight;
  // With a border window and a shorter title, a maximized form shifts by half of TitleHeight -
  // MaxHeight - CenterOffset, less 2. For example, 30, 22 and 2 give 3 - 2 = 1. Without a border
  // window the shift is half the frame width.
  const int zoomedShift = !zoomed ? 0
                          : bordered ? (shorter ? (values.TitleHeight - values.MaxHeight - values.CenterOffset) / 2 - 2 : 0)
                                     : f / 2;
  const int iconLeft = f + values.BILeft + m.left;
  if (ShowsSysIcon()) {
    const int w = TitleIconWidth(), h = TitleIconHeight();
    // The icon's top is yc - h / 2 and its bottom adds the full height, so an odd height keeps its
    // exact size.
    iconRect_ = RECT{iconLeft, yc - h / 2, iconLeft + w, yc - h / 2 + h};
  } else {
    // Without an icon, the rect is empty at the icon's left edge.
    iconRect_ = RECT{iconLeft, 0, iconLeft, 0};
  }
  const int height = CloseButtonHeight();
  // x is the running right edge, and each placed button moves it left.
  int x = FormWidth() - values.BIRight - m.right - f;
  auto place = [&](TsTitleButtonState& button, int width) {
    button.Rect.right = x;
    button.Rect.left = x - width;
    // Big glyphs with BIVAlign 1 align to TitleTopOffset. Every other button is centred on yc at
    // the close button's height.
    if (button.BigGlyph && values.BIVAlign == 1) button.Rect.top = TitleTopOffset();
    else button.Rect.top = yc - height / 2 + zoomedShift;
    button.Rect.bottom = button.Rect.top + height;
    // BISpace separates buttons only in big-glyph styles.
    x = button.Rect.left - values.BISpace * (big ? 1 : 0);
  };
  // A hidden button gets a zero-size rect at the current x, and x is left unchanged.
  auto hide = [&](TsTitleButtonState& button) { button.Rect = RECT{x, 0, x, 0}; };
  // Takes the small index in small-glyph styles when the skin has one, else the big index. For
  // example, cached(5, -1) is 5 even for small styles.
  auto cached = [&](int bigIndex, int smallIndex) { return !big && smallIndex >= 0 ? smallIndex : bigIndex; };
  TsTitleButtonState& close = SystemButton(HTCLOSE);
  TsTitleButtonState& maximize = SystemButton(HTMAXBUTTON);
  TsTitleButtonState& minimize = SystemButton(HTMINBUTTON);
  TsTitleButtonState& help = SystemButton(HTHELP);
  if (systemMenu_ && sysMenuHidden_) {
    place(close, TitleButtonWidth(close));
    if (systemMenu_->VisibleMax()) {
      // A maximized form shows the TitleNorm glyph on this button, and other forms the TitleMax
      // glyph. This overrides the index from InitTitleButtonIndexes.
      maximize.ImageIndex = zoomed ? cached(consts.TitleNorm, consts.SmallNorm) : cached(consts.TitleMax, consts.SmallMax);
      place(maximize, TitleButtonWidth(maximize));
    } else {
      hide(maximize);
    }
    if (systemMenu_->VisibleMin()) {
      // An iconic form other than the application's main form shows the TitleNorm glyph on the
      // minimize button.
      const bool restores = Iconic() && form_ != Application->MainForm();
      minimize.ImageIndex = restores ? cached(consts.TitleNorm, consts.SmallNorm) : cached(consts.TitleMin, consts.SmallMin);
      place(minimize, TitleButtonWidth(minimize));
    } else {
      hide(minimize);
    }
    if (form_->BorderIcons().Contains(biHelp)) {
      // This adds a 6-pixel gap before the help button.
      x -= 6;
      // When TitleHelp is negative, the help button keeps the index it got in
      // InitTitleButtonIndexes.
      if (consts.TitleHelp >= 0) help.ImageIndex = cached(consts.TitleHelp, consts.SmallHelp);
      place(help, TitleButtonWidth(help));
    } else {
      hide(help);
    }
  } else {
    // Without a system menu that the provider draws, all four system buttons get empty rects at
    // the right edge.
    for (TsTitleButtonState* button : {&close, &maximize, &minimize, &help}) hide(*button);
  }
  if (titleButtons_->Count() > 0) x -= 6;
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    TsTitleButton* button = titleButtons_->Items(i);
    // Hit codes are reassigned on every layout, so ButtonByCode's index mapping follows the
    // current list order.
    button->BtnData.HitCode = htUserButton + i;
    if (!button->Visible()) {
      button->BtnData.Rect = RECT{x, 0, x, 0};
      continue;
    }
    // A user button gets -1, and so no skin glyph, when it opts out of skin data or the skin has
    // no TITLEBUTTON mask.
    button->BtnData.ImageIndex = button->UseSkinData() && titleButtonMask_ >= 0 ? titleButtonMask_ : -1;
    place(button->BtnData, UserButtonWidth(*button));
  }
}

}  // namespace skin
