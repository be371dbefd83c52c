// A gallery of the common controls the adapters skin, each beside its
// unadapted twin: list and tree views, tab controls (top, left, with their
// up-down), tool bar, status bar, track bars, a stand-alone scroll bar and
// an MDI client, once over the marker skin and once over the program's own.
// Headless, every twin paints without an error and the adapted half differs
// from the raw one; under Xvfb (scripts/pictures.sh) it is a picture.
#include "classlib/graphics/Bitmap.h"
#include "png/PngObject.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/MDIWnd.h"
#include "skin/adapters/TabWnd.h"
#include "skin/adapters/ToolBarWnd.h"
#include "skin/adapters/TrackWnd.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

namespace {


// Every message goes to the default procedure, so the gallery frame only fills itself from its
// class brush behind the twins.
LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}
// MDI children must pass unhandled messages to DefMDIChildProcW rather than DefWindowProcW so the
// MDI client can move, size and activate them.
LRESULT CALLBACK MdiChildProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(wnd, msg, wParam, lParam);
}

// Owns the frame window that holds every twin, the adapters made over the right-hand twins and the
// image lists the tool bars use.
class Gallery {
 public:
  // Registering a class that already exists fails and leaves the first registration in place, so
  // building a second gallery in a later test still works.
  Gallery(skin::TsSkinManager* manager) : manager_(manager) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"TessariloGallery";
    // System colour brushes are given as the colour index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&wc);
    RegisterTestClass(L"TessariloGalleryMdiChild", MdiChildProc);
    window_ = CreateWindowExW(0, L"TessariloGallery", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1240, 960, nullptr, nullptr,
                              nullptr, nullptr);
  }
  // Adapters go first, while the windows they were made over still exist; image lists go last,
  // after the tool bars that draw them are destroyed with the frame.
  ~Gallery() {
    adapters_.clear();
    DestroyWindow(window_);
    for (HIMAGELIST list : images_) ImageList_Destroy(list);
  }
  HWND Window() const { return window_; }

  // The control made twice: at x and at x + 610, the second one adapted.
  template <class A, class Make>
  void Twins(Make make, const wchar_t* section = L"") {
    // The raw twin sits at x = 10 and the adapted one at 620, so each adapted control lies exactly
    // 610 pixels right of its twin, the offset Run compares at.
    make(10);
    HWND adapted = make(620);
    adapters_.emplace_back(MakeAdapter<A>(adapted, true, section, manager_, nullptr));
  }
  HWND Child(const wchar_t* cls, DWORD style, int x, int y, int w, int h, DWORD ex = 0) {
    return CreateWindowExW(ex, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_, nullptr, nullptr,
                           nullptr);
  }
  // Each call makes a fresh list and keeps it, so the destructor can free every list handed out.
  HIMAGELIST Images() {
    images_.push_back(OneImageList());
    return images_.back();
  }
  // Public so Build can reach the last adapter made, the MDI one, and attach its skin data.
  std::vector<std::unique_ptr<TacMainWnd>> adapters_;
  // Skin data for the MDI client's area; it must live as long as the adapter it is attached to, so
  // the gallery owns it.
  std::unique_ptr<skin::TsCommonData> mdiSkin_;

 private:
  skin::TsSkinManager* manager_;
  HWND window_ = nullptr;
  std::vector<HIMAGELIST> images_;
};

