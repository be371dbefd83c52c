#ifdef _WIN32
// The caption buttons of a skinned form: their glyphs and places, their hot
// and pressed frames in the image, and what a press and a release do.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/paint/GlowWindows_Gdi.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;
using skin::TsSkinProvider;

namespace {

class CaptionButtonsTest : public SkinnedFormFixture {
 protected:
  RECT ButtonRect(int code) const { return provider_->SystemButton(code).Rect; }
  POINT Centre(const RECT& r) const { return Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  COLORREF WindowPixel(int x, int y) const {
    HDC dc = GetWindowDC(Wnd());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Wnd(), dc);
    return c;
  }
  int GlobalMask(const wchar_t* name) const {
    return manager_->GetMaskIndex(manager_->ConstData().GlobalInfo, L"GLOBALINFO", name);
  }
  void Press(int code) {
    const POINT p = Centre(ButtonRect(code));
    SendMessageW(Wnd(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(code), MAKELPARAM(p.x, p.y));
  }
  // A captured release at a window point, as the client point the system gives.
  void ReleaseAt(int x, int y, WPARAM keys = 0) {
    POINT p = Screen(x, y);
    ScreenToClient(Wnd(), &p);
    SendMessageW(Wnd(), WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
  }
  void CountCloses() {
    form_->OnCloseQuery = [this](TObject*, bool& canClose) {
      ++closes_;
      canClose = false;
    };
  }
  // The rounded skin with its description changed by EDIT, loaded as NAME.
  void UseEditedSkin(const wchar_t* name, const std::function<void(std::string&)>& edit) {
    std::string options = RoundedSkinDescription();
    edit(options);
    WriteFile(Skins() / name / "Options.dat", options);
    WriteFile(Skins() / name / "MASTER.BMP", RoundedSkinMaster());
    manager_->SetSkinName(name);
    Pump();
    ASSERT_EQ(manager_->SkinName(), name);
  }
  // The form shown with GLYPH as its title icon: the image's row through the icon.
  const std::uint32_t* IconRowWithGlyph(TBitmap& glyph) {
    provider_->TitleIcon()->SetGlyph(&glyph);
    Show();
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    TBitmap* image = provider_->SkinData()->CacheBmp();
    return reinterpret_cast<const std::uint32_t*>(image->ScanLine(provider_->IconRect().top + 4));
  }
  // The colour of a glyph's inside (a pixel the keyed margin leaves alone).
  COLORREF GlyphPixel(const RECT& r) const { return ImagePixel(r.left + 3, r.top + 4); }
  int closes_ = 0;
};

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

COLORREF Rgb(std::uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

}  // namespace

TEST_F(CaptionButtonsTest, ButtonsLineUpFromTheRightEdgeWithTheSkinsSpacing) {
  MakeForm();
  const skin::TsSkinData& values = manager_->SkinData();
  const int f = GetSystemMetrics(SM_CXFRAME);
  const RECT close = ButtonRect(HTCLOSE), max = ButtonRect(HTMAXBUTTON), min = ButtonRect(HTMINBUTTON);
  EXPECT_EQ(close.right, form_->Width() - values.BIRight - f);
  EXPECT_EQ(close.right - close.left, 8);  // one frame of the glyph strip
  EXPECT_EQ(max.right, close.left - values.BISpace);
  EXPECT_EQ(min.right, max.left - values.BISpace);
  EXPECT_EQ(close.bottom - close.top, provider_->CloseButtonHeight());
  EXPECT_EQ(provider_->TitleButtonsWidth(), values.BIRight + 3 * 8 + 2 * values.BISpace);
}

TEST_F(CaptionButtonsTest, GlyphsFollowTheFormsStyleAndState) {
  // A form that shows only its close button (the about window) takes the close-alone glyph.
  MakeForm(bsSingle, false);
  form_->SetBorderIcons(TBorderIcons{biSystemMenu});
  Show();
  provider_->InitTitleButtonIndexes();
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).ImageIndex, GlobalMask(L"BICLOSEALONE"));
  EXPECT_TRUE(provider_->SystemButton(HTCLOSE).BigGlyph);

