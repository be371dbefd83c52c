// An MDI child under the skin maximized, restored, minimized and closed
// through its own system commands and through the buttons its frame's
// menu line shows for it, the frame's caption while it is maximized, and
// what the frame and the other children do meanwhile.
#include "classlib/controls/Application.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/MDIFrameFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class MDIChildCommandsTest : public MDIFrameFixture {
 protected:
  // Three children with menus of their own; the last one made is active.
  void MakeFrameWithChildren() {
    MakeFrame();
    cards_ = AddChild(L"Karta", {{L"Karta", 1}});
    watches_ = AddChild(L"Zegarek", {{L"Zegarek", 2}});
    service_ = AddChild(L"Serwis", {{L"Serwis", 5}});
  }
  void Command(TForm* child, WPARAM command) {
    // As the child's system menu gives its choice.
    PostMessageW(child->Handle(), WM_SYSCOMMAND, command, 0);
    PumpFor(30);
  }
  void ClickLineButton(int code) {
    const POINT centre = Centre(provider_->SystemButton(code).Rect);
    ClickAt(OnScreen(centre.x, centre.y));
  }
  std::wstring FrameTitle() const { return frame_->Caption(); }

  TForm* cards_ = nullptr;
  TForm* watches_ = nullptr;
  TForm* service_ = nullptr;
};

bool Zoomed(TForm* form) { return IsZoomed(form->Handle()) != 0; }
bool Iconic(TForm* form) { return IsIconic(form->Handle()) != 0; }

}  // namespace

TEST_F(MDIChildCommandsTest, AChildsStatesThroughItsSystemMenuAndThroughTheLinesButtons) {
  MakeFrameWithChildren();
  Activate(cards_);
  Command(cards_, SC_MAXIMIZE);
  ASSERT_TRUE(Zoomed(cards_));
  EXPECT_FALSE(Zoomed(watches_) || Zoomed(service_));
  EXPECT_TRUE(provider_->MdiButtonsVisible());
  EXPECT_NE(FrameTitle().find(L"Karta"), std::wstring::npos) << "the frame's caption takes the child's title";
  EXPECT_FALSE(provider_->SkinData()->CtrlSkinState & StateInUpdate);

  // The line's restore button, clicked where it is drawn.
  ClickLineButton(htMdiRestore);
  EXPECT_FALSE(Zoomed(cards_));
  EXPECT_FALSE(provider_->MdiButtonsVisible());
  EXPECT_EQ(FrameTitle(), L"Kolekcja");

  Command(cards_, SC_MAXIMIZE);
  ASSERT_TRUE(provider_->MdiButtonsVisible());
  ClickLineButton(htMdiMinimize);
  EXPECT_TRUE(Iconic(cards_));
  EXPECT_FALSE(Zoomed(watches_) || Zoomed(service_));
  EXPECT_FALSE(provider_->MdiButtonsVisible());

  // Restored from its icon it comes back maximized, as it was.
  Command(cards_, SC_RESTORE);
  EXPECT_TRUE(Zoomed(cards_));
  EXPECT_TRUE(provider_->MdiButtonsVisible());
  Command(cards_, SC_MINIMIZE);
  EXPECT_TRUE(Iconic(cards_));
  Command(cards_, SC_MAXIMIZE);
  ASSERT_TRUE(Zoomed(cards_));
  // Closed through the line (the program frees a closed child).
  cards_->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  for (auto& child : children_)
    if (child.get() == cards_) child.release();
  // The client hands the maximized place to the next child, with the
  // line's buttons and the frame's caption.
  ClickLineButton(htMdiClose);
  EXPECT_EQ(frame_->MDIChildCount(), 2);
  ASSERT_TRUE(Zoomed(watches_) || Zoomed(service_));
  TForm* next = Zoomed(watches_) ? watches_ : service_;
  EXPECT_TRUE(provider_->MdiButtonsVisible());
  EXPECT_NE(FrameTitle().find(next->Caption()), std::wstring::npos);
  EXPECT_FALSE(provider_->SkinData()->CtrlSkinState & StateInUpdate);
  // Restored, the system's entries leave the bar.
  Command(next, SC_RESTORE);
  EXPECT_FALSE(provider_->MdiButtonsVisible());
  EXPECT_EQ(GetMenuItemCount(GetMenu(Frame())), static_cast<int>(BarCaptions().size())) << "the system's entries went";
  EXPECT_EQ(FrameTitle(), L"Kolekcja");
}