// Fills the gallery row by row; each lambda builds one control at the x it is given and returns
// its window, which Twins then adapts for the right-hand copy.
void Build(Gallery& g, skin::TsSkinManager* manager) {
  // Row 1: list view and tree view.
  g.Twins<TacListViewWnd>([&](int x) {
    HWND list = g.Child(WC_LISTVIEWW, LVS_REPORT | WS_BORDER, x, 10, 330, 150);
    const wchar_t* names[] = {L"Nazwa", L"Marka", L"Rok"};
    for (int i = 0; i < 3; ++i) {
      // Fields in order: mask, format 0, width 95 pixels, caption.
      LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 95, const_cast<wchar_t*>(names[i])};
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    // The format is read first so that only the sort-up flag is added to it, and the second column
    // shows a sort arrow in the header.
    SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    item.fmt |= HDF_SORTUP;
    SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    // Thirty rows are more than a 150 pixel high list can show, so it gets a vertical scroll bar.
    for (int i = 0; i < 30; ++i) {
      std::wstring text = L"Zegarek " + std::to_wstring(i + 1);
      LVITEMW it{};
      it.mask = LVIF_TEXT;
      it.iItem = i;
      it.pszText = text.data();
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
    }
    return list;
  });
  g.Twins<TacTreeViewWnd>([&](int x) {
    HWND tree = g.Child(WC_TREEVIEWW, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER, x + 340, 10, 250, 150);
    TVINSERTSTRUCTW ins{};
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<wchar_t*>(L"Mechanizm");
    // The zeroed parent puts this item at the tree's root; its handle becomes the parent of the
    // three items below.
    auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    for (const wchar_t* name : {L"Automatyczny", L"Ręczny", L"Kwarcowy"}) {
      ins.hParent = root;
      ins.item.pszText = const_cast<wchar_t*>(name);
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
    }
    // Expanded so the lines and buttons of the children are painted.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    return tree;
  });
  // Row 2: tab controls on top, on the left, and one too narrow for its tabs.
  auto tabs = [&](int x, int y, int w, int h, DWORD style, int count) {
    HWND tab = g.Child(WC_TABCONTROLW, style | WS_CLIPSIBLINGS, x, y, w, h);
    for (int i = 0; i < count; ++i) {
      std::wstring text = L"Strona " + std::to_wstring(i + 1);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // The second tab is selected, so the selected tab is not the first one.
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    return tab;
  };
  // Seven tabs cannot fit on one line in 250 pixels, so the multiline style wraps them into rows.
  g.Twins<TacTabControlWnd>([&](int x) { return tabs(x, 175, 250, 140, TCS_MULTILINE, 7); });
  g.Twins<TacTabControlWnd>([&](int x) { return tabs(x + 260, 175, 170, 140, TCS_VERTICAL | TCS_MULTILINE, 3); });
  // Ten single-line tabs in 150 pixels overflow, which brings up the tab control's up-down.
  g.Twins<TacTabControlWnd>([&](int x) { return tabs(x + 440, 175, 150, 100, 0, 10); });
  // Row 3: tool bar and status bar.
  g.Twins<TacToolBarWnd>([&](int x) {
    HWND bar = g.Child(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN, x, 330, 590,
                       56);
    AddToolButtons(bar, g.Images());
    // Static, so the pointer passed as the button's string stays valid for both twins; the caption
    // is far wider than the button.
    static const std::wstring longCaption = std::wstring(L"Bardzo długi podpis przycisku ") + std::wstring(270, L'x');
    // Fields: image 0, command 5, enabled, plain button, padding, no data, then the string
    // pointer.
    const TBBUTTON longButton{0, 5, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(longCaption.c_str())};
    SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&longButton));
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(80, 48));
    return bar;
  });
  g.Twins<TacStatusBarWnd>([&](int x) {
    HWND bar = g.Child(STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN, x, 395, 590, 24);
    // Right edges of the parts; -1 stretches the last part to the bar's right edge.
    const int parts[] = {120, 240, 360, 480, -1};
    SendMessageW(bar, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(parts));
    for (int i = 0; i < 5; ++i) {
      std::wstring text = L"Część " + std::to_wstring(i + 1);
      SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    return bar;
  });
  g.Twins<TacStatusBarWnd>([&](int x) {
    HWND bar = g.Child(STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN, x, 425, 590, 24);
    // Simple mode shows one pane, whose text is set through SB_SIMPLEID instead of a part index.
    SendMessageW(bar, SB_SIMPLE, TRUE, 0);
    SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(L"Tryb prosty: zapisano kartę"));
    return bar;
  });
  // Row 4: track bars and a stand-alone scroll bar.
  auto track = [&](int x, int y, int w, int h, DWORD style) {
    HWND t = g.Child(TRACKBAR_CLASSW, style, x, y, w, h);
    // Range 0 to 10 with the thumb at 4; TRUE on the position message redraws it.
    SendMessageW(t, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SendMessageW(t, TBM_SETPOS, TRUE, 4);
    return t;
  };
  g.Twins<TacTrackWnd>([&](int x) { return track(x, 460, 250, 40, TBS_AUTOTICKS); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x, 505, 250, 40, TBS_AUTOTICKS | TBS_TOP); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x, 550, 250, 48, TBS_AUTOTICKS | TBS_BOTH); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x, 603, 250, 32, TBS_NOTICKS); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x, 640, 250, 32, TBS_NOTHUMB | TBS_AUTOTICKS); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x + 260, 460, 40, 210, TBS_VERT | TBS_AUTOTICKS); });
  g.Twins<TacTrackWnd>([&](int x) { return track(x + 305, 460, 40, 210, TBS_VERT | TBS_AUTOTICKS | TBS_LEFT); });
  // A 6 by 3 track bar, smaller than its own parts, checks that a degenerate size still paints.
  g.Twins<TacTrackWnd>([&](int x) { return track(x + 350, 460, 6, 3, TBS_AUTOTICKS); });
  g.Twins<TacSBWnd>([&](int x) {
    HWND bar = g.Child(L"SCROLLBAR", SBS_HORZ, x, 680, 250, 17);
    // Fields: size, all masks, range 0 to 100, page 20, position 30, no track position.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 20, 30, 0};
    SetScrollInfo(bar, SB_CTL, &si, FALSE);
    return bar;
  });
  g.Twins<TacSBWnd>([&](int x) {
    HWND bar = g.Child(L"SCROLLBAR", SBS_VERT, x + 400, 460, 17, 210);
    // Page 0 with position 60: a bar with no page size.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 0, 60, 0};
    SetScrollInfo(bar, SB_CTL, &si, FALSE);
    return bar;
  });
  // Row 5: an MDI client with a child.
  g.mdiSkin_ = std::make_unique<skin::TsCommonData>(nullptr, true);
  g.mdiSkin_->SetSkinManager(manager);
  g.mdiSkin_->SetSkinSection(L"EDIT");
  g.Twins<TacMDIWnd>([&](int x) {
    CLIENTCREATESTRUCT ccs{};
    // A zeroed CLIENTCREATESTRUCT gives the client no window menu and child ids starting at 0.
    HWND client = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x + 440,
                                  460, 150, 250, g.Window(), nullptr, nullptr, &ccs);
    MDICREATESTRUCTW mcs{};
    mcs.szClass = L"TessariloGalleryMdiChild";
    mcs.szTitle = L"Karta";
    mcs.x = 10;
    mcs.y = 10;
    mcs.cx = 110;
    mcs.cy = 80;
    SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
    return client;
  });
  // Twins has just appended the MDI adapter, so back() is it and the cast holds only while this
  // call directly follows that Twins.
  static_cast<TacMDIWnd*>(g.adapters_.back().get())->Attach(nullptr, g.mdiSkin_.get(), nullptr);
}

