// Buttons under their adapters: the face from the skin section, the
// pressed caption moved by one pixel, the disabled face faded toward a flat
// parent colour, check box and radio masks by button type (also glyphs a
// skin gives no frame count, and the room of a glyph without a checked
// mask), and the group box's caption band; bitmap buttons: the glyph by layout, the caption's
// width, a 32-bit glyph's alpha and a raw button's bitmap.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "classlib/controls/BitBtn.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/Forms.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/ButtonWnd.h"
#include "skin/adapters/HotWindow.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sButton.h"
#include "skin/core/SkinCommand.h"
#include "skin/core/SkinConst.h"
#include "tests/skin/adapters/AdapterFixture.h"
#include "tools/skingen/CheckStripSkin.h"

namespace skin_test {

using namespace skin::adapters;
using namespace classlib;

namespace {

struct Ink {
  int count = 0;
  RECT box{10000, 10000, -1, -1};
};

class ButtonWndTest : public AdapterFixture {
 protected:
  void TearDown() override {
    delete adapter_;
    adapter_ = nullptr;
    AdapterFixture::TearDown();
  }
  // Black pixels of the window printed through its adapter.
  static Ink InkOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    MemoryDC dc(w, h);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT);
    Ink ink;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (GetPixel(dc.Handle(), x, y) == RGB(0, 0, 0)) {
          ++ink.count;
          ink.box = RECT{std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                         std::max<LONG>(ink.box.right, x), std::max<LONG>(ink.box.bottom, y)};
        }
    return ink;
  }
  static COLORREF PrintedPixel(HWND wnd, int x, int y) {
    MemoryDC dc(300, 100);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT);
    return GetPixel(dc.Handle(), x, y);
  }
  // The adapting rule of a skinned form's children, for buttons: a control
  // whose class the manager lists as a button and that is not skinned
  // already gets a push-button adapter.
  TacBtnWnd* AdaptListedButton(TWinControl* control, skin::TsCommonData* data) {
    const int buttons = 1;  // the "Button" kind of the class lists
    if (manager_->ThirdLists(buttons).IndexOf(control->ClassName()) < 0) return nullptr;
    if (skin::SendSkinCommandToWnd(control->Handle(), skin::scIsSkinned, 0) == 1) return nullptr;
    return MakeAdapter<TacBtnWnd>(control->Handle(), false, L"", manager_.get(), data);
  }

  TacMainWnd* adapter_ = nullptr;
};

TEST_F(ButtonWndTest, AClassLibraryButtonOnASkinnedFormIsAdaptedAndASkinnedButtonIsNot) {
  manager_->UpdateThirdPartyLists(true);
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 200);
  TButton* plain = New<TButton>(form.get());
  plain->SetParent(form.get());
  plain->SetBounds(10, 10, 90, 30);
  plain->SetCaption(L"Zapisz");
  auto* skinned = New<skin::TsButton>(form.get());
  skinned->SetParent(form.get());
  skinned->SetBounds(10, 50, 90, 30);
  form->HandleNeeded();
  plain->HandleNeeded();
  skinned->HandleNeeded();

  skin::TsCommonData data(plain, true);
  TacBtnWnd* adapter = AdaptListedButton(plain, &data);
  adapter_ = adapter;
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(GetAdapter(plain->Handle()), adapter);
  EXPECT_EQ(data.SkinSection(), L"BUTTON");
  EXPECT_EQ(adapter->Caption, L"Zapisz");
  EXPECT_EQ(PrintedPixel(plain->Handle(), 45, 3), Marker(MarkerSection("BUTTON").colour));
  skin::TsCommonData other(skinned, true);
  EXPECT_EQ(AdaptListedButton(skinned, &other), nullptr);
  EXPECT_EQ(GetAdapter(skinned->Handle()), nullptr);
  delete adapter_;
  adapter_ = nullptr;
}

TEST_F(ButtonWndTest, APressedCaptionMovesOnePixelRightAndDown) {
  HWND button = Child(L"BUTTON", BS_PUSHBUTTON, 10, 10, 120, 30);
  SetWindowTextW(button, L"Zapisz");
  adapter_ = MakeAdapter<TacBtnWnd>(button, false, L"", manager_.get(), nullptr);
  const Ink up = InkOf(button);
  ASSERT_GT(up.count, 10);
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(static_cast<TacBtnWnd*>(adapter_)->CtlState(), 2);
  const Ink down = InkOf(button);
  EXPECT_EQ(down.count, up.count);
  EXPECT_EQ(down.box.left, up.box.left + 1);
  EXPECT_EQ(down.box.top, up.box.top + 1);
  // The pressed face is the section's third state.
  EXPECT_EQ(PrintedPixel(button, 1, 15), Marker(MarkerSection("BUTTON").border + 2));
}