// The system's maximize would paint the native frame of the child at its
// new size: the child is not visible while the system measures and moves
// it, and drawn skinned once maximized.
TEST_F(MDIChildCommandsTest, AChildIsMaximizedOutOfSight) {
  MakeFrame();
  auto child = std::unique_ptr<TForm>(New<TForm>(Application));
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 230, 170);
  child->SetCaption(L"Karta");
  int measuredVisible = -1;
  bool maximizing = false;
  const TWndMethod own = child->WindowProc();
  TForm* form = child.get();
  child->SetWindowProc([own, form, &measuredVisible, &maximizing](TMessage& m) {
    if (maximizing && m.Msg == WM_GETMINMAXINFO && measuredVisible < 0)
      measuredVisible = IsWindowVisible(form->Handle()) ? 1 : 0;
    own(m);
  });
  New<TsSkinProvider>(child.get());
  child->Show();
  Pump();
  maximizing = true;
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  maximizing = false;
  EXPECT_EQ(measuredVisible, 0);
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  EXPECT_TRUE(IsZoomed(child->Handle()));
  child->SetWindowProc(own);
  children_.push_back(std::move(child));
}

// Restoring the maximized child brings the frame's other maximized children
// (one not shown yet) back to their normal state.
TEST_F(MDIChildCommandsTest, RestoringAChildRestoresTheOtherMaximizedOnes) {
  MakeFrameWithChildren();
  Command(service_, SC_MAXIMIZE);
  watches_->Hide();
  Pump();
  watches_->SetWindowState(wsMaximized);
  ASSERT_EQ(watches_->WindowState(), wsMaximized);
  Command(service_, SC_RESTORE);
  EXPECT_FALSE(Zoomed(service_));
  EXPECT_EQ(watches_->WindowState(), wsNormal);
  watches_->Show();
  Pump();
  EXPECT_FALSE(Zoomed(watches_));
}

// A child made while the frame's active child is maximized ignores a
// restore until it has painted. (The flag is set here by hand: the system
// under test restores the maximized child before it makes another.)
TEST_F(MDIChildCommandsTest, AChildMadeBesideAMaximizedOneIgnoresARestoreUntilItPaints) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {{L"Karta", 1}});
  TForm* other = AddChild(L"Zegarek", {{L"Zegarek", 2}});
  Maximize(child);
  SetMdiChildFirstPaintPending(child->Handle());
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsZoomed(child->Handle())) << "restored before it painted";
  // Another child's restore is its own.
  Maximize(other);
  SendMessageW(other->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(other->Handle()));
  Maximize(child);
  RedrawWindow(child->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(MdiChildFirstPaintPending(), nullptr);
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(child->Handle()));
}

