#ifdef _WIN32
// How a control's background is judged from its section and its parent:
// complex or plain, how it varies, when it needs its parent's picture, and
// the shared answers of the skin codes built on those rules.
#include "SkinStateFixture.h"
#include "classlib/core/Utf8.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sStandardControls.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;

// Border masks across the whole 60 x 20 master bitmap (one frame), with
// side widths and draw modes to judge; gradients of each mode.
std::string RulesSkin() {
  return StateTestSkin() +
         "[WIDE]\r\nCOLOR=255\r\nSTATES=1\r\nBORDERSMASK=^0000,0000,0060,0020,0010,0003,0011,0003,1,0,0,0\r\n"
         "[NARROW]\r\nCOLOR=255\r\nSTATES=1\r\nBORDERSMASK=^0000,0000,0060,0020,0010,0003,0010,0003,1,0,0,0\r\n"
         "[CENTRE]\r\nCOLOR=255\r\nSTATES=1\r\nBORDERSMASK=^0000,0000,0060,0020,0003,0003,0003,0003,1,0,4,0\r\n"
         "[GRADV]\r\nCOLOR=255\r\nSTATES=1\r\nGRADIENTPERCENT=50\r\nGRADIENTDATA=255;65280;100;0;0\r\n"
         "[GRADH]\r\nCOLOR=255\r\nSTATES=1\r\nGRADIENTPERCENT=50\r\nGRADIENTDATA=255;65280;100;1;0\r\n"
         "[GRADT]\r\nCOLOR=255\r\nSTATES=1\r\nGRADIENTPERCENT=50\r\nGRADIENTDATA=255;65280;100;2;0\r\n"
         "[GRADX]\r\nCOLOR=255\r\nSTATES=1\r\nGRADIENTPERCENT=50\r\nGRADIENTDATA=255;65280;100;3;0\r\n"
         "[IMAGED]\r\nCOLOR=255\r\nSTATES=1\r\nIMAGEPERCENT=30\r\n";
}

class BackgroundRulesTest : public SkinStateFixture {
 protected:
  void SetUp() override {
    SkinStateFixture::SetUp();
    MakeFolderSkin("Reguly", RulesSkin());
    manager_->SetSkinName(L"Reguly");
    ASSERT_GE(manager_->GetSkinIndex(L"IMAGED"), 0);
  }
  TsPanel* Panel(TWinControl* parent, const wchar_t* section, int top = 10) {
    TsPanel* panel = Add<TsPanel>(parent, 10, top, 200, 100);
    panel->SkinData()->SetSkinSection(section);
    panel->HandleNeeded();
    return panel;
  }
  TsEdit* Edit(TWinControl* parent, const wchar_t* section) {
    TsEdit* edit = Add<TsEdit>(parent, 10, 10, 100, 24);
    edit->SkinData()->SetSkinSection(section);
    edit->HandleNeeded();
    return edit;
  }
};

TEST_F(BackgroundRulesTest, ComplexBackgroundsByBorderTransparencyAndTheParentsState) {
  // The border: side widths over 20 together, or a drawn centre.
  struct Case {
    const wchar_t* section;
    bool complex;
  } borders[] = {{L"WIDE", true}, {L"NARROW", false}, {L"CENTRE", true}, {L"WHITE", false},
                 {L"BLACKHALF", true}, {L"GRADV", true}, {L"IMAGED", true}};
  TsEdit* edit = Edit(nullptr, L"WHITE");
  for (const Case& c : borders) {
    edit->SkinData()->SetSkinSection(c.section);
    EXPECT_EQ(edit->SkinData()->ComplexBackground(), c.complex) << WideToUtf8(c.section);
  }
  // Wholly transparent: as complex as the parent says its own background is.
  for (const Case& c : {Case{L"WHITE", false}, Case{L"BLACKHALF", true}}) {
    TsPanel* clear = Panel(Panel(nullptr, c.section), L"CLEAR");
    EXPECT_EQ(clear->SkinData()->ComplexBackground(), c.complex) << WideToUtf8(c.section);
    EXPECT_EQ((SendSkinCommand(clear, scStateWord, 0) & StateSimpleBackground) == 0, c.complex);
  }
}

TEST_F(BackgroundRulesTest, TheGradientsModeTellsHowTheBackgroundVaries) {
  struct Case {
    const wchar_t* section;
    std::uint16_t variation;
  } cases[] = {{L"GRADV", BGVariesVertically},
               {L"GRADH", BGVariesHorizontally},
               {L"GRADT", BGVariesVertically | BGVariesHorizontally},
               {L"GRADX", 0},
               {L"IMAGED", BGVariesByTexture},
               {L"WHITE", 0}};
  TsEdit* edit = Edit(nullptr, L"WHITE");
  for (const Case& c : cases) {
    edit->SkinData()->SetSkinSection(c.section);
    EXPECT_EQ(edit->SkinData()->BGVariation, c.variation) << WideToUtf8(c.section);
  }
}

