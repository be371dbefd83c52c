// The adapters' shared routines and the edit adapter's painting: the cache
// over the parent's background with its transparent corners, a parent that
// is updating, system fonts, the edit adapter kept in step with a control,
// and the frame band that leaves the scroll bars alone.
#include "classlib/controls/Edit.h"
#include "classlib/controls/Forms.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/EditWnd.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/AdapterFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

namespace {

// Holds at most one edit adapter; TearDown deletes it before the base fixture destroys the host
// window and the manager, and clears the global dialog flag so it cannot reach later tests.
class AdapterSupportTest : public AdapterFixture {
 protected:
  void TearDown() override {
    delete adapter_;
    AdapterDialogChildren() = false;
    AdapterFixture::TearDown();
  }
  // Only the last adapter made is kept and deleted in TearDown.
  TacEditWnd* Adapt(HWND wnd, const std::wstring& section = L"") {
    adapter_ = MakeAdapter<TacEditWnd>(wnd, true, section, manager_.get(), nullptr);
    return adapter_;
  }
  TacEditWnd* adapter_ = nullptr;
};

TEST_F(AdapterSupportTest, CornersUnderTheMasksKeyColourShowTheParent) {
  HWND edit = Child(L"EDIT", 0, 10, 10, 120, 30, WS_EX_CLIENTEDGE);
  Adapt(edit);
  // The client edge gives a two-pixel margin, which the pixel checks below depend on.
  ASSERT_EQ(adapter_->MarginLeft, 2);
  // A wParam of 1 asks for the whole window frame to be painted.
  SendMessageW(edit, WM_NCPAINT, 1, 0);
  // The host does not answer: its background is the skin's global colour.
  EXPECT_EQ(WindowPixel(edit, 0, 0), Marker(skingen::marker::kGlobalColour));
  // One pixel in from the corner lies on the mask's border, not under its key colour.
  EXPECT_EQ(WindowPixel(edit, 1, 0), Marker(MarkerSection("EDIT").border));
  EXPECT_EQ(WindowPixel(edit, 119, 29), Marker(MarkerSection("EDIT").border));

  // Windows smaller than the mask's corners paint without reaching outside
  // their cache.
  for (int size : {1, 2, 3}) {
    // Sizes 1 to 3 are smaller than the mask's corners.
    HWND tiny = Child(L"EDIT", WS_BORDER, 200, 10, size, size);
    auto* small = MakeAdapter<TacEditWnd>(tiny, true, L"", manager_.get(), nullptr);
    SendMessageW(tiny, WM_NCPAINT, 1, 0);
    // The cache is exactly the window's size, not grown to the corners.
    EXPECT_EQ(small->SkinData->CacheBmp()->Width(), size);
    delete small;
    DestroyWindow(tiny);
  }
}

// A border mask given as an image of its own with no ImageCount is cut as
// three images of MaskType 1 over the whole bitmap: its key corners show the
// parent too.
TEST_F(AdapterSupportTest, AMaskOfItsOwnImageWithoutAnImageCountKeysItsCornersToo) {
  skin::TsSkinModel& skin = *manager_->Skin();
  const int section = manager_->GetSkinIndex(L"EDIT");
  ASSERT_GE(section, 0);
  skin::TsMaskData& mask = skin.Masks[static_cast<std::size_t>(skin.Sections[static_cast<std::size_t>(section)].BorderIndex)];
  // The three frames over the image's top half, the mask rows below.
  const int w = mask.R.Width(), h = mask.R.Height();
  auto own = std::make_shared<bmp32::TCustomBitmap32>();
  // Twice the mask's height: frames copied from the master bitmap in the top half, opaque black
  // rows below.
  own->SetSize(w, 2 * h);
  for (int y = 0; y < 2 * h; ++y)
    for (int x = 0; x < w; ++x)
      own->SetPixel(x, y, y < h ? skin.MasterBitmap->Pixel(mask.R.Left + x, mask.R.Top + y) : 0xFF000000u);
  mask.Bmp = own;
  mask.ImageCount = 0;
  mask.MaskType = 0;
  // With no image count, mask type or rectangle, the whole own bitmap is cut as the mask.
  mask.R = TRect{};
  HWND edit = Child(L"EDIT", 0, 10, 10, 120, 30, WS_EX_CLIENTEDGE);
  Adapt(edit);
  SendMessageW(edit, WM_NCPAINT, 1, 0);
  EXPECT_EQ(WindowPixel(edit, 0, 0), Marker(skingen::marker::kGlobalColour));
  EXPECT_NE(WindowPixel(edit, 1, 0), Marker(skingen::marker::kGlobalColour));
}

TEST_F(AdapterSupportTest, PrepareCacheWaitsForAnUpdatingParentAndSkipsAFreshCache) {
  // A parent that always reports its background as updating and claims to be skinned.
  RegisterTestClass(L"AdapterUpdatingParent", [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == skin::SkinCommandMessage && skin::SkinCommandCode(wp) == skin::scGetBGInfo) {
      reinterpret_cast<skin::TacBGInfo*>(lp)->Kind = skin::bgUpdating;
      return 0;
    }
    if (msg == skin::SkinCommandMessage && skin::SkinCommandCode(wp) == skin::scIsSkinned) return 1;
    return DefWindowProcW(w, msg, wp, lp);
  });
  HWND parent = Child(L"AdapterUpdatingParent", 0, 0, 0, 300, 200);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 80, 20, parent, nullptr,
                              nullptr, nullptr);
  Adapt(edit);
  skin::TsCommonData* data = adapter_->SkinData;
  // An odd cache size marks whether the cache was rebuilt: a rebuild would give it the edit's 80
  // by 20.
  data->CacheBmp()->SetSize(7, 7);
  data->SetUpdating(false);
  data->BGChanged = true;
  // With a changed background and an updating parent, the data is left updating and the cache
  // keeps 7 by 7.
  PrepareAdapterCache(data, edit, false);
  EXPECT_TRUE(data->OwnUpdating());
  EXPECT_EQ(data->CacheBmp()->Width(), 7);

  data->SetUpdating(false);
  data->BGChanged = false;
  // With no background change the cache counts as fresh and is skipped, again keeping 7 by 7.
  PrepareAdapterCache(data, edit, false);
  EXPECT_EQ(data->CacheBmp()->Width(), 7);
  DestroyWindow(parent);
}

