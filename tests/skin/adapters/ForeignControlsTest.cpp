// Grids, virtual trees and edits of other libraries, stood in for by test
// classes that publish the properties those libraries have: the adapters set the
// skin's colours by property name, put header handlers only on empty
// events, and give everything back when the skin is removed.
#include <map>

#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/PropertyRegistry.h"
#include "classlib/core/PublishedProps.h"
#include "classlib/core/Utf8.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/GridWnd.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/VirtualTreeWnd.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/PropertyUtils.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

// Named (not anonymous) so that their type information is one and the
// same wherever the class registry meets them.
namespace foreign {

constexpr TColor kClNone = 0x1FFFFFFF;

class TTestGridLook : public TPersistent {
 public:
  TColor From() const { return from_; }
  void SetFrom(TColor v) { from_ = v; }
  TColor To() const { return to_; }
  void SetTo(TColor v) { to_ = v; }

 private:
  TColor from_ = kClNone, to_ = 0x00C0C0C0;
};

class TTestGrid : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TColor FixedColor() const { return fixed_; }
  void SetFixedColor(TColor v) { fixed_ = v; }
  TColor SelectionColor() const { return selection_; }
  void SetSelectionColor(TColor v) { selection_ = v; }
  TFont* TitleFont() const { return titleFont_.get(); }
  TTestGridLook* ControlLook() const { return look_.get(); }

 private:
  TColor fixed_ = 0x00102030, selection_ = 0x00405060;
  std::unique_ptr<TFont> titleFont_ = std::make_unique<TFont>();
  std::unique_ptr<TTestGridLook> look_ = std::make_unique<TTestGridLook>();
};

enum TTestGridEhOption { dghFixed3D, dghHighlightFocus };

// A grid whose fixed cells may be drawn raised.
class TTestGridEh : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TSet<TTestGridEhOption> OptionsEh() const { return options_; }
  void SetOptionsEh(TSet<TTestGridEhOption> v) { options_ = v; }

 private:
  TSet<TTestGridEhOption> options_{dghFixed3D, dghHighlightFocus};
};

enum TTestHeaderOption { hoOwnerDraw, hoVisible };

class TTestHeader : public TPersistent {
 public:
  TSet<TTestHeaderOption> Options() const { return options_; }
  void SetOptions(TSet<TTestHeaderOption> v) { options_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  TFont* Font() const { return font_.get(); }

 private:
  TSet<TTestHeaderOption> options_;
  TColor color_ = clBtnFace;
  std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};

class TTestVetColors : public TPersistent {
 public:
  TColor File() const { return file_; }
  void SetFile(TColor v) { file_ = v; }

 private:
  TColor file_ = 0x00112233;
};

class TTestPaintInfoColumn : public TPersistent {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }

 private:
  TColor color_ = clBtnFace;
};

class TTestVirtualTree : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TTestHeader* Header() const { return header_.get(); }
  TTestVetColors* VETColors() const { return vet_.get(); }
  TTestPaintInfoColumn* PaintInfoColumn() const { return paintInfo_.get(); }
  bool Themed() const { return themed_; }
  void SetThemed(bool v) { themed_ = v; }
  TVTAdvancedHeaderPaintEvent OnAdvancedHeaderDraw() const { return draw_; }
  void SetOnAdvancedHeaderDraw(TVTAdvancedHeaderPaintEvent v) { draw_ = std::move(v); }
  TVTHeaderPaintQueryElementsEvent OnHeaderDrawQueryElements() const { return query_; }
  void SetOnHeaderDrawQueryElements(TVTHeaderPaintQueryElementsEvent v) { query_ = std::move(v); }

 private:
  std::unique_ptr<TTestHeader> header_ = std::make_unique<TTestHeader>();
  std::unique_ptr<TTestVetColors> vet_ = std::make_unique<TTestVetColors>();
  std::unique_ptr<TTestPaintInfoColumn> paintInfo_ = std::make_unique<TTestPaintInfoColumn>();
  bool themed_ = true;
  TVTAdvancedHeaderPaintEvent draw_;
  TVTHeaderPaintQueryElementsEvent query_;
};