  // A maximized form shows the skin's restore glyph in place of maximize:
  // here the red picture of the close strip, told apart from the yellow one.
  UseEditedSkin(L"Restoring", [](std::string& o) {
    Replace(o, "BICONNORM=@0016,0020,0040,0030,3,0", "BICONNORM=@0016,0000,0040,0010,3,0");
  });
  MakeForm();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  ShowWindow(Wnd(), SW_MAXIMIZE);
  Pump();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(GlyphPixel(ButtonRect(HTMAXBUTTON)), Rgb(kCloseGlyph));
  ShowWindow(Wnd(), SW_RESTORE);
  Pump();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(GlyphPixel(ButtonRect(HTMAXBUTTON)), Rgb(kMaxGlyph));

  // A tool window takes the small glyphs, with no space between buttons.
  UseFramedSkin();
  MakeForm(bsToolWindow);
  provider_->InitTitleButtonIndexes();
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).ImageIndex, GlobalMask(L"SICONCLOSE"));
  EXPECT_FALSE(provider_->SystemButton(HTCLOSE).BigGlyph);
}

TEST_F(CaptionButtonsTest, HotAndPressedFramesReachTheImageAndTheWindow) {
  UseFramedSkin();
  // Without glowing (and extended borders) the states are painted at once, not faded.
  manager_->Effects()->SetAllowGlowing(false);
  MakeForm();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const RECT r = ButtonRect(HTCLOSE);
  const int x = r.left + 3, y = r.top + 4;
  EXPECT_EQ(ImagePixel(x, y), Rgb(kCloseFrames[0]));
  const int builds = provider_->ImageBuildCount();

  const POINT p = Centre(r);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 1);
  EXPECT_EQ(provider_->CurrentButton(), HTCLOSE);
  EXPECT_EQ(ImagePixel(x, y), Rgb(kCloseFrames[1]));
  EXPECT_EQ(WindowPixel(x, y), Rgb(kCloseFrames[1]));

  Press(HTCLOSE);
  EXPECT_TRUE(skin::TitleButtonPressedLock());
  EXPECT_EQ(ImagePixel(x, y), Rgb(kCloseFrames[2]));
  EXPECT_EQ(WindowPixel(x, y), Rgb(kCloseFrames[2]));
  EXPECT_EQ(GetCapture(), Wnd());

  // Released over the client area: nothing runs, the button is normal again.
  CountCloses();
  ReleaseAt(form_->Width() / 2, form_->Height() / 2);
  EXPECT_EQ(closes_, 0);
  EXPECT_FALSE(skin::TitleButtonPressedLock());
  EXPECT_EQ(ImagePixel(x, y), Rgb(kCloseFrames[0]));
  // One button repainted at a time: the image was not composed again.
  EXPECT_EQ(provider_->ImageBuildCount(), builds);

  // Leaving the caption puts a hot button back.
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(p.x, p.y));
  const POINT caption = Screen(form_->Width() / 2, 8);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);
  EXPECT_EQ(ImagePixel(x, y), Rgb(kCloseFrames[0]));
}

TEST_F(CaptionButtonsTest, ReleaseActsOnTheButtonUnderItsOwnPoint) {
  MakeForm();
  CountCloses();
  const RECT close = ButtonRect(HTCLOSE);
  const int cx = (close.left + close.right) / 2, cy = (close.top + close.bottom) / 2;
  // Over the caption a captured client point lies at a negative y.
  Press(HTCLOSE);
  ReleaseAt(cx, cy);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);

  // Key flags are no hit code: Ctrl (MK_CONTROL = HTMINBUTTON) and Ctrl+left
  // (= HTMAXBUTTON) neither minimize nor maximize.
  for (WPARAM keys : {WPARAM{MK_CONTROL}, WPARAM{MK_CONTROL | MK_LBUTTON}}) {
    Press(HTCLOSE);
    ReleaseAt(form_->Width() / 2, form_->Height() / 2, keys);
    EXPECT_FALSE(IsIconic(Wnd()));
    EXPECT_FALSE(IsZoomed(Wnd()));
    Press(HTCLOSE);
    ReleaseAt(cx, cy, keys);
  }
  EXPECT_EQ(closes_, 3);
  EXPECT_FALSE(IsIconic(Wnd()));

  // A release without a press goes to the form.
  ReleaseAt(cx, cy);
  EXPECT_EQ(closes_, 3);

  // Maximize from its button, then restore.
  Press(HTMAXBUTTON);
  const RECT max = ButtonRect(HTMAXBUTTON);
  ReleaseAt((max.left + max.right) / 2, (max.top + max.bottom) / 2);
  EXPECT_TRUE(IsZoomed(Wnd()));
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  Press(HTMAXBUTTON);
  const RECT restore = ButtonRect(HTMAXBUTTON);
  ReleaseAt((restore.left + restore.right) / 2, (restore.top + restore.bottom) / 2);
  EXPECT_FALSE(IsZoomed(Wnd()));
}