TEST_F(AdapterSupportTest, SkinParamsNeverLeaveTheSkinDataUpdating) {
  HWND edit = Child(L"EDIT", WS_BORDER, 10, 10, 120, 30);
  // A section the skin lacks, so ApplySkinParams falls back without finding skin parameters.
  Adapt(edit, L"NOSUCHSECTION");
  adapter_->ApplySkinParams();
  EXPECT_FALSE(adapter_->SkinData->OwnUpdating());
  EXPECT_EQ(adapter_->BorderColor, 0);
}

TEST_F(AdapterSupportTest, ADialogsRawEditPaintsWindowColourAndAnswersItOnlyWithCustomColour) {
  // Set only while the adapter is made, so just this adapter takes dialog mode.
  AdapterDialogChildren() = true;
  HWND edit = Child(L"EDIT", WS_BORDER, 10, 10, 120, 30);
  Adapt(edit);
  AdapterDialogChildren() = false;
  ASSERT_TRUE(adapter_->DlgMode);
  adapter_->ApplySkinParams();
  EXPECT_EQ(adapter_->SkinColor, clWindow);
  skin::TacBGInfo skinAnswer;
  skin::SendSkinCommandToWnd(edit, skin::scGetBGInfo, reinterpret_cast<LPARAM>(&skinAnswer));
  // TColor keeps red in the low byte, so the 0xRRGGBB marker is swapped: 0x112233 becomes
  // 0x332211.
  EXPECT_EQ(skinAnswer.Color, static_cast<TColor>(MarkerSection("EDIT").colour >> 16 |
                                                  (MarkerSection("EDIT").colour & 0xFF00) |
                                                  (MarkerSection("EDIT").colour & 0xFF) << 16));
  // With a custom colour the adapter answers a plain colour, its window colour, instead of the
  // skin's.
  adapter_->SkinData->SetCustomColor(true);
  skin::TacBGInfo custom;
  skin::SendSkinCommandToWnd(edit, skin::scGetBGInfo, reinterpret_cast<LPARAM>(&custom));
  EXPECT_EQ(custom.Kind, skin::bgColor);
  EXPECT_EQ(custom.Color, ColorToRGB(clWindow));
}