// A data-aware grid (it publishes "DataSource") with a vertical scroll bar,
// recording the scroll codes its own procedure receives and its position
// at each. Its bar shows the current record, which moves only when the
// thumb is let go: while the thumb is dragged it puts its bar back.
class TTestDataGrid : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int DataSource() const { return 0; }
  void SetDataSource(int) {}
  std::vector<std::pair<int, int>> Scrolls;  // (code, position)

 protected:
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    params.Style |= WS_VSCROLL;
  }
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_VSCROLL) Scrolls.emplace_back(LOWORD(m.WParam), GetScrollPos(Handle(), SB_VERT));
    TCustomControl::WndProc(m);
    if (m.Msg == WM_VSCROLL && LOWORD(m.WParam) == SB_THUMBTRACK) SetScrollPos(Handle(), SB_VERT, 0, FALSE);
  }
};

// The data-aware grid of another library that tracks its thumb itself.
class TwwDBGrid : public TTestDataGrid {
 public:
  using TTestDataGrid::TTestDataGrid;
};

// A tree control whose application may draw it itself, counting the
// background erasures its own procedure receives.
class TTestTree : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TTVCustomDrawEvent OnCustomDraw() const { return draw_; }
  void SetOnCustomDraw(TTVCustomDrawEvent v) { draw_ = std::move(v); }
  int Erasures = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_ERASEBKGND) ++Erasures;
    TCustomControl::WndProc(m);
  }

 private:
  TTVCustomDrawEvent draw_;
};

// An edit of another library that paints itself in its FocusColor while it
// has the focus, in its Color otherwise.
class TTestFocusEdit : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TColor FocusColor() const { return focus_; }
  void SetFocusColor(TColor v) { focus_ = v; }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Focused() ? focus_ : Color());
    Canvas()->FillRect(ClientRect());
  }

 private:
  TColor focus_ = 0x0000C0FF;
};

// Colours held by name, as the property objects of grid libraries hold
// them; one class per kind of object, so each publishes its own names.
class TTestColours {
 public:
  TColor Colour(const std::wstring& name) const {
    const auto i = colours_.find(name);
    return i == colours_.end() ? kUnset : i->second;
  }
  void SetColour(const std::wstring& name, TColor value) { colours_[name] = value; }
  static constexpr TColor kUnset = 0x00123456;

 private:
  std::map<std::wstring, TColor> colours_;
};

template <int Kind>
class TTestColourObject : public TPersistent, public TTestColours {};
using TTestFullLook = TTestColourObject<0>;
using TTestLineColors = TTestColourObject<1>;
using TTestTitleStyle = TTestColourObject<2>;

class TTestGridStyle : public TPersistent {
 public:
  TTestTitleStyle* Title() const { return title_.get(); }

 private:
  std::unique_ptr<TTestTitleStyle> title_ = std::make_unique<TTestTitleStyle>();
};

// A grid with every colour the grid adapter sets, under the names the
// several grid libraries give them.
class TTestFullGrid : public TCustomControl, public TTestColours {
 public:
  using TCustomControl::TCustomControl;
  TFont* TitleFont() const { return titleFont_.get(); }
  TFont* FixedFont() const { return fixedFont_.get(); }
  TTestFullLook* ControlLook() const { return look_.get(); }
  TTestGridStyle* GridStyle() const { return style_.get(); }
  TTestLineColors* LineColors() const { return lines_.get(); }

 private:
  std::unique_ptr<TFont> titleFont_ = std::make_unique<TFont>(), fixedFont_ = std::make_unique<TFont>();
  std::unique_ptr<TTestFullLook> look_ = std::make_unique<TTestFullLook>();
  std::unique_ptr<TTestGridStyle> style_ = std::make_unique<TTestGridStyle>();
  std::unique_ptr<TTestLineColors> lines_ = std::make_unique<TTestLineColors>();
};