// Before a maximized child closes, the frame is drawn anew.
TEST_F(MDIChildCommandsTest, TheFrameIsRepaintedBeforeAMaximizedChildCloses) {
  MakeFrameWithChildren();
  Command(service_, SC_MAXIMIZE);
  PumpFor(20);
  const int builds = provider_->ImageBuildCount();
  int buildsBeforeClosing = -1;
  service_->OnClose = [this, &buildsBeforeClosing](TObject*, TCloseAction&) {
    buildsBeforeClosing = provider_->ImageBuildCount();
  };
  SendMessageW(service_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_GT(buildsBeforeClosing, builds);
  service_->OnClose = nullptr;
}

// A child behind the maximized one prints nothing; the maximized one prints itself.
TEST_F(MDIChildCommandsTest, AChildBehindTheMaximizedOnePrintsNothing) {
  MakeFrameWithChildren();
  Command(service_, SC_MAXIMIZE);
  constexpr COLORREF kMarker = RGB(0x12, 0xEE, 0x34);
  const auto printed = [&](TForm* child) {
    RECT r{};
    GetWindowRect(child->Handle(), &r);
    test_support::MemoryDC dc(r.right - r.left, r.bottom - r.top);
    HBRUSH brush = CreateSolidBrush(kMarker);
    RECT all{0, 0, r.right - r.left, r.bottom - r.top};
    FillRect(dc.Handle(), &all, brush);
    DeleteObject(brush);
    SendMessageW(child->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_NONCLIENT | PRF_CLIENT);
    int marked = 0;
    for (int y = 0; y < all.bottom; y += 7)
      for (int x = 0; x < all.right; x += 7) marked += GetPixel(dc.Handle(), x, y) == kMarker;
    return marked;
  };
  EXPECT_GT(printed(cards_), 0);
  EXPECT_GT(printed(watches_), 0);
  EXPECT_EQ(printed(service_), 0);
}

// The system writes a maximized child's new title into the frame's caption
// natively: the frame's cover lies over it meanwhile, and the skinned
// caption shows the new title afterwards.
TEST_F(MDIChildCommandsTest, RenamingAMaximizedChildCoversTheFramesCaption) {
  MakeFrame();
  auto child = std::unique_ptr<TForm>(New<TForm>(Application));
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 230, 170);
  child->SetCaption(L"Karta");
  bool frameCovered = false;
  const TWndMethod own = child->WindowProc();
  child->SetWindowProc([own, this, &frameCovered](TMessage& m) {
    if (m.Msg == WM_SETTEXT && provider_->CaptionCover())
      frameCovered = IsWindowVisible(provider_->CaptionCover()->Handle()) != 0;
    own(m);
  });
  New<TsSkinProvider>(child.get());
  child->Show();
  Pump();
  Maximize(child.get());
  PumpFor(20);
  const int captionBottom = provider_->MenuLineOrigin().y;
  const auto caption = [&] {
    std::vector<COLORREF> pixels;
    for (int y = 2; y < captionBottom; y += 2)
      for (int x = 0; x < 320; x += 2) pixels.push_back(WindowPixel(Frame(), x, y));
    return pixels;
  };
  const std::vector<COLORREF> before = caption();
  child->SetCaption(L"Zegarek kieszonkowy");
  EXPECT_TRUE(frameCovered);
  EXPECT_EQ(provider_->CaptionCover(), nullptr);
  EXPECT_NE(FrameTitle().find(L"Zegarek kieszonkowy"), std::wstring::npos);
  PumpFor(20);
  EXPECT_NE(caption(), before);
  // The frame shows its skinned caption, not the system's.
  RECT window{};
  GetWindowRect(Frame(), &window);
  TBitmap* image = provider_->SkinData()->CacheBmp();
  const auto* row = reinterpret_cast<const std::uint32_t*>(image->ScanLine(captionBottom / 2));
  for (int x = 30; x < 300; x += 13) {
    const std::uint32_t p = row[x];
    EXPECT_EQ(WindowPixel(Frame(), x, captionBottom / 2), RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) << x;
  }
  child->SetWindowProc(own);
  children_.push_back(std::move(child));
}

// Over an MDI child's own caption buttons its system menu style, which the
// system gives back on its own, goes again: the system draws no buttons.
TEST_F(MDIChildCommandsTest, AChildsButtonsTakeItsSystemMenuStyleAwayAgain) {
  MakeFrameWithChildren();
  HWND child = service_->Handle();
  TsSkinProvider* provider = ProviderOf(service_);
  ASSERT_NE(provider, nullptr);
  PumpFor(20);
  for (const int code : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
    SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | WS_SYSMENU);
    const RECT r = provider->SystemButton(code).Rect;
    RECT window{};
    GetWindowRect(child, &window);
    const POINT p{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), code);
    EXPECT_FALSE(GetWindowLongPtrW(child, GWL_STYLE) & WS_SYSMENU) << code;
  }
}

// A child skinned after its frame drew its line: the frame draws it anew
// (it may now show the child's icon and buttons).
TEST_F(MDIChildCommandsTest, AChildSkinnedLateMarksTheFramesLineStale) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {{L"Karta", 1}}, false);
  // The client's adapter gave it a provider of its own; a second one of the
  // program's stays inactive: take the first away.
  delete ProviderOf(child);
  Maximize(child);
  PumpFor(20);
  ASSERT_FALSE(provider_->SkinData()->BGChanged);
  New<TsSkinProvider>(child);
  EXPECT_TRUE(provider_->SkinData()->BGChanged);
}

// A frame made before the skin was on has no provider: it is skinned with
// the first skinned child made on it.
TEST_F(MDIChildCommandsTest, AFrameWithoutAProviderIsSkinnedWithItsFirstChild) {
  manager_->SetActive(false);
  TForm* form = nullptr;
  Application->CreateForm(form);
  frame_.reset(form);
  frame_->SetFormStyle(fsMDIForm);
  frame_->RecreateWnd();
  frame_->SetBounds(60, 60, 560, 420);
  frame_->Show();
  Pump();
  manager_->SetActive(true);
  Pump();
  ASSERT_EQ(MainSkinProvider(), nullptr);
  ASSERT_EQ(SkinnedFormOf(frame_.get()), nullptr);
  AddChild(L"Karta", {});
  EXPECT_NE(SkinnedFormOf(frame_.get()), nullptr);
}

}  // namespace skin_test