TEST_F(ButtonWndTest, TheDisabledFaceIsFadedTowardTheFlatParentColour) {
  HWND button = Child(L"BUTTON", BS_PUSHBUTTON, 10, 10, 120, 30);
  adapter_ = MakeAdapter<TacBtnWnd>(button, false, L"", manager_.get(), nullptr);
  const unsigned face = MarkerSection("BUTTON").colour, behind = skingen::marker::kGlobalColour;
  EXPECT_EQ(PrintedPixel(button, 60, 15), Marker(face));
  EnableWindow(button, FALSE);
  // Each byte keeps 0.4 of its distance from the parent's colour.
  auto fade = [](unsigned f, unsigned b, int shift) {
    const double v = ((static_cast<int>((f >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) * 0.4) +
                     static_cast<int>((b >> shift) & 0xFF);
    return static_cast<unsigned>(std::lround(v));
  };
  const unsigned expected = (fade(face, behind, 16) << 16) | (fade(face, behind, 8) << 8) | fade(face, behind, 0);
  EXPECT_EQ(PrintedPixel(button, 60, 15), Marker(expected));
}

TEST_F(ButtonWndTest, CheckBoxesAndRadiosTakeTheirMasksByType) {
  struct Row {
    DWORD type;
    const wchar_t* unchecked;
    const wchar_t* checked;
  };
  const Row rows[] = {
      {BS_CHECKBOX, L"BOXUNCHECKED", L"BOXCHECKED"},          {BS_AUTOCHECKBOX, L"BOXUNCHECKED", L"BOXCHECKED"},
      {BS_3STATE, L"BOXUNCHECKED", L"BOXCHECKED"},            {BS_AUTO3STATE, L"BOXUNCHECKED", L"BOXCHECKED"},
      {BS_RADIOBUTTON, L"RADIOUNCHECKED", L"RADIOCHECKED"},   {BS_AUTORADIOBUTTON, L"RADIOUNCHECKED", L"RADIOCHECKED"},
  };
  const int global = manager_->GetSkinIndex(L"GLOBALINFO");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    HWND box = Child(L"BUTTON", r.type, 10, 10, 150, 20);
    SetWindowTextW(box, L"Serwis");
    auto* adapter = MakeAdapter<TacCheckBoxWnd>(box, false, L"", manager_.get(), nullptr);
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    EXPECT_EQ(adapter->CheckMaskIndex(style), manager_->GetMaskIndex(global, L"GLOBALINFO", r.unchecked));
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(adapter->CheckMaskIndex(style), manager_->GetMaskIndex(global, L"GLOBALINFO", r.checked));
    // The glyph is drawn at the left edge, centred vertically.
    const unsigned colour = [&] {
      for (const auto& g : skingen::marker::kGlobalGlyphs)
        if (std::wstring(r.checked) == std::wstring(g.name, g.name + std::strlen(g.name))) return g.colour;
      return 0u;
    }();
    EXPECT_EQ(PrintedPixel(box, 2, 10), Marker(colour));
    EXPECT_FALSE(adapter->OwnerDrawn);
    delete adapter;
    DestroyWindow(box);
  }
  // A three-state box shows the grey mask when indeterminate.
  HWND box = Child(L"BUTTON", BS_AUTO3STATE, 10, 10, 150, 20);
  auto* adapter = MakeAdapter<TacCheckBoxWnd>(box, false, L"", manager_.get(), nullptr);
  SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(adapter->CheckMaskIndex(GetWindowLongPtrW(box, GWL_STYLE)),
            manager_->GetMaskIndex(global, L"GLOBALINFO", L"BOXGRAYED"));
  delete adapter;
}

// A radio of another library that also holds an indeterminate state (the
// system's radio refuses it), reported through the button state.
WNDPROC threeStateRadioNext = nullptr;
LRESULT CALLBACK ThreeStateRadio(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_GETSTATE) return CallWindowProcW(threeStateRadioNext, wnd, msg, wParam, lParam) | BST_INDETERMINATE;
  return CallWindowProcW(threeStateRadioNext, wnd, msg, wParam, lParam);
}