template <class C, class Base>
TPropertyBuilder<C> PublishColours(std::initializer_list<const wchar_t*> names) {
  TPropertyBuilder<C> builder = Properties<C, Base>();
  for (const wchar_t* name : names)
    builder.Integer(name, [name](const C& c) { return c.Colour(name); },
                    [name](C& c, TColor value) { c.SetColour(name, value); });
  return builder;
}

class TTestColumn : public TPersistent {
 public:
  std::wstring Text() const { return L"Kaliber"; }
  void SetText(const std::wstring&) {}
};

void RegisterTestClasses() {
  static const bool done = [] {
    Properties<TTestGridLook, TPersistent>()
        .Integer(L"FixedGradientFrom", &TTestGridLook::From, &TTestGridLook::SetFrom)
        .Integer(L"FixedGradientTo", &TTestGridLook::To, &TTestGridLook::SetTo);
    Properties<TTestGrid, TCustomControl>()
        .Integer(L"FixedColor", &TTestGrid::FixedColor, &TTestGrid::SetFixedColor)
        .Integer(L"SelectionColor", &TTestGrid::SelectionColor, &TTestGrid::SetSelectionColor)
        .Object(L"TitleFont", &TTestGrid::TitleFont)
        .Object(L"ControlLook", &TTestGrid::ControlLook);
    RegisterEnum<TTestGridEhOption>({L"dghFixed3D", L"dghHighlightFocus"});
    Properties<TTestGridEh, TCustomControl>().Set(L"OptionsEh", &TTestGridEh::OptionsEh, &TTestGridEh::SetOptionsEh);
    RegisterEnum<TTestHeaderOption>({L"hoOwnerDraw", L"hoVisible"});
    Properties<TTestHeader, TPersistent>()
        .Set(L"Options", &TTestHeader::Options, &TTestHeader::SetOptions)
        .Integer(L"Color", &TTestHeader::Color, &TTestHeader::SetColor)
        .Object(L"Font", &TTestHeader::Font);
    Properties<TTestVetColors, TPersistent>().Integer(L"FileTextColor", &TTestVetColors::File,
                                                      &TTestVetColors::SetFile);
    Properties<TTestPaintInfoColumn, TPersistent>().Integer(L"Color", &TTestPaintInfoColumn::Color,
                                                            &TTestPaintInfoColumn::SetColor);
    Properties<TTestFocusEdit, TCustomControl>().Integer(L"FocusColor", &TTestFocusEdit::FocusColor,
                                                         &TTestFocusEdit::SetFocusColor);
    Properties<TTestColumn, TPersistent>().String(L"Text", &TTestColumn::Text, &TTestColumn::SetText);
    PublishColours<TTestFullLook, TPersistent>({L"FixedGradientFrom", L"FixedGradientTo",
                                                L"FixedGradientMirrorFrom", L"FixedGradientMirrorTo"});
    PublishColours<TTestLineColors, TPersistent>({L"FixedColor", L"DataColor", L"ShadowColor"});
    PublishColours<TTestTitleStyle, TPersistent>({L"StartColor", L"EndColor"});
    Properties<TTestGridStyle, TPersistent>().Object(L"Title", &TTestGridStyle::Title);
    PublishColours<TTestFullGrid, TCustomControl>({L"FixedColor", L"FooterColor", L"FooterCellColor", L"TitleColor",
                                                   L"IndicatorIconColor", L"GridFixedLineColor", L"GridLineColor",
                                                   L"SelectionColor", L"SelectionTextColor"})
        .Object(L"TitleFont", &TTestFullGrid::TitleFont)
        .Object(L"FixedFont", &TTestFullGrid::FixedFont)
        .Object(L"ControlLook", &TTestFullGrid::ControlLook)
        .Object(L"GridStyle", &TTestFullGrid::GridStyle)
        .Object(L"LineColors", &TTestFullGrid::LineColors);
    Properties<TTestDataGrid, TCustomControl>().Integer(L"DataSource", &TTestDataGrid::DataSource,
                                                        &TTestDataGrid::SetDataSource);
    Properties<TwwDBGrid, TTestDataGrid>();
    Properties<TTestTree, TCustomControl>().Event(L"OnCustomDraw", &TTestTree::OnCustomDraw,
                                                   &TTestTree::SetOnCustomDraw);
    Properties<TTestVirtualTree, TCustomControl>()
        .Object(L"Header", &TTestVirtualTree::Header)
        .Object(L"VETColors", &TTestVirtualTree::VETColors)
        .Object(L"PaintInfoColumn", &TTestVirtualTree::PaintInfoColumn)
        .Boolean(L"Themed", &TTestVirtualTree::Themed, &TTestVirtualTree::SetThemed)
        .Event(L"OnAdvancedHeaderDraw", &TTestVirtualTree::OnAdvancedHeaderDraw,
               &TTestVirtualTree::SetOnAdvancedHeaderDraw)
        .Event(L"OnHeaderDrawQueryElements", &TTestVirtualTree::OnHeaderDrawQueryElements,
               &TTestVirtualTree::SetOnHeaderDrawQueryElements);
    return true;
  }();
  (void)done;
}

}  // namespace foreign

