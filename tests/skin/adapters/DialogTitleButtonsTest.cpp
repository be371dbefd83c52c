// The skinned dialog's title buttons as the window shows them: which of the
// skin's masks each kind of frame takes, the skin's spacing between them,
// their place on a maximized dialog with an extended border, the inactive
// look in every state, and a maximize button that can do nothing answering
// as caption.
#include "skin/forms/BorderForm.h"
#include "tests/skin/adapters/DialogFixture.h"

namespace skin_test {

namespace {

// The marker skin's title-button masks (frame 0).
constexpr unsigned kSmallClose = 0x70A070, kSmallMin = 0x80A080;
constexpr unsigned kBigClose = 0xB07070, kCloseAlone = 0xB07870, kBigMin = 0xB08070, kBigMax = 0xB08870,
                   kBigHelp = 0xB09870;

bool Shows(const RECT& box) { return box.right > box.left; }

constexpr DWORD kModal = WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kSizable = WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class DialogTitleButtonsTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    manager_->Effects()->SetAllowGlowing(false);  // states show at once, without fades
  }
  void TearDown() override {
    Close();
    DialogFixture::TearDown();
  }
  TacDialogWnd* Make(DWORD style, DWORD exStyle = WS_EX_DLGMODALFRAME) {
    wnd_ = RawDialog(style | WS_VISIBLE, 300, 200, exStyle);
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    return DialogAdapter(wnd_);
  }
  void Close() {
    if (wnd_ && IsWindow(wnd_)) DestroyWindow(wnd_);
    wnd_ = nullptr;
    DestroySomeWindow();
  }
  LPARAM OnScreen(POINT p) const {
    RECT wr{};
    GetWindowRect(wnd_, &wr);
    return MAKELPARAM(wr.left + p.x, wr.top + p.y);
  }
  skin::TsConstData& Masks() { return manager_->Skin()->ConstData; }
  HWND wnd_ = nullptr;
};

TEST_F(DialogTitleButtonsTest, EachKindOfFrameTakesItsMasks) {
  struct Case {
    const char* what;
    DWORD style, exStyle;
    bool skinHasSmall, skinHasAlone;
    unsigned close, help;
  };
  const Case cases[] = {
      {"modal frame", kModal, WS_EX_DLGMODALFRAME, true, true, kSmallClose, 0},
      {"modal frame, no small masks", kModal, WS_EX_DLGMODALFRAME, false, true, kCloseAlone, 0},
      {"modal frame with help", kModal, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP, true, true, kSmallClose, kBigHelp},
      {"sizable", kSizable, 0, true, true, kBigClose, 0},
      {"sizable without boxes", WS_SYSMENU | WS_THICKFRAME, 0, true, true, kCloseAlone, 0},
      {"sizable without boxes, no lone close", WS_SYSMENU | WS_THICKFRAME, 0, true, false, kBigClose, 0},
  };
  const skin::TsConstData saved = Masks();
  for (const Case& c : cases) {
    if (!c.skinHasSmall) Masks().SmallClose = -1;
    if (!c.skinHasAlone) Masks().TitleCloseAlone = -1;
    ASSERT_NE(Make(c.style, c.exStyle), nullptr) << c.what;
    const TShownWindow shown(wnd_);
    for (const unsigned close : {kSmallClose, kBigClose, kCloseAlone})
      EXPECT_EQ(Shows(shown.Box(close)), close == c.close) << c.what << std::hex << ", " << close;
    EXPECT_EQ(Shows(shown.Box(kBigHelp)), c.help != 0) << c.what;
    Close();
    Masks() = saved;
  }
}