// An indeterminate radio shows the grey box, as a three-state box does.
TEST_F(ButtonWndTest, AnIndeterminateRadioShowsTheGreyBox) {
  unsigned grey = 0;
  for (const auto& g : skingen::marker::kGlobalGlyphs)
    if (std::strcmp(g.name, "BOXGRAYED") == 0) grey = g.colour;
  const int global = manager_->GetSkinIndex(L"GLOBALINFO");
  for (const DWORD type : {BS_RADIOBUTTON, BS_AUTORADIOBUTTON}) {
    SCOPED_TRACE(type);
    HWND radio = Child(L"BUTTON", type, 10, 10, 150, 20);
    SetWindowTextW(radio, L"Serwis");
    threeStateRadioNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(radio, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThreeStateRadio)));
    std::unique_ptr<TacCheckBoxWnd> adapter(MakeAdapter<TacCheckBoxWnd>(radio, false, L"", manager_.get(), nullptr));
    EXPECT_EQ(adapter->CheckMaskIndex(GetWindowLongPtrW(radio, GWL_STYLE)),
              manager_->GetMaskIndex(global, L"GLOBALINFO", L"BOXGRAYED"));
    EXPECT_EQ(PrintedPixel(radio, 2, 10), Marker(grey));
    adapter.reset();
    DestroyWindow(radio);
  }
}