TEST_F(AdapterSupportTest, TheFrameBandLeavesALeftScrollBarAlone) {
  // The left-scroll-bar style puts the bar on the left; twelve lines overflow 100 pixels, so the
  // bar appears.
  HWND edit = Child(L"EDIT", WS_VSCROLL | WS_BORDER | ES_MULTILINE, 10, 10, 150, 100, WS_EX_LEFTSCROLLBAR);
  SetWindowTextW(edit, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12");
  Adapt(edit);
  SendMessageW(edit, WM_NCPAINT, 1, 0);
  const POINT arrow = TopArrowInWindow(adapter_, edit);
  EXPECT_EQ(WindowPixel(edit, arrow.x, arrow.y), Marker(MarkerSection("SCROLLBTNTOP").glyph));
}

TEST_F(AdapterSupportTest, PrintingAnAdaptedEditGivesItsSkinnedFrameAndBars) {
  HWND edit = Child(L"EDIT", WS_VSCROLL | ES_MULTILINE, 10, 10, 150, 100, WS_EX_CLIENTEDGE);
  SetWindowTextW(edit, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12");
  Adapt(edit);
  MemoryDC print(150, 100);
  // Flag 0 prints the whole window, frame included, into the memory context.
  ASSERT_TRUE(PrintWindow(edit, print.Handle(), 0));
  // Mid-height on the left border.
  EXPECT_EQ(GetPixel(print.Handle(), 1, 50), Marker(MarkerSection("EDIT").border));
  const POINT arrow = TopArrowInWindow(adapter_, edit);
  EXPECT_EQ(GetPixel(print.Handle(), arrow.x, arrow.y), Marker(MarkerSection("SCROLLBTNTOP").glyph));
}

TEST_F(AdapterSupportTest, TheTopLevelWindowHearsOfChildren) {
  // Static because the window procedure is a captureless lambda; reset just before the notice so
  // only it is counted.
  static int heard = 0;
  RegisterTestClass(L"AdapterTopListener", [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == skin::SkinCommandMessage && skin::SkinCommandCode(wp) == skin::scChildChanged) ++heard;
    return DefWindowProcW(w, msg, wp, lp);
  });
  HWND top = CreateWindowExW(0, L"AdapterTopListener", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND middle = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND inner = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 20, 20, middle, nullptr, nullptr, nullptr);
  heard = 0;
  // Sent from two levels below the top, it reaches the top window once.
  NotifyTopWindow(inner);
  EXPECT_EQ(heard, 1);
  DestroyWindow(top);
}

TEST_F(AdapterSupportTest, ADisabledControlsFrameLooksDisabled) {
  // A real form and edit, so the skin data can be bound to a control that can be disabled.
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 200);
  TEdit* edit = New<TEdit>(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 120, 30);
  form->Show();
  skin::TsCommonData data(edit, true);
  data.SetSkinSection(L"EDIT");
  std::unique_ptr<TacEditWnd> adapter(MakeAdapter<TacEditWnd>(edit->Handle(), true, L"", manager_.get(), &data));
  ASSERT_GT(adapter->MarginLeft, 1);
  const COLORREF border = Marker(MarkerSection("EDIT").border);
  // A changed background makes each WM_NCPAINT rebuild the cache, so the second paint shows the
  // disabled state.
  data.BGChanged = true;
  SendMessageW(edit->Handle(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(WindowPixel(edit->Handle(), 1, 15), border);
  edit->SetEnabled(false);
  data.BGChanged = true;
  SendMessageW(edit->Handle(), WM_NCPAINT, 1, 0);
  // Mixed with what lies behind: no longer the mask's own colour.
  EXPECT_NE(WindowPixel(edit->Handle(), 1, 15), border);
}

TEST_F(AdapterSupportTest, SystemFontsAndTheHotState) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  const LOGFONTW* expected[] = {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                                &metrics.lfStatusFont, &metrics.lfMessageFont};
  // Kinds 1 to 5 give caption, small caption, menu, status and message fonts in that order; each
  // returned font is the caller's to delete.
  for (int kind = 1; kind <= 5; ++kind) {
    HFONT font = GetSystemFont(kind);
    ASSERT_NE(font, nullptr) << kind;
    LOGFONTW got{};
    GetObjectW(font, sizeof(got), &got);
    const LOGFONTW& want = *expected[kind - 1];
    EXPECT_STREQ(got.lfFaceName, want.lfFaceName) << kind;
    EXPECT_EQ(got.lfHeight, want.lfHeight) << kind;
    EXPECT_EQ(got.lfWeight, want.lfWeight) << kind;
    EXPECT_EQ(got.lfItalic, want.lfItalic) << kind;
    DeleteObject(font);
  }
  // A kind outside 1 to 5 gives no font.
  EXPECT_EQ(GetSystemFont(9), nullptr);

  HWND edit = Child(L"EDIT", WS_BORDER, 10, 10, 120, 30);
  Adapt(edit);
  EXPECT_EQ(GetSkinHotState(adapter_->SkinData), 1);  // three frames
  // Skin data with no control and no skin has no hot state.
  skin::TsCommonData none(nullptr, false);
  EXPECT_EQ(GetSkinHotState(&none), 0);
}

TEST_F(AdapterSupportTest, TheEditAdapterFollowsTheControlsSkinning) {
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  TEdit* edit = New<TEdit>(form.get());
  edit->SetParent(form.get());
  // Creates the edit's window without showing the form.
  edit->HandleNeeded();
  skin::TsCommonData data(edit, true);
  data.SetSkinSection(L"EDIT");
  TacEditWnd* adapter = nullptr;
  // A null adapter makes UpdateEditAdapter create one over the control's window.
  UpdateEditAdapter(&data, adapter);
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(GetAdapter(edit->Handle()), adapter);
  adapter->ApplySkinParams();
  EXPECT_EQ(edit->Color(), static_cast<TColor>(Marker(MarkerSection("EDIT").colour)));
  // The skin removed: the control's own colour comes back.
  skin::SendSkinCommandToWnd(edit->Handle(), skin::scRemoveSkin, reinterpret_cast<LPARAM>(manager_.get()));
  EXPECT_EQ(edit->Color(), clWindow);

  adapter->Destroyed = true;  // unhooked meanwhile: replaced by a new one
  UpdateEditAdapter(&data, adapter);
  // (The new adapter may take the freed one's address: judge it by its state.)
  ASSERT_NE(adapter, nullptr);
  EXPECT_FALSE(adapter->Destroyed);
  EXPECT_EQ(GetAdapter(edit->Handle()), adapter);

  // A section the skin lacks makes UpdateEditAdapter remove the adapter and null the pointer.
  data.SetSkinSection(L"NOSUCHSECTION");
  UpdateEditAdapter(&data, adapter);
  EXPECT_EQ(adapter, nullptr);
}

}  // namespace
}  // namespace skin_test