namespace {

using namespace foreign;

class ForeignControlsTest : public ControlAdapterFixture {
 protected:
  void SetUp() override {
    ControlAdapterFixture::SetUp();
    RegisterTestClasses();
    form_.reset(New<TForm>(nullptr));
    form_->SetBounds(0, 0, 400, 300);
    form_->HandleNeeded();
  }
  void TearDown() override {
    adapter_.reset();
    skinData_.reset();
    form_.reset();
    ControlAdapterFixture::TearDown();
  }
  template <class C>
  C* Place() {
    C* control = New<C>(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(10, 10, 200, 150);
    control->HandleNeeded();
    skinData_ = std::make_unique<skin::TsCommonData>(control, true);
    return control;
  }
  template <class A>
  void Adapt(TWinControl* control) {
    adapter_.reset(MakeAdapter<A>(control->Handle(), true, L"", manager_.get(), skinData_.get()));
  }
  void RemoveSkin(TWinControl* control) {
    skin::SendSkinCommandToWnd(control->Handle(), skin::scRemoveSkin, reinterpret_cast<LPARAM>(manager_.get()));
  }

  std::unique_ptr<TForm> form_;
  std::unique_ptr<skin::TsCommonData> skinData_;
  std::unique_ptr<TacMainWnd> adapter_;
};

TEST_F(ForeignControlsTest, AGridTakesTheSkinColoursByNameAndGetsItsOwnBack) {
  TTestGrid* grid = Place<TTestGrid>();
  const TColor fixed = grid->FixedColor(), selection = grid->SelectionColor(), to = grid->ControlLook()->To();
  Adapt<TacGridWnd>(grid);
  adapter_->ApplySkinParams();
  EXPECT_EQ(grid->FixedColor(), static_cast<TColor>(skingen::marker::kGlobalColour));
  EXPECT_EQ(grid->ControlLook()->To(), static_cast<TColor>(skingen::marker::kGlobalColour));
  EXPECT_NE(grid->ControlLook()->From(), kClNone);
  EXPECT_EQ(grid->SelectionColor(), manager_->GetHighlightColor(true));
  EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(grid->Color())), Marker(MarkerSection("EDIT").colour));
  RemoveSkin(grid);
  EXPECT_EQ(grid->FixedColor(), fixed);
  EXPECT_EQ(grid->SelectionColor(), selection);
  EXPECT_EQ(grid->ControlLook()->To(), to);
  // A gradient colour that was none comes back as the button face, the
  // system colour itself (it follows the system's colours), not its value now.
  EXPECT_EQ(grid->ControlLook()->From(), clBtnFace);
}