// The box's caption: after the glyph at the left; with BS_LEFTTEXT from the
// left edge, the glyph at the right; right-aligned up to 6 pixels before
// the glyph when also reading right to left; over several lines with
// BS_MULTILINE.
TEST_F(ButtonWndTest, ACheckBoxCaptionTakesItsSideAndItsLines) {
  const int width = 160, gw = skingen::marker::kGlyphSize;
  const unsigned unchecked = [] {
    for (const auto& g : skingen::marker::kGlobalGlyphs)
      if (std::strcmp(g.name, "BOXUNCHECKED") == 0) return g.colour;
    return 0u;
  }();
  struct Case {
    const char* what;
    DWORD style, exStyle;
    int glyphX;  // a column of the glyph
  };
  const Case cases[] = {{"glyph left", 0, 0, 2},
                        {"left text", BS_LEFTTEXT, 0, width - 3},
                        {"left text, right to left", BS_LEFTTEXT, WS_EX_RTLREADING, width - 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND box = Child(L"BUTTON", BS_CHECKBOX | c.style, 10, 10, width, 40, c.exStyle);
    SetWindowTextW(box, L"Serwis");
    std::unique_ptr<TacMainWnd> adapter(MakeAdapter<TacCheckBoxWnd>(box, false, L"", manager_.get(), nullptr));
    EXPECT_EQ(PrintedPixel(box, c.glyphX, 20), Marker(unchecked));
    const Ink ink = InkOf(box);
    ASSERT_GT(ink.count, 10);
    if (c.exStyle) {
      EXPECT_LE(ink.box.right, width - gw - 6);
      EXPECT_GE(ink.box.right, width - gw - 6 - 5);  // the last letter's side bearing
    } else {
      const int start = c.style ? 2 : gw + 4;
      EXPECT_GE(ink.box.left, start);
      EXPECT_LE(ink.box.left, start + 2);
    }
    adapter.reset();
    DestroyWindow(box);
  }
  // A caption longer than the box: one line, or wrapped with BS_MULTILINE.
  int heights[2] = {};
  for (const bool multi : {false, true}) {
    HWND box = Child(L"BUTTON", BS_CHECKBOX | (multi ? BS_MULTILINE : 0), 10, 10, 120, 60);
    SetWindowTextW(box, L"Przypominaj o serwisie zegarka");
    std::unique_ptr<TacMainWnd> adapter(MakeAdapter<TacCheckBoxWnd>(box, false, L"", manager_.get(), nullptr));
    const Ink ink = InkOf(box);
    heights[multi] = ink.box.bottom - ink.box.top;
    EXPECT_LT(ink.box.right, 120) << multi;
    adapter.reset();
    DestroyWindow(box);
  }
  ASSERT_GT(heights[0], 4);
  EXPECT_GT(heights[1], heights[0] * 3 / 2);
}

// Under the check-strip skin, whose check glyphs leave ImageCount at 0: the
// glyph is one frame of its whole strip, both of its colours drawn, and the
// caption starts after it. A state without a mask of its own (the grey box)
// draws no glyph but keeps the checked glyph's room; a kind without a
// checked mask (the radio) lays out a 16 x 16 glyph, drawing what mask its
// state has at that place.
class CheckStripBoxTest : public ButtonWndTest {
 protected:
  const char* SkinFile() const override { return testfiles::CheckStripSkinFile(); }
};

TEST_F(CheckStripBoxTest, GlyphsWithoutAFrameCountAndTheFallbackSize) {
  namespace strip = skingen::checkstrip;
  const int width = 160, height = 30;
  const auto glyphOf = [](const char* name) {
    for (const auto& g : strip::kGlyphs)
      if (std::strcmp(g.name, name) == 0) return &g;
    return static_cast<const strip::TCheckGlyph*>(nullptr);
  };
  struct Case {
    const char* what;
    DWORD style;
    WPARAM check;
    const char* glyph;  // null: no glyph drawn
    int glyphTop, captionLeft;
  };
  const int stripTop = (height - strip::kGlyphHeight) / 2, fallbackTop = (height - 16) / 2;
  const Case cases[] = {
      {"unchecked box", BS_CHECKBOX, BST_UNCHECKED, "BOXUNCHECKED", stripTop, strip::kGlyphWidth + 4},
      {"checked box", BS_CHECKBOX, BST_CHECKED, "BOXCHECKED", stripTop, strip::kGlyphWidth + 4},
      {"grey box, no mask of its own", BS_3STATE, BST_INDETERMINATE, nullptr, stripTop, strip::kGlyphWidth + 4},
      {"radio, no checked mask", BS_RADIOBUTTON, BST_UNCHECKED, "RADIOUNCHECKED", fallbackTop, 16 + 4},
  };
  const COLORREF face = Marker(strip::kCheckBoxColour);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND box = Child(L"BUTTON", c.style, 10, 10, width, height);
    SetWindowTextW(box, L"Serwis");
    SendMessageW(box, BM_SETCHECK, c.check, 0);
    std::unique_ptr<TacMainWnd> adapter(MakeAdapter<TacCheckBoxWnd>(box, false, L"", manager_.get(), nullptr));
    const int lastRow = c.glyphTop + strip::kGlyphHeight - 1;
    if (const strip::TCheckGlyph* g = c.glyph ? glyphOf(c.glyph) : nullptr) {
      EXPECT_EQ(PrintedPixel(box, 0, c.glyphTop), Marker(g->left));
      EXPECT_EQ(PrintedPixel(box, strip::kLeftPart - 1, lastRow), Marker(g->left));
      EXPECT_EQ(PrintedPixel(box, strip::kLeftPart, c.glyphTop), Marker(g->right));
      EXPECT_EQ(PrintedPixel(box, strip::kGlyphWidth - 1, lastRow), Marker(g->right));
    } else {
      EXPECT_EQ(PrintedPixel(box, strip::kLeftPart, height / 2), face);
    }
    EXPECT_EQ(PrintedPixel(box, 2, c.glyphTop - 1), face);
    EXPECT_EQ(PrintedPixel(box, strip::kGlyphWidth, height / 2), face);
    const Ink ink = InkOf(box);
    ASSERT_GT(ink.count, 10);
    EXPECT_GE(ink.box.left, c.captionLeft);
    EXPECT_LE(ink.box.left, c.captionLeft + 2);
    adapter.reset();
    DestroyWindow(box);
  }
}

// A mouse move reported while the cursor is already off the button (a held
// capture) ends its hot state, unless the manager's effects turn hot
// tracking off.
TEST_F(ButtonWndTest, ACursorOffTheButtonEndsItsHotStateUnlessHotTrackingIsOff) {
  HWND wnd = Child(L"BUTTON", BS_PUSHBUTTON, 10, 10, 120, 30);
  adapter_ = MakeAdapter<TacBtnWnd>(wnd, false, L"", manager_.get(), nullptr);
  RECT r{};
  GetWindowRect(wnd, &r);
  ScrollPlatform().CursorPos = [r] { return POINT{r.right + 40, r.bottom + 40}; };
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(IsHotWindow(wnd));
  manager_->SetEffectsFlags(skin::TsSkinManager::efHotTrackingOff);
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(IsHotWindow(wnd));
  manager_->SetEffectsFlags(0);
  SetHotWindow(*manager_, nullptr);
}