class AdapterGalleryPicture : public ControlAdapterFixture {
 protected:
  // The gallery painted; with a file name, shot from the screen.
  void Run(const wchar_t* picture = nullptr) {
    // Built fresh for each run; leaving Run destroys adapters, windows and image lists.
    Gallery gallery(manager_.get());
    Build(gallery, manager_.get());
    // Frames, backgrounds and all children are invalidated and painted at once, so the shot or
    // copy below sees finished painting.
    RedrawWindow(gallery.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT area{};
    GetWindowRect(gallery.Window(), &area);
    if (picture) {
      Shoot(area, test_support::PicturePath(picture));
    } else {
      // The window with its children: raw twins left, adapted ones right.
      const int w = area.right - area.left, h = area.bottom - area.top;
      MemoryDC shot(w, h);
      HDC dc = GetDC(gallery.Window());
      BitBlt(shot.Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
      ReleaseDC(gallery.Window(), dc);
      int differ = 0, all = 0;
      // Every second pixel in both directions: for the 1240 by 960 frame that is 305 by 480 =
      // 146400 samples, and the threshold 146400 * 7 / 20 = 51240, 35 % of them.
      for (int y = 0; y < h; y += 2)
        for (int x = 0; x < 610; x += 2, ++all) differ += GetPixel(shot.Handle(), x, y) != GetPixel(shot.Handle(), x + 610, y);
      // Raw twins alone differ in about a quarter of the points (the halves
      // are not alike); adapted ones in 45 % (program skin) to 65 % (marker).
      EXPECT_GT(differ, all * 7 / 20) << differ << " of " << all;
    }
    // Checked in both branches, once the whole gallery has painted.
    EXPECT_TRUE(raised_.empty());
  }
};

TEST_F(AdapterGalleryPicture, EveryAdaptedControlPaintsUnlikeItsTwinInTheMarkerSkin) { Run(); }
TESSARILO_PICTURE_F(AdapterGalleryPicture, EveryControlBesideItsTwinInTheMarkerSkin) { Run(L"adapters-gallery-marker.png"); }

class AdapterGalleryProgramSkin : public AdapterGalleryPicture {
 protected:
  // The same gallery over the skin the program ships instead of the marker skin.
  const char* SkinFile() const override { return testfiles::InternalSkinFile(); }
};

TEST_F(AdapterGalleryProgramSkin, EveryAdaptedControlPaintsUnlikeItsTwinInTheProgramSkin) { Run(); }
TESSARILO_PICTURE_F(AdapterGalleryProgramSkin, EveryControlBesideItsTwinInTheProgramSkin) {
  Run(L"adapters-gallery-program.png");
}

}  // namespace
}  // namespace skin_test