// Over a skin whose colours all differ: G its global colour (F0E0D0 as
// RGB), H the global hot colour (4080C0), E the edit's text colour
// (600020); the grid is adapted in section "PANEL" (text 205070).
class GridColoursTest : public ForeignControlsTest {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerColoursSkinFile(); }
};

TEST_F(GridColoursTest, AGridWithEveryColourGetsEachFromTheSkin) {
  TTestFullGrid* grid = Place<TTestFullGrid>();
  adapter_.reset(MakeAdapter<TacGridWnd>(grid->Handle(), true, L"PANEL", manager_.get(), skinData_.get()));
  adapter_->ApplySkinParams();
  struct Row {
    const wchar_t* property;
    TColor expected;  // 0xBBGGRR
  };
  const Row rows[] = {
      {L"Color", 0xE8D8C8},                                // the section's colour
      {L"Font.Color", 0x705020},                           // the section's text colour
      {L"FixedColor", 0xD0E0F0},                           // G
      {L"TitleFont.Color", 0x302010},                      // the global text colour
      {L"FixedFont.Color", 0x302010},                      // the global text colour
      {L"GridFixedLineColor", 0xF00000},                   // the border colour
      {L"GridLineColor", 0x905A4A},                        // 0.7 H + 0.3 E
      {L"ControlLook.FixedGradientFrom", 0xC8B098},        // 0.5 G + 0.5 H
      {L"ControlLook.FixedGradientTo", 0xD0E0F0},          // G
      {L"ControlLook.FixedGradientMirrorFrom", 0xC6D5E4},  // 0.95 G + 0.05 black
      {L"ControlLook.FixedGradientMirrorTo", 0xD5E3F2},    // 0.9 G + 0.1 white
      {L"SelectionColor", 0x5030A0},                       // the selection's hot colour
      {L"SelectionTextColor", 0x00F0F0},                   // the selection's hot text colour
      {L"GridStyle.Title.StartColor", 0xC8B098},           // 0.5 G + 0.5 H
      {L"GridStyle.Title.EndColor", 0xD0E0F0},             // G
      {L"LineColors.FixedColor", 0xF00000},                // the border colour
      {L"LineColors.DataColor", 0xA06646},                 // 0.8 H + 0.2 E
      {L"LineColors.ShadowColor", 0xA06646},               // 0.8 H + 0.2 E
      {L"FooterColor", 0xD0E0F0},                          // G
      {L"FooterCellColor", 0xD0E0F0},                      // G
      {L"TitleColor", 0xD0E0F0},                           // G
      {L"IndicatorIconColor", 0x705020},                   // the section's text colour
  };
  for (const Row& r : rows) EXPECT_EQ(skin::GetIntProperty(grid, r.property), r.expected) << WideToUtf8(r.property);
}

TEST_F(ForeignControlsTest, AGridWithoutThosePropertiesGetsOnlyTheEditColours) {
  TCustomControl* plain = Place<TCustomControl>();
  Adapt<TacGridWnd>(plain);
  adapter_->ApplySkinParams();
  EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(plain->Color())), Marker(MarkerSection("EDIT").colour));
  EXPECT_TRUE(raised_.empty());
}

// Where the system draws the fixed cells flat under themes (before its
// version 6) the skin takes "dghFixed3D" out of the grid's options while
// it is skinned and gives back what the grid had; elsewhere it leaves them.
TEST_F(ForeignControlsTest, AGridEhLosesItsRaisedFixedCellsOnlyWhereTheSystemDrawsThemFlat) {
  const bool saved = GridEhFlatFixedCells();
  const TSet<TTestGridEhOption> all{dghFixed3D, dghHighlightFocus};
  for (const bool flat : {true, false}) {
    for (const bool had : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "flat " << flat << ", had " << had);
      GridEhFlatFixedCells() = flat;
      TTestGridEh* grid = Place<TTestGridEh>();
      const TSet<TTestGridEhOption> before = had ? all : TSet<TTestGridEhOption>{dghHighlightFocus};
      grid->SetOptionsEh(before);
      Adapt<TacGridEhWnd>(grid);
      adapter_->ApplySkinParams();
      EXPECT_EQ(grid->OptionsEh(), flat ? TSet<TTestGridEhOption>{dghHighlightFocus} : before);
      RemoveSkin(grid);
      EXPECT_EQ(grid->OptionsEh(), before);
      adapter_.reset();
    }
  }
  GridEhFlatFixedCells() = saved;
  EXPECT_TRUE(raised_.empty());
}