TEST_F(ButtonWndTest, AGroupBoxAnswersItsCaptionBandHeight) {
  HWND group = Child(L"BUTTON", BS_GROUPBOX, 10, 10, 200, 120);
  SetWindowTextW(group, L"Koperta");
  adapter_ = MakeAdapter<TacGroupBoxWnd>(group, false, L"", manager_.get(), nullptr);
  EXPECT_EQ(adapter_->SkinData->SkinSection(), L"GROUPBOX");
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = GetSystemFont(5);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, L"Koperta", 7, &r, DT_CALCRECT | DT_CENTER);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  const int band = std::max<int>(4, r.bottom - r.top) + 2;
  EXPECT_EQ(skin::SendSkinCommandToWnd(group, skin::scGetCaptionHeight, 0), band);
  // The frame starts half-way down the band; the inside is the section's.
  EXPECT_EQ(PrintedPixel(group, 100, band / 2), Marker(MarkerSection("GROUPBOX").border));
  EXPECT_EQ(PrintedPixel(group, 100, 60), Marker(MarkerSection("GROUPBOX").colour));
  SetWindowTextW(group, L"");
  EXPECT_EQ(skin::SendSkinCommandToWnd(group, skin::scGetCaptionHeight, 0), 6);
}

// A foreign bitmap button: its glyph, of one colour, where the layout puts
// it around the measured caption, one pixel further while pressed; the
// width the caption may take; a single-frame 32-bit glyph drawn through its
// alpha; a raw button's bitmap moving the caption and not drawn.
class BitBtnWndTest : public ButtonWndTest {
 protected:
  void SetUp() override {
    ButtonWndTest::SetUp();
    form_.reset(New<TForm>(nullptr));
    form_->SetBounds(0, 0, 300, 200);
    button_ = New<TBitBtn>(form_.get());
    button_->SetParent(form_.get());
    button_->SetBounds(10, 10, 150, 80);
    button_->SetCaption(L"Zapisz");
    form_->HandleNeeded();
    button_->HandleNeeded();
  }
  void TearDown() override {
    delete adapter_;
    adapter_ = nullptr;
    data_.reset();
    form_.reset();
    ButtonWndTest::TearDown();
  }
  TacBitBtnWnd* Adapt() {
    data_ = std::make_unique<skin::TsCommonData>(button_, true);
    adapter_ = MakeAdapter<TacBitBtnWnd>(button_->Handle(), false, L"", manager_.get(), data_.get());
    return static_cast<TacBitBtnWnd*>(adapter_);
  }
  // A glyph of W x H pixels: Pick gives each pixel's 0xAARRGGBB.
  void SetGlyph(int w, int h, TPixelFormat format, const std::function<std::uint32_t(int, int)>& pick) {
    TBitmap glyph;
    glyph.SetPixelFormat(format);
    glyph.SetSize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = pick(x, y);
        if (format == pf32bit) {
          reinterpret_cast<std::uint32_t*>(glyph.ScanLine(y))[x] = p;
        } else {
          std::uint8_t* row = glyph.ScanLine(y) + 3 * x;
          row[0] = p & 0xFF;
          row[1] = (p >> 8) & 0xFF;
          row[2] = (p >> 16) & 0xFF;
        }
      }
    button_->SetGlyph(&glyph);
  }
  // The box of the printed pixels of a colour (each channel within Tolerance).
  static RECT BoxOf(HWND wnd, COLORREF colour, int tolerance = 0) {
    RECT r;
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    MemoryDC dc(w, h);
    SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT);
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (const COLORREF c = GetPixel(dc.Handle(), x, y);
            std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
            std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
            std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance)
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
    return box.right > box.left ? box : RECT{};
  }

  std::unique_ptr<TForm> form_;
  TBitBtn* button_ = nullptr;
  std::unique_ptr<skin::TsCommonData> data_;
};

constexpr COLORREF kGlyphColour = RGB(0x12, 0x34, 0x56);