// A control needs its parent's picture when asked to (code 9), when
// disabled, or when its section lets through a parent whose background
// varies (code 19).
TEST_F(BackgroundRulesTest, NeedsParentBGAndTheCodesBuiltOnIt) {
  TsPanel* varying = Panel(nullptr, L"GRADV");
  TsPanel* plain = Panel(nullptr, L"WHITE", 120);
  struct Case {
    TsPanel* parent;
    const wchar_t* section;
    bool needs;
    LRESULT varies;  // its own answer to code 19
  } cases[] = {
      {varying, L"BLACKHALF", true, 1}, {plain, L"BLACKHALF", false, 0}, {varying, L"WHITE", false, 0},
      {varying, L"CLEAR", true, 1},     {plain, L"CLEAR", false, 0},     {plain, L"GRADH", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.section) + (c.parent == varying ? " over a gradient" : " over white"));
    TsPanel* control = Panel(c.parent, c.section);
    TsCommonData& data = *control->SkinData();
    EXPECT_EQ(data.NeedsParentBG(), c.needs);
    EXPECT_EQ(SendSkinCommand(control, scBGVaries, 0), c.varies);
    // Code 20: the picture is stale only where it takes the parent's.
    data.BGChanged = false;
    SendSkinCommand(control, scParentChanged, 0);
    EXPECT_EQ(data.BGChanged, c.needs);
    if (!c.needs) {
      SendSkinCommand(control, scSetParentBG, 0, 1);
      EXPECT_TRUE(data.NeedsParentBG());
      SendSkinCommand(control, scSetParentBG, 0, 0);
      control->SetEnabled(false);
      EXPECT_TRUE(data.NeedsParentBG());
    }
    delete control;
  }
  // Code 20 goes on to the children of a control that takes its parent's picture.
  for (TsPanel* parent : {varying, plain}) {
    TsPanel* middle = Panel(parent, L"BLACKHALF");
    TsEdit* child = Edit(middle, L"BLACKHALF");
    child->SkinData()->BGChanged = false;
    SendSkinCommand(middle, scParentChanged, 0);
    EXPECT_EQ(child->SkinData()->BGChanged, parent == varying);
    delete middle;
  }
}

TEST_F(BackgroundRulesTest, PartialCacheResetAndStateRecomputation) {
  TsPanel* panel = Panel(nullptr, L"WHITE");
  TsPanel* inner = Panel(panel, L"WHITE");
  TsEdit* edit = Edit(panel, L"EDIT");
  // Code 22 marks the picture as cut short; code 11 tells it.
  edit->SkinData()->CachePartial = false;
  EXPECT_EQ(SendSkinCommand(edit, scIsCachePartial, 0), 0);
  SendSkinCommand(edit, scSetCachePartial, 0);
  EXPECT_EQ(SendSkinCommand(edit, scIsCachePartial, 0), 1);
  // Code 33 drops the picture of the control and of its windowed children,
  // and holds them until painted again.
  for (TsCommonData* data : {panel->SkinData(), edit->SkinData()}) {
    data->InitCacheBmp();
    data->BGChanged = false;
    data->SetUpdating(false);
    ASSERT_FALSE(data->CacheBmp()->Empty());
  }
  SendSkinCommand(panel, scResetCache, 0);
  for (TsCommonData* data : {panel->SkinData(), edit->SkinData()}) {
    EXPECT_TRUE(data->CacheBmp()->Empty());
    EXPECT_TRUE(data->BGChanged);
    EXPECT_TRUE(data->OwnUpdating());
    data->SetUpdating(false);
  }
  // Code 36 with LParam 1 recomputes the state of the control and its children.
  panel->SkinData()->CtrlSkinState = 0;
  inner->SkinData()->CtrlSkinState = 0;
  EXPECT_EQ(SendSkinCommand(inner, scStateWord, 0), 0);
  SendSkinCommand(panel, scStateWord, 1);
  EXPECT_EQ(SendSkinCommand(panel, scStateWord, 0) & StateSimpleBackground, StateSimpleBackground);
  EXPECT_EQ(SendSkinCommand(inner, scStateWord, 0) & StateSimpleBackground, StateSimpleBackground);
}

// A control without an answer of its own to code 10: 1 while its picture
// is stale or it is held, else 0.
TEST_F(BackgroundRulesTest, TheSharedLockAnswerFollowsTheStaleAndHeldFlags) {
  TsEdit* edit = Edit(nullptr, L"EDIT");
  TsCommonData& data = *edit->SkinData();
  struct Case {
    bool stale, held;
    LRESULT locked;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
  for (const Case& c : cases) {
    data.BGChanged = c.stale;
    data.SetUpdating(c.held);
    EXPECT_EQ(SendSkinCommand(edit, scIsLocked, 0), c.locked) << c.stale << c.held;
  }
  data.SetUpdating(false);
}

}  // namespace
}  // namespace skin_test
#endif