// An edit adapter gives a control that publishes "FocusColor" the skin's
// colour as both its colours, so that it shows the skin focused or not, and
// gives both back when the skin is removed.
TEST_F(ForeignControlsTest, AnEditWithAFocusColourTakesTheSkinsColourForBothAndGetsItsOwnBack) {
  form_->Show();
  TTestFocusEdit* edit = Place<TTestFocusEdit>();
  const TColor own = 0x00203040, ownFocus = edit->FocusColor();
  edit->SetColor(own);
  Adapt<TacEditWnd>(edit);
  adapter_->ApplySkinParams();
  const COLORREF skinned = Marker(MarkerSection("EDIT").colour);
  EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(edit->Color())), skinned);
  EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(edit->FocusColor())), skinned);
  // What the focused window paints.
  auto focusedCentre = [&] {
    edit->SetFocus();
    EXPECT_TRUE(edit->Focused());
    const PrintedWindow printed(edit->Handle());
    return printed.At(printed.Width() / 2, printed.Height() / 2);
  };
  EXPECT_EQ(focusedCentre(), skinned);
  RemoveSkin(edit);
  EXPECT_EQ(edit->Color(), own);
  EXPECT_EQ(edit->FocusColor(), ownFocus);
  EXPECT_EQ(focusedCentre(), static_cast<COLORREF>(ownFocus));
}

TEST_F(ForeignControlsTest, AVirtualTreeGetsHeaderHandlersOnlyWhereItHasNone) {
  TTestVirtualTree* tree = Place<TTestVirtualTree>();
  const TColor file = tree->VETColors()->File();
  Adapt<TacVirtualTreeViewWnd>(tree);
  adapter_->ApplySkinParams();
  ASSERT_TRUE(tree->OnAdvancedHeaderDraw());
  ASSERT_TRUE(tree->OnHeaderDrawQueryElements());
  EXPECT_TRUE(tree->Header()->Options().Contains(hoOwnerDraw));
  EXPECT_FALSE(tree->Themed());
  EXPECT_EQ(tree->PaintInfoColumn()->Color(), static_cast<TColor>(skingen::marker::kGlobalColour));
  EXPECT_EQ(tree->VETColors()->File(), 0);  // the section's font colour: black in the marker skin
  std::uint32_t elements = 0;
  TVTHeaderPaintInfo info;
  tree->OnHeaderDrawQueryElements()(tree->Header(), info, elements);
  EXPECT_EQ(elements, kHeaderElements);
  // The installed painter draws the column from "COLHEADER".
  std::unique_ptr<TBitmap> bmp(New<TBitmap>());
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(80, 20);
  TTestColumn column;
  info.TargetCanvas = bmp->Canvas();
  info.Column = &column;
  info.PaintRectangle = TRect{0, 0, 80, 20};
  tree->OnAdvancedHeaderDraw()(tree->Header(), info, elements);
  EXPECT_EQ(GetPixel(bmp->Canvas()->Handle(), 70, 10), Marker(MarkerSection("COLHEADER").colour));

  RemoveSkin(tree);
  EXPECT_FALSE(tree->OnAdvancedHeaderDraw());
  EXPECT_FALSE(tree->OnHeaderDrawQueryElements());
  EXPECT_FALSE(tree->Header()->Options().Contains(hoOwnerDraw));
  EXPECT_TRUE(tree->Themed());
  EXPECT_EQ(tree->VETColors()->File(), file);
}