// The skin's spacing lies between the buttons; after a small close button
// of a modal frame there is none.
TEST_F(DialogTitleButtonsTest, TheSkinsSpacingLiesBetweenTheButtons) {
  manager_->Skin()->SkinData.BISpace = 4;
  struct Case {
    const char* what;
    DWORD style;
    std::vector<unsigned> fromRight;  // the buttons' masks
    std::vector<int> gaps;
  };
  const Case cases[] = {{"sizable", kSizable, {kBigClose, kBigMax, kBigMin}, {4, 4}},
                        {"modal frame with a minimize button", kModal | WS_MINIMIZEBOX, {kSmallClose, kSmallMin}, {0}}};
  for (const Case& c : cases) {
    ASSERT_NE(Make(c.style), nullptr) << c.what;
    const TShownWindow shown(wnd_);
    for (size_t i = 0; i + 1 < c.fromRight.size(); ++i) {
      const RECT right = shown.Box(c.fromRight[i]), left = shown.Box(c.fromRight[i + 1]);
      ASSERT_FALSE(IsRectEmpty(&right) || IsRectEmpty(&left)) << c.what << i;
      EXPECT_EQ(right.left - left.right, c.gaps[i]) << c.what << i;
    }
    Close();
  }
}

// A maximize button that can neither maximize nor restore (a modal frame)
// answers as caption at its drawn centre.
TEST_F(DialogTitleButtonsTest, AMaximizeButtonThatCanDoNothingAnswersAsCaption) {
  struct Case {
    const char* what;
    DWORD style;
    unsigned close;
    LRESULT hit;
  };
  const Case cases[] = {{"sizable", kSizable, kBigClose, kHitMax},
                        {"modal frame", kModal | WS_MAXIMIZEBOX, kSmallClose, HTCAPTION}};
  for (const Case& c : cases) {
    ASSERT_NE(Make(c.style), nullptr) << c.what;
    const RECT close = TShownWindow(wnd_).Box(c.close);
    ASSERT_FALSE(IsRectEmpty(&close)) << c.what;
    // Every title-button mask of the marker skin has one size, and the skin
    // puts no space after the close button: the maximize button lies
    // right beside it.
    const POINT maxCentre{BoxCentre(close).x - (close.right - close.left), BoxCentre(close).y};
    EXPECT_EQ(SendMessageW(wnd_, WM_NCHITTEST, 0, OnScreen(maxCentre)), c.hit) << c.what;
    EXPECT_EQ(SendMessageW(wnd_, WM_NCHITTEST, 0, OnScreen(BoxCentre(close))), kHitClose) << c.what;
    Close();
  }
}

// A button of an inactive dialog, or one that cannot act, keeps its
// inactive look hot and pressed too.
TEST_F(DialogTitleButtonsTest, TheInactiveLookHoldsInEveryState) {
  struct Case {
    const char* what;
    bool inactive, noClose;
    int state;
    bool plain;  // drawn in the mask's own colour
  };
  const Case cases[] = {{"active, hot", false, false, 1, true},
                        {"inactive, hot", true, false, 1, false},
                        {"close not allowed, hot", false, true, 1, false},
                        {"inactive, pressed", true, false, 2, false}};
  for (const Case& c : cases) {
    ASSERT_NE(Make(kModal), nullptr) << c.what;
    const RECT close = TShownWindow(wnd_).Box(kSmallClose);
    ASSERT_FALSE(IsRectEmpty(&close)) << c.what;
    const ULONG_PTR classStyle = GetClassLongPtrW(wnd_, GCL_STYLE);
    if (c.noClose) SetClassLongPtrW(wnd_, GCL_STYLE, static_cast<LONG_PTR>(classStyle | CS_NOCLOSE));
    if (c.inactive) SendMessageW(wnd_, WM_NCACTIVATE, FALSE, 0);
    const LPARAM at = OnScreen(BoxCentre(close));
    if (c.state == 1) SendMessageW(wnd_, WM_NCHITTEST, 0, at);
    else SendMessageW(wnd_, WM_NCLBUTTONDOWN, kHitClose, at);
    const COLORREF shown = TShownWindow(wnd_).At(BoxCentre(close));
    EXPECT_EQ(shown == Marker(kSmallClose + static_cast<unsigned>(c.state)), c.plain) << c.what;
    SetClassLongPtrW(wnd_, GCL_STYLE, static_cast<LONG_PTR>(classStyle));
    Close();
  }
}