TEST_F(BitBtnWndTest, TheGlyphLiesWhereItsLayoutPutsIt) {
  constexpr int gw = 16, gh = 12, sp = 4;
  // (The bottom-left pixel gives the glyph's transparent colour.)
  SetGlyph(gw, gh, pf24bit, [](int x, int y) { return x == 0 && y == gh - 1 ? 0xFFFFFFu : 0x123456u; });
  button_->SetSpacing(sp);
  TacBitBtnWnd* adapter = Adapt();
  const int w = button_->Width(), h = button_->Height();
  for (const TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
    SCOPED_TRACE(layout);
    button_->SetLayout(layout);
    adapter->SkinData->BGChanged = true;
    SIZE text{};
    adapter->TextSize(text);
    ASSERT_GT(text.cx, 0);
    const int tw = text.cx, th = text.cy;
    POINT want{};
    switch (layout) {
      case blGlyphLeft: want = POINT{(w - gw - tw - sp) / 2, (h - gh) / 2}; break;
      case blGlyphRight: want = POINT{(w - gw + sp + tw) / 2, (h - gh) / 2}; break;
      case blGlyphTop: want = POINT{(w - gw) / 2 + 1, (h - gh - th - sp) / 2}; break;
      case blGlyphBottom: want = POINT{(w - gw) / 2 + 1, h - (h - gh - th - sp) / 2 - gh}; break;
    }
    const RECT glyph = BoxOf(button_->Handle(), kGlyphColour);
    EXPECT_EQ(glyph.left, want.x);
    EXPECT_EQ(glyph.top, want.y);
    EXPECT_EQ(glyph.right - glyph.left, gw);
    EXPECT_EQ(glyph.bottom - glyph.top, gh);
    // Beside the glyph the caption may take the width less the glyph and
    // the spacing; above or below it the whole width (Margin -1 widens it).
    const bool beside = layout == blGlyphLeft || layout == blGlyphRight;
    EXPECT_EQ(adapter->MaxCaptionWidth(), w + 2 - (beside ? gw + sp : 0));
    SendMessageW(button_->Handle(), BM_SETSTATE, TRUE, 0);
    const RECT pressed = BoxOf(button_->Handle(), kGlyphColour);
    EXPECT_EQ(pressed.left, want.x + 1);
    EXPECT_EQ(pressed.top, want.y + 1);
    SendMessageW(button_->Handle(), BM_SETSTATE, FALSE, 0);
  }
  button_->SetCaption(L"");
  EXPECT_EQ(adapter->MaxCaptionWidth(), 0);
}

TEST_F(BitBtnWndTest, AOneFrame32BitGlyphShowsTheFaceThroughItsClearPixels) {
  // Left half opaque blue, right half clear (its colour bytes red).
  SetGlyph(16, 16, pf32bit, [](int x, int) { return x < 8 ? 0xFF0000FFu : 0x00FF0000u; });
  Adapt();
  // (Blending through alpha 255 may round a channel by one.)
  const RECT blue = BoxOf(button_->Handle(), RGB(0, 0, 0xFF), 2);
  ASSERT_GT(blue.right, blue.left);
  EXPECT_EQ(blue.right - blue.left, 8);
  EXPECT_EQ(BoxOf(button_->Handle(), RGB(0xFF, 0, 0), 0x40).right, 0);
  EXPECT_EQ(PrintedPixel(button_->Handle(), blue.right + 4, (blue.top + blue.bottom) / 2),
            Marker(MarkerSection("BUTTON").colour));
}

TEST_F(BitBtnWndTest, ARawButtonsBitmapMovesItsCaptionAndIsNotDrawn) {
  HWND plain = Child(L"BUTTON", BS_PUSHBUTTON, 10, 10, 150, 40);
  HWND withImage = Child(L"BUTTON", BS_PUSHBUTTON | BS_BITMAP, 10, 60, 150, 40);
  for (HWND b : {plain, withImage}) SetWindowTextW(b, L"Zapisz");
  HBITMAP bitmap = test_support::SolidBitmap(20, 14, kGlyphColour);
  SendMessageW(withImage, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  std::unique_ptr<TacMainWnd> first(MakeAdapter<TacBitBtnWnd>(plain, false, L"", manager_.get(), nullptr));
  std::unique_ptr<TacMainWnd> second(MakeAdapter<TacBitBtnWnd>(withImage, false, L"", manager_.get(), nullptr));
  SIZE size{};
  static_cast<TacBitBtnWnd*>(second.get())->GlyphSize(size);
  EXPECT_EQ(size.cx, 20);
  EXPECT_EQ(size.cy, 14);
  const Ink without = InkOf(plain), with = InkOf(withImage);
  ASSERT_GT(without.count, 10);
  EXPECT_EQ(with.box.left, without.box.left + 20 / 2 + 1);
  EXPECT_EQ(BoxOf(withImage, kGlyphColour).right, 0);
  second.reset();
  first.reset();
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace skin_test