TEST_F(ForeignControlsTest, AVirtualTreeKeepsTheApplicationsOwnHeaderDrawing) {
  TTestVirtualTree* tree = Place<TTestVirtualTree>();
  int drawn = 0;
  tree->SetOnAdvancedHeaderDraw([&](TObject*, TVTHeaderPaintInfo&, std::uint32_t) { ++drawn; });
  tree->Header()->SetOptions(TSet<TTestHeaderOption>{hoOwnerDraw});
  Adapt<TacVirtualTreeViewWnd>(tree);
  adapter_->ApplySkinParams();
  TVTHeaderPaintInfo info;
  tree->OnAdvancedHeaderDraw()(tree->Header(), info, 0);
  EXPECT_EQ(drawn, 1);
  RemoveSkin(tree);
  ASSERT_TRUE(tree->OnAdvancedHeaderDraw());
  tree->OnAdvancedHeaderDraw()(tree->Header(), info, 0);
  EXPECT_EQ(drawn, 2);
  EXPECT_TRUE(tree->Header()->Options().Contains(hoOwnerDraw));
}

// A tree whose application draws it itself erases its own background; any
// other tree's background is the skin's, and the tree never hears of it.
TEST_F(ForeignControlsTest, ATreeDrawnByItsApplicationErasesItself) {
  for (const bool drawnByApplication : {false, true}) {
    TTestTree* tree = Place<TTestTree>();
    if (drawnByApplication) tree->SetOnCustomDraw([](TObject*, const RECT&, bool&) {});
    Adapt<TacTreeViewWnd>(tree);
    tree->Erasures = 0;
    HDC dc = GetDC(tree->Handle());
    SendMessageW(tree->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(tree->Handle(), dc);
    EXPECT_EQ(tree->Erasures, drawnByApplication ? 1 : 0) << drawnByApplication;
    adapter_.reset();
    skinData_.reset();
    delete tree;
  }
}

// Dragging the vertical thumb of a data-aware grid moves the grid's own
// position with it, and the grid hears the position once more before the
// scroll ends, except the grid that tracks its thumb itself.
TEST_F(ForeignControlsTest, ADataAwareGridFollowsItsThumb) {
  struct Case {
    const char* what;
    bool tracksItself;
  };
  for (const Case c : {Case{"data-aware grid", false}, Case{"grid tracking its thumb", true}}) {
    TTestDataGrid* grid = c.tracksItself ? Place<TwwDBGrid>() : Place<TTestDataGrid>();
    HWND wnd = grid->Handle();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 10, 0, 0};
    SetScrollInfo(wnd, SB_VERT, &si, TRUE);
    Adapt<TacGridWnd>(grid);
    auto* bars = dynamic_cast<TacScrollWnd*>(adapter_.get());
    RECT v{};
    VertScrollBarRect(bars, wnd, v);
    const int arrow = GetScrollBarSize(bars->VertBar.get(), false, true);
    const POINT grab{(v.left + v.right) / 2, v.top + arrow + 3};  // the thumb sits at the top
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
    ASSERT_TRUE(bars->Tracking) << c.what;
    POINT to{grab.x, grab.y + (v.bottom - v.top) / 3};
    ScreenToClient(wnd, &to);
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    ASSERT_FALSE(grid->Scrolls.empty()) << c.what;
    const int tracked = grid->Scrolls.front().second;
    EXPECT_GT(tracked, 0) << c.what;
    std::vector<int> codes;
    for (const auto& [code, pos] : grid->Scrolls) {
      codes.push_back(code);
      EXPECT_EQ(pos, tracked) << c.what << ", code " << code;
    }
    const std::vector<int> expected = c.tracksItself
                                          ? std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}
                                          : std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_THUMBPOSITION,
                                                             SB_ENDSCROLL};
    EXPECT_EQ(codes, expected) << c.what;
    EXPECT_EQ(GetScrollPos(wnd, SB_VERT), tracked) << c.what;
    adapter_.reset();
    skinData_.reset();
    delete grid;
  }
}

}  // namespace
}  // namespace skin_test
