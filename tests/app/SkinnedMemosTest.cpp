#ifdef _WIN32
// The notes and report memos are class-library memos the skin adapts: they
// take the skin's edit colours as the skinned edits beside them do, as the
// window tells anyone who asks it how it paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/manager/sSkinManager.h"

namespace app_test {

using namespace classlib;

class SkinnedMemosTest : public AppTestFolder {
 protected:
  struct TWindowColours {
    COLORREF Background;
    COLORREF Text;
    COLORREF Brush;
  };
  // What the memo's parent tells the edit window to paint with.
  static TWindowColours AskWindow(HWND memo) {
    HDC dc = GetDC(memo);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(memo), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(memo)));
    LOGBRUSH lb{};
    if (brush) GetObjectW(brush, sizeof(lb), &lb);
    const TWindowColours colours{GetBkColor(dc), GetTextColor(dc), brush ? lb.lbColor : CLR_INVALID};
    ReleaseDC(memo, dc);
    return colours;
  }
};

// The notes take no tab: Tab typed in them moves the focus on, as in every
// other field of the card, and Return still starts a new line.
TEST_F(SkinnedMemosTest, TabInTheNotesMovesTheFocusOnAndTypesNothing) {
  MakeCard(L"Nurek");
  app::TForm1& form = Form();
  form.Show();
  SetForegroundWindow(form.Handle());
  Pick(L"Nurek");
  form.sButton1Click(form.sButton4);
  PumpFor(50);
  ClickAt(CentreOf(form.Memo1));
  ASSERT_EQ(GetFocus(), form.Memo1->Handle());
  PressKey(VK_RETURN);
  EXPECT_EQ(form.Memo1->Text(), L"\r\n");
  PressKey(VK_TAB);
  EXPECT_EQ(form.Memo1->Text(), L"\r\n");
  EXPECT_NE(GetFocus(), form.Memo1->Handle());
  EXPECT_NE(GetFocus(), nullptr);
}

TEST_F(SkinnedMemosTest, NotesAndReportTakeTheSkinsEditColours) {
  MakeCard(L"Nurek");
  app::TForm1& form = Form();
  form.Show();
  Pick(L"Nurek");
  form.sButton1Click(form.sButton4);  // the notes page
  form.Memo1->SetText(L"Serwis co 5 lat.\r\nPasek skórzany, klamra motylkowa.");
  form.sBitBtn11->Click();  // the card report
  Application->ProcessMessages();  // shown and painted as the user sees them
  const skin::TsSkinManager& manager = *form.sSkinManager1;
  const int section = manager.GetSkinIndex(L"EDIT");
  ASSERT_GE(section, 0);
  const skin::TsGenState& edit = manager.Skin()->Sections[static_cast<std::size_t>(section)].Props[0];
  for (TMemo* memo : {form.Memo1, form.Memo2}) {
    ASSERT_TRUE(memo->Showing()) << memo->Name();
    const TWindowColours colours = AskWindow(memo->Handle());
    EXPECT_EQ(colours.Background, static_cast<COLORREF>(edit.Color)) << memo->Name();
    EXPECT_EQ(colours.Brush, static_cast<COLORREF>(edit.Color)) << memo->Name();
    EXPECT_EQ(colours.Text, static_cast<COLORREF>(edit.FontColor)) << memo->Name();
  }
  // To be looked at: each memo as it prints itself, frame and scroll bar included.
  const char* folder = std::getenv("TESSARILO_PICTURES_DIR");
  if (!folder) return;
  for (TMemo* memo : {form.Memo1, form.Memo2}) {
    std::unique_ptr<TBitmap> picture(New<TBitmap>());
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(memo->Width(), memo->Height());
    SendMessageW(memo->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(picture->Canvas()->Handle()),
                 PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    picture->SaveToFile(std::wstring(folder, folder + std::strlen(folder)) + L"\\memo-" + memo->Name() + L".bmp");
  }
}


// The notes page shown for the first time, after the main page: the memo's
// frame and bar on the screen are the skin's, as the memo prints them, not
// what the main page left there nor the system's bar the edit draws when it
// paints itself.
TEST_F(SkinnedMemosTest, TheNotesFrameAndBarOnTheScreenAreTheSkinsAtTheFirstShowing) {
  MakeCard(L"Nurek");
  app::TForm1& form = Form();
  form.Show();
  Pick(L"Nurek");
  Application->ProcessMessages();
  form.sButton1Click(form.sButton4);  // the notes page
  Application->ProcessMessages();
  const HWND memo = form.Memo1->Handle();
  RECT bounds{};
  GetWindowRect(memo, &bounds);
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  std::unique_ptr<TBitmap> printed(New<TBitmap>());
  printed->SetPixelFormat(pf24bit);
  printed->SetSize(width, height);
  SendMessageW(memo, WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()),
               PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
  HDC screen = GetWindowDC(memo);
  const POINT onBar{width - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2, height / 2};
  EXPECT_EQ(GetPixel(screen, onBar.x, onBar.y), GetPixel(printed->Canvas()->Handle(), onBar.x, onBar.y));
  EXPECT_NE(GetPixel(screen, onBar.x, onBar.y), GetSysColor(COLOR_BTNFACE));
  int differing = 0;
  for (int y = height - 2; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(screen, x, y) != GetPixel(printed->Canvas()->Handle(), x, y)) ++differing;
  ReleaseDC(memo, screen);
  EXPECT_EQ(differing, 0) << "pixels of the bottom frame rows unlike the printed frame";
}


}  // namespace app_test
#endif