// A zoomed dialog's maximize button shows the skin's restore glyph; a skin
// without one gives the dialog section's own, not the maximize glyph again.
TEST_F(DialogTitleButtonsTest, AZoomedDialogTakesTheRestoreGlyphOfItsSectionWhenTheSkinHasNone) {
  std::vector<skin::TsMaskData>& masks = manager_->Skin()->Masks;
  const std::size_t count = masks.size();
  const skin::TsConstData saved = Masks();
  TacDialogWnd* adapter = Make(kSizable, 0);
  ASSERT_NE(adapter, nullptr);
  // The section's own glyph: the help glyph's picture, which this dialog
  // shows nowhere else.
  skin::TsMaskData own = masks[static_cast<std::size_t>(Masks().TitleHelp)];
  own.ClassName = adapter->SkinData->SkinSection();
  own.PropertyName = L"BICONNORM";
  masks.push_back(own);
  // A skin whose GLOBALINFO gives no restore glyph.
  const auto global = static_cast<std::size_t>(Masks().TitleNorm);
  masks[global].PropertyName = L"BICONNORM-NOT";
  Masks().TitleNorm = -1;
  ShowWindow(wnd_, SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(wnd_));
  adapter->SkinData->BGChanged = true;
  RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  const TShownWindow shown(wnd_);
  EXPECT_TRUE(Shows(shown.Box(kBigClose)));
  EXPECT_TRUE(Shows(shown.Box(kBigHelp)));
  EXPECT_FALSE(Shows(shown.Box(kBigMax)));
  Close();
  masks.resize(count);
  masks[global].PropertyName = L"BICONNORM";
  Masks() = saved;
}

// On a maximized dialog with an extended border the buttons come down: by
// 3 pixels when the skin aligns them to the top, by half the frame when it
// centres them. Measured on the screen from the dialog's window top to the
// close glyph's first drawn row in the border window's picture.
TEST_F(DialogTitleButtonsTest, AMaximizedBorderedDialogsButtonsComeDown) {
  manager_->SetExtendedBorders(true);
  manager_->Skin()->SkinData.BITop = 2;
  struct TPlace {
    int glyphBelowWindowTop;
    int frame;  // the window's frame beside the client, as the system has it
  };
  const auto measure = [&](bool zoomed) {
    TacDialogWnd* adapter = Make(kSizable, 0);
    EXPECT_NE(adapter, nullptr);
    if (!adapter) return TPlace{};
    const skin::TacBorderForm* border = adapter->BorderForm();
    EXPECT_NE(border, nullptr);
    if (zoomed) ShowWindow(wnd_, SW_MAXIMIZE);
    EXPECT_EQ(IsZoomed(wnd_) != FALSE, zoomed);
    adapter->SkinData->BGChanged = true;
    adapter->PaintNonClientArea();
    // The cache is the border window's whole picture.
    classlib::TBitmap* picture = adapter->SkinData->CacheBmp();
    const RECT close = MarkerBox(picture->Canvas()->Handle(), picture->Width(), picture->Height(), kBigClose);
    EXPECT_FALSE(IsRectEmpty(&close));
    RECT shown{}, window{};
    GetWindowRect(border ? border->BorderWindow() : nullptr, &shown);
    EXPECT_EQ(shown.right - shown.left, picture->Width());
    GetWindowRect(wnd_, &window);
    POINT client{0, 0};
    ClientToScreen(wnd_, &client);
    const TPlace place{shown.top + close.top - window.top, static_cast<int>(client.x - window.left)};
    Close();
    return place;
  };
  for (const int align : {1, 0}) {
    SCOPED_TRACE(align);
    manager_->Skin()->SkinData.BIVAlign = static_cast<std::int16_t>(align);
    const TPlace restored = measure(false), zoomed = measure(true);
    ASSERT_GT(zoomed.frame, 0);
    EXPECT_EQ(zoomed.glyphBelowWindowTop - restored.glyphBelowWindowTop, align == 1 ? 3 : zoomed.frame / 2);
  }
}

}  // namespace
}  // namespace skin_test