TEST_F(CaptionButtonsTest, LosingTheCaptureOrCancellingClearsThePress) {
  MakeForm();
  CountCloses();
  const RECT close = ButtonRect(HTCLOSE);
  for (UINT way : {UINT{WM_CAPTURECHANGED}, UINT{WM_CANCELMODE}}) {
    Press(HTCLOSE);
    ASSERT_EQ(provider_->SystemButton(HTCLOSE).State, 2);
    if (way == WM_CAPTURECHANGED) ReleaseCapture();
    else SendMessageW(Wnd(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0) << way;
    EXPECT_FALSE(skin::TitleButtonPressedLock()) << way;
    ReleaseAt((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    EXPECT_EQ(closes_, 0) << way;
  }
  // The mouse moving while captured keeps the press (no other window turns hot).
  Press(HTCLOSE);
  const POINT inside = Screen(form_->Width() / 2, form_->Height() / 2);
  POINT client = inside;
  ScreenToClient(Wnd(), &client);
  SendMessageW(Wnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  EXPECT_TRUE(skin::TitleButtonPressedLock());
  ReleaseAt((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  EXPECT_EQ(closes_, 1);
  // A form freed while its button is pressed leaves no lock behind.
  Press(HTCLOSE);
  form_.reset();
  EXPECT_FALSE(skin::TitleButtonPressedLock());
}

TEST_F(CaptionButtonsTest, DoubleClicksOnTheIconAndTheCaption) {
  MakeForm();
  CountCloses();
  SendMessageW(Wnd(), WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
  EXPECT_EQ(closes_, 1);
  // The refused close leaves the frame drawing.
  EXPECT_FALSE(provider_->SkinData()->Updating());
  SendMessageW(Wnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_TRUE(IsZoomed(Wnd()));
  SendMessageW(Wnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_FALSE(IsZoomed(Wnd()));

  // A form that can neither maximize nor restore stays as it is.
  MakeForm(bsSingle, false);
  form_->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  Show();
  RECT before{}, after{};
  GetWindowRect(Wnd(), &before);
  SendMessageW(Wnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  GetWindowRect(Wnd(), &after);
  EXPECT_FALSE(IsZoomed(Wnd()));
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(CaptionButtonsTest, UserButtonHandlersMayRemoveButtons) {
  MakeForm(bsSizeable, false);
  auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  button->SetName(L"Pin");
  int ups = 0;
  button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
    ++ups;
    provider_->TitleButtons()->Clear();
  };
  Show();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const RECT r = button->BtnData.Rect;
  const POINT p = Centre(r);
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, skin::htUserButton, MAKELPARAM(p.x, p.y));
  ASSERT_TRUE(skin::TitleButtonPressedLock());
  ReleaseAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(provider_->TitleButtons()->Count(), 0);
  EXPECT_EQ(provider_->CurrentButton(), 0);
  EXPECT_FALSE(skin::TitleButtonPressedLock());

  // Removed on the press: the press ends there.
  auto* other = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { provider_->TitleButtons()->Clear(); };
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, skin::htUserButton, MAKELPARAM(p.x, p.y));
  EXPECT_FALSE(skin::TitleButtonPressedLock());
  EXPECT_EQ(provider_->CurrentButton(), 0);
}

TEST_F(CaptionButtonsTest, TheCaptionIconIsOpaqueWhereItDraws) {
  MakeForm();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const RECT icon = provider_->IconRect();
  ASSERT_GT(icon.right, icon.left);
  TBitmap* image = provider_->SkinData()->CacheBmp();
  // The title's own pixels beside the icon give the colour the icon changes.
  const std::uint32_t title = reinterpret_cast<const std::uint32_t*>(image->ScanLine(icon.top))[icon.right + 2];
  int drawn = 0;
  for (int y = icon.top; y < icon.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->ScanLine(y));
    for (int x = icon.left; x < icon.right; ++x) {
      if ((row[x] & 0xFFFFFF) == (title & 0xFFFFFF)) continue;
      ++drawn;
      ASSERT_EQ(row[x] >> 24, 0xFFu) << x << "," << y;
    }
  }
  EXPECT_GT(drawn, (icon.right - icon.left) * (icon.bottom - icon.top) / 3);
}

TEST_F(CaptionButtonsTest, AHotUserButtonShowsItsHintInsideTheWorkArea) {
  MakeForm(bsSizeable, false);
  auto* silent = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  auto* told = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  told->SetHint(L"Przypnij okno");
  Show();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const POINT s = Centre(silent->BtnData.Rect), t = Centre(told->BtnData.Rect);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, skin::htUserButton, MAKELPARAM(s.x, s.y));
  EXPECT_EQ(silent->BtnData.State, 1);
  EXPECT_EQ(silent->HintWindow(), nullptr);
  // Near the right edge of the work area the hint opens left of the cursor.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(Wnd(), MONITOR_DEFAULTTONEAREST), &info);
  SetCursorPos(info.rcWork.right - 5, info.rcWork.top + 100);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, skin::htUserButton + 1, MAKELPARAM(t.x, t.y));
  EXPECT_EQ(silent->BtnData.State, 0);
  ASSERT_NE(told->HintWindow(), nullptr);
  const TRect hint = told->HintWindow()->BoundsRect();
  EXPECT_LE(hint.Right, info.rcWork.right);
  EXPECT_LT(hint.Left, info.rcWork.right - 5);
  // Leaving the button frees the hint.
  const POINT caption = Screen(form_->Width() / 2, 8);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  EXPECT_EQ(told->HintWindow(), nullptr);
}

TEST_F(CaptionButtonsTest, AShortHintFadesInWhenTheSystemFadesTooltips) {
  MakeForm(bsSizeable, false);
  auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  Show();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const skin::THintFadeCalls saved = skin::HintFadeCalls();
  bool fades = true;
  struct Call {
    HWND wnd;
    DWORD time, flags;
  };
  std::vector<Call> calls;
  skin::HintFadeCalls().TooltipsFade = [&] { return fades; };
  skin::HintFadeCalls().AnimateWindow = [&](HWND wnd, DWORD time, DWORD flags) {
    calls.push_back({wnd, time, flags});
    return true;
  };
  const POINT at = Centre(button->BtnData.Rect), caption = Screen(form_->Width() / 2, 8);
  const auto hover = [&](const std::wstring& hint) {
    button->SetHint(hint);
    calls.clear();
    SendMessageW(Wnd(), WM_NCMOUSEMOVE, skin::htUserButton, MAKELPARAM(at.x, at.y));
    const HWND shown = button->HintWindow() ? button->HintWindow()->Handle() : nullptr;
    const bool visible = shown && IsWindowVisible(shown);
    SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    return std::pair{shown, visible};
  };
  const auto [shortHint, shortShown] = hover(L"Przypnij okno");
  EXPECT_TRUE(shortShown);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].wnd, shortHint);
  EXPECT_EQ(calls[0].time, 200u);
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(AW_BLEND));
  EXPECT_TRUE(hover(std::wstring(100, L'x')).second);  // a long hint shows at once
  EXPECT_TRUE(calls.empty());
  fades = false;
  EXPECT_TRUE(hover(L"Przypnij okno").second);
  EXPECT_TRUE(calls.empty());
  skin::HintFadeCalls() = saved;
}

// A 16 x 16 icon of one colour (0x00RRGGBB), opaque all over.
HICON SolidIcon(std::uint32_t rgb) {
  std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000u | rgb);
  HBITMAP colour = CreateBitmap(16, 16, 1, 32, pixels.data());
  const std::vector<std::uint8_t> zeros(16 * 2, 0);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, zeros.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

TEST_F(CaptionButtonsTest, TheCaptionIconIsTheFormsOwnElseTheApplicationsWindowIcon) {
  const HWND app = Application->Handle();
  HICON green = SolidIcon(0x00C000), blue = SolidIcon(0x0000C0);
  const auto previous = reinterpret_cast<HICON>(SendMessageW(app, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(green)));
  MakeForm(bsSizeable, false);
  Show();
  const auto iconPixel = [&] {
    provider_->SkinData()->BGChanged = true;
    provider_->PaintNonClientArea();
    const RECT r = provider_->IconRect();
    return ImagePixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  EXPECT_EQ(iconPixel(), RGB(0, 0xC0, 0));  // the application's
  form_->Icon()->SetHandle(CopyIcon(blue));
  EXPECT_EQ(iconPixel(), RGB(0, 0, 0xC0));  // the form's own
  SendMessageW(app, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(previous));
  DestroyIcon(green);
  DestroyIcon(blue);
}

TEST_F(CaptionButtonsTest, AnOwnIconGlyphIsOpaqueButItsKeyColour) {
  MakeForm(bsSizeable, false);
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(16, 16);
  glyph.Canvas()->Lock();
  HDC dc = glyph.Canvas()->Handle();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetPixel(dc, x, y, x < 8 ? RGB(0x10, 0x20, 0x30) : RGB(0xFF, 0, 0xFF));
  glyph.Canvas()->Unlock();
  const std::uint32_t* row = IconRowWithGlyph(glyph);
  const RECT icon = provider_->IconRect();
  EXPECT_EQ(row[icon.left + 2], 0xFF102030u);
  // The key colour lets the title through, alpha included.
  EXPECT_NE(row[icon.left + 12] & 0xFFFFFF, 0xFF00FFu);
  EXPECT_EQ(row[icon.left + 12], row[icon.right + 2]);
}

TEST_F(CaptionButtonsTest, AThirtyTwoBitIconGlyphIsLaidByItsOwnAlpha) {
  MakeForm(bsSizeable, false);
  TBitmap glyph;
  glyph.SetPixelFormat(pf32bit);
  glyph.SetSize(16, 16);
  for (int y = 0; y < 16; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(glyph.ScanLine(y));
    // Half-covering red on the left, nothing on the right.
    for (int x = 0; x < 16; ++x) row[x] = x < 8 ? 0x80FF0000u : 0;
  }
  const std::uint32_t* row = IconRowWithGlyph(glyph);
  const RECT icon = provider_->IconRect();
  const std::uint32_t title = row[icon.right + 2];
  // The clear half shows the title as it was, alpha included.
  EXPECT_EQ(row[icon.left + 12], title);
  // The covered half is red and title half and half.
  const COLORREF half = Rgb(row[icon.left + 2]), under = Rgb(title);
  EXPECT_NEAR(GetRValue(half), (0xFF + GetRValue(under)) / 2, 2);
  EXPECT_NEAR(GetGValue(half), GetGValue(under) / 2, 2);
}

// A minimized form that is not the main one keeps only its title, and its
// minimize button restores it: the restore glyph, and the maximize glyph on
// the maximize button, from the form's own section when GLOBALINFO has none.
TEST_F(CaptionButtonsTest, AMinimizedFormShowsItsTitleWithItsOwnSectionsGlyphs) {
  UseEditedSkin(L"OwnGlyphs", [](std::string& o) {
    Replace(o, "BICONMAX=@0016,0020,0040,0030,3,0\r\n", "");
    Replace(o, "BICONNORM=@0016,0020,0040,0030,3,0\r\n", "");
    // The form's restore glyph is the red picture, its maximize glyph the blue one.
    Replace(o, "[FORM]\r\n", "[FORM]\r\nBICONNORM=@0016,0000,0040,0010,3,0\r\nBICONMAX=@0016,0010,0040,0020,3,0\r\n");
  });
  manager_->Effects()->SetAllowGlowing(false);  // repainted at once, not faded
  MakeForm();
  ASSERT_NE(form_.get(), Application->MainForm());
  // A secondary form of a program with a main form: minimized to no taskbar
  // button of its own, it keeps its title.
  SetWindowLongW(Wnd(), GWL_EXSTYLE, GetWindowLongW(Wnd(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
  ShowWindow(Wnd(), SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(Wnd()));
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  provider_->SkinData()->BGChanged = true;
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  // The reduced picture: the title and two rows below it.
  const int f = skin::FrameWidthOf(Wnd(), nullptr, true);
  EXPECT_EQ(provider_->SkinData()->CacheBmp()->Height(), f + provider_->ProviderCaptionHeight(true) + 2);
  const RECT min = ButtonRect(HTMINBUTTON), max = ButtonRect(HTMAXBUTTON);
  ASSERT_GT(min.right, min.left);
  ASSERT_GT(max.right, max.left);
  EXPECT_EQ(GlyphPixel(min), Rgb(kCloseGlyph));
  EXPECT_EQ(GlyphPixel(max), Rgb(kMinGlyph));
  // A hover repaints the button alone with the same glyph.
  const POINT p = Centre(min);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTMINBUTTON, MAKELPARAM(p.x, p.y));
  ASSERT_EQ(provider_->SystemButton(HTMINBUTTON).State, 1);
  EXPECT_EQ(GlyphPixel(min), Rgb(kCloseGlyph));
  ShowWindow(Wnd(), SW_RESTORE);
  Pump();
}

// Glowing is allowed, but the form's state holds the fade back: the hot
// button is painted at once and opens its glow as the fade would.
TEST_F(CaptionButtonsTest, AHotButtonPaintedAtOnceGlowsWhenGlowingIsAllowed) {
  UseEditedSkin(L"Glowing", [](std::string& o) {
    Replace(o, "BIRIGHT=2\r\n", "BIRIGHT=2\r\nBICONCLOSEGLOW=1\r\nBICONCLOSEGLOWMARGIN=3\r\n"
                                "BICONCLOSEGLOW0=@0000,0000,0016,0016,1,0\r\n");
  });
  manager_->Effects()->SetAllowGlowing(true);
  MakeForm();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  provider_->SetStateBits(skin::sfsStretchedTall);
  skin::TsTitleButtonState& close = provider_->SystemButton(HTCLOSE);
  const POINT p = Centre(close.Rect);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(p.x, p.y));
  ASSERT_EQ(close.State, 1);
  EXPECT_EQ(close.Animation, nullptr);
  const HWND glow = skin::paint::GlowWindow(close.GlowId);
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(IsWindowVisible(glow));
  // Around the button on the screen.
  RECT shown{};
  GetWindowRect(glow, &shown);
  const POINT topLeft = Screen(close.Rect.left, close.Rect.top), bottomRight = Screen(close.Rect.right, close.Rect.bottom);
  EXPECT_LT(shown.left, topLeft.x);
  EXPECT_LT(shown.top, topLeft.y);
  EXPECT_GT(shown.right, bottomRight.x);
  EXPECT_GT(shown.bottom, bottomRight.y);
  // Leaving the button closes it.
  const POINT caption = Screen(form_->Width() / 2, 8);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  EXPECT_EQ(close.GlowId, -1);
  EXPECT_FALSE(IsWindow(glow));
  provider_->SetStateBits(0);
}

TEST_F(CaptionButtonsTest, SettersRepaintTheTitleAndTheFormsColour) {
  UseEditedSkin(L"Titles", [](std::string& o) {
    o += "[OWNTITLE]\r\nCOLOR=255\r\nHOTCOLOR=255\r\nSTATES=2\r\n";  // red
  });
  MakeForm();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const int x = form_->Width() / 2, y = 8;
  ASSERT_EQ(WindowPixel(x, y), kTitleHotColor);
  // Another title section: the window shows it at once.
  provider_->SetTitleSkin(L"OWNTITLE");
  Pump();
  EXPECT_EQ(WindowPixel(x, y), RGB(0xFF, 0, 0));
  provider_->SetTitleSkin(L"");
  Pump();
  EXPECT_EQ(WindowPixel(x, y), kTitleHotColor);

  // Without the application's icon the title shows through its place.
  const RECT icon = provider_->IconRect();
  ASSERT_GT(icon.right, icon.left);
  const int ix = (icon.left + icon.right) / 2, iy = (icon.top + icon.bottom) / 2;
  ASSERT_NE(WindowPixel(ix, iy), kTitleHotColor);
  provider_->SetShowAppIcon(false);
  Pump();
  EXPECT_EQ(WindowPixel(ix, iy), kTitleHotColor);
  provider_->SetShowAppIcon(true);
  Pump();
  EXPECT_NE(WindowPixel(ix, iy), kTitleHotColor);

  // The global colour, and the button face without it (a custom colour too).
  provider_->SetUseGlobalColor(false);
  EXPECT_EQ(form_->Color(), clBtnFace);
  provider_->SetUseGlobalColor(true);
  EXPECT_EQ(form_->Color(), manager_->GetGlobalColor());
  provider_->SkinData()->SetCustomColor(true);
  provider_->SetUseGlobalColor(false);
  EXPECT_EQ(form_->Color(), clBtnFace);
  provider_->SetUseGlobalColor(true);
  EXPECT_EQ(form_->Color(), clBtnFace);
}

}  // namespace skin_test
#endif
