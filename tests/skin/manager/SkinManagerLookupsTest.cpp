// Lookups, mask border widths and skin-wide colours of a loaded skin.
#include <gtest/gtest.h>

#include "tests/skin/manager/SkinManagerFixture.h"

namespace skin_test {
namespace {

using SkinManagerLookups = SkinManagerFixture;

// A and B name each other as PARENTCLASS; lookups through them must end and give -1 rather than
// loop.
TEST_F(SkinManagerLookups, ParentCyclesEndAndMaskBordersFallBack) {
  auto manager = Manager();
  MakeFolderSkin("Lookups", SkinDescription(1,
                                            "[A]\r\nPARENTCLASS=B\r\n[B]\r\nPARENTCLASS=A\r\n"
                                            "[TWOSTATE]\r\nPARENTCLASS=BUTTON\r\n"
                                            "GLYPHMASK=@0000,0000,0060,0019,3,1\r\n"
                                            "[UNCOUNTED]\r\nGLYPHMASK=@0000,0000,0060,0019,0,1\r\n"));
  manager->SetSkinName(L"Lookups");
  ASSERT_TRUE(errors_.empty());
  const int a = manager->GetSkinIndex(L"A");
  ASSERT_GE(a, 0);
  EXPECT_EQ(manager->GetMaskIndex(a, L"A", L"BORDERSMASK"), -1);
  EXPECT_EQ(manager->GetTextureIndex(a, L"A", L"PATTERN"), -1);
  EXPECT_EQ(manager->GetPatternIndex(a, L"A", L"PATTERN"), -1);
  EXPECT_EQ(manager->GetSkinIndex(L""), -1);
  // Section names match exactly, so the lower-case name misses BUTTON.
  EXPECT_EQ(manager->GetSkinIndex(L"button"), -1);  // names are exact

  // Found through the parent; a glyph of 3 frames in a 2-state (19-pixel) rectangle.
  const int two = manager->GetSkinIndex(L"TWOSTATE");
  // TWOSTATE has no BORDERSMASK of its own, so GetMaskIndex follows PARENTCLASS to BUTTON's mask.
  // FindMaskIndex does not follow it and gives -1.
  const int border = manager->GetMaskIndex(two, L"TWOSTATE", L"BORDERSMASK");
  EXPECT_EQ(border, manager->FindMaskIndex(L"BUTTON", L"BORDERSMASK"));
  EXPECT_EQ(manager->FindMaskIndex(L"TWOSTATE", L"BORDERSMASK"), -1);
  const int glyph = manager->FindMaskIndex(L"TWOSTATE", L"GLYPHMASK");
  ASSERT_TRUE(manager->IsValidImgIndex(glyph));
  // The expected borders match 60 / 3 frames = 20 for the left border and 19 / 2 states = 9,
  // rounded down, for the top and bottom.
  EXPECT_EQ(manager->MaskBorderLeft(glyph), 20);
  EXPECT_EQ(manager->MaskBorderTop(glyph), 9);
  EXPECT_EQ(manager->MaskBorderBottom(glyph), 9);
  EXPECT_EQ(manager->MaskBorderRight(border), 3);
  // A mask without a frame count: only the left border takes it as one
  // frame, and records that.
  const int uncounted = manager->FindMaskIndex(L"UNCOUNTED", L"GLYPHMASK");
  ASSERT_TRUE(manager->IsValidImgIndex(uncounted));
  const skin::TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(uncounted)];
  ASSERT_EQ(mask.ImageCount, 0);
  // The order matters here. Before any left-border query, the right border is 0 and ImageCount
  // stays 0. MaskBorderLeft then counts the mask as one frame, giving the full width of 60, and
  // stores ImageCount 1. After that the right border is 60 as well.
  EXPECT_EQ(manager->MaskBorderRight(uncounted), 0);
  EXPECT_EQ(mask.ImageCount, 0);
  EXPECT_EQ(manager->MaskBorderLeft(uncounted), 60);
  EXPECT_EQ(mask.ImageCount, 1);
  EXPECT_EQ(manager->MaskBorderRight(uncounted), 60);
  // Invalid indexes (a skin without a section's borders) give 0.
  for (const int index : {-1, static_cast<int>(manager->Skin()->Masks.size())}) {
    EXPECT_FALSE(manager->IsValidImgIndex(index));
    EXPECT_EQ(manager->MaskBorderLeft(index), 0);
    EXPECT_EQ(manager->MaskBorderTop(index), 0);
    EXPECT_EQ(manager->MaskBorderRight(index), 0);
    EXPECT_EQ(manager->MaskBorderBottom(index), 0);
  }
  EXPECT_FALSE(manager->IsValidSkinIndex(static_cast<int>(manager->Skin()->Sections.size())));
}

// SELECTION with two states gives COLOR and HOTCOLOR apart, and with one state COLOR serves for
// both. With the SELECTION values of the third case, MENUITEM's HOTCOLOR serves for both. The
// fourth case's MENUITEM value, or a skin with no SELECTION, falls to the system highlight.
TEST_F(SkinManagerLookups, HighlightColourFallsBackFromSelectionToMenuItemToTheSystem) {
  struct Case {
    const char* sections;
    skin::TColor normal, hot;
  };
  // The expected system colour goes through the same platform ColorToRgb that the test fixture
  // installs.
  const skin::TColor system = skin::SkinManagerPlatform().ColorToRgb(classlib::clHighlight);
  const Case cases[] = {
      {"[SELECTION]\r\nSTATES=2\r\nCOLOR=100\r\nHOTCOLOR=200\r\n", 100, 200},
      {"[SELECTION]\r\nSTATES=1\r\nCOLOR=100\r\nHOTCOLOR=200\r\n", 100, 100},
      {"[SELECTION]\r\nCOLOR=16711935\r\nHOTCOLOR=16711935\r\n[MENUITEM]\r\nHOTCOLOR=300\r\n", 300, 300},
      {"[SELECTION]\r\nCOLOR=16711935\r\nHOTCOLOR=16711935\r\n[MENUITEM]\r\nHOTCOLOR=16777215\r\n", system, system},
      {"[MENUITEM]\r\nHOTCOLOR=16711935\r\n", system, system},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sections);
    // Each case starts from an empty folder and a new manager, so nothing from the previous case's
    // skin can carry over.
    fs::remove_all(Skins() / "Highlight");
    MakeFolderSkin("Highlight", SkinDescription(1, c.sections));
    auto manager = Manager();
    manager->SetSkinName(L"Highlight");
    EXPECT_EQ(manager->GetHighlightColor(false), c.normal);
    EXPECT_EQ(manager->GetHighlightColor(true), c.hot);
  }
}

// The other skin-wide colours and their fallbacks: a highlight text colour
// from SELECTION (as stored, its hot state only with two states), else from
// MENUITEM's hot text, else the system's; and without GLOBALINFO or EDIT,
// the system's colours, or no colour for the global text.
TEST_F(SkinManagerLookups, TextAndHotColoursFallBackLikeTheHighlight) {
  const auto system = [](classlib::TColor color) { return skin::SkinManagerPlatform().ColorToRgb(color); };
  struct Case {
    const char* what;
    std::string description;
    skin::TColor highlightText, hotHighlightText, editText, globalText, hotGlobal, global;
  };
  const std::string menuItem = "[MENUITEM]\r\nHOTFONTCOLOR=300\r\n";
  const Case cases[] = {
      {"every section given",
       SkinDescription(1, "[SELECTION]\r\nSTATES=2\r\nFONTCOLOR=100\r\nHOTFONTCOLOR=200\r\n" + menuItem +
                              "[EDIT]\r\nFONTCOLOR=400\r\n"),
       100, 200, 400, 255, 16711680, 1},
      {"a selection of one state", SkinDescription(1, "[SELECTION]\r\nSTATES=1\r\nFONTCOLOR=100\r\nHOTFONTCOLOR=200\r\n"),
       100, 100, system(classlib::clWindowText), 255, 16711680, 1},
      {"a selection without a text colour", SkinDescription(1, "[SELECTION]\r\nFONTCOLOR=16711935\r\nHOTFONTCOLOR=16711935\r\n" + menuItem),
       300, 300, system(classlib::clWindowText), 255, 16711680, 1},
      {"a menu item without one either", SkinDescription(1, "[MENUITEM]\r\nHOTFONTCOLOR=16711935\r\n"),
       system(classlib::clHighlightText), system(classlib::clHighlightText), system(classlib::clWindowText), 255,
       16711680, 1},
      {"no GLOBALINFO", "[BUTTON]\r\nCOLOR=5\r\n", system(classlib::clHighlightText),
       system(classlib::clHighlightText), system(classlib::clWindowText), skin::kSkinKeyColor,
       system(classlib::clWindow), system(classlib::clBtnFace)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Skins() / "Colours");
    MakeFolderSkin("Colours", c.description);
    auto manager = Manager();
    manager->SetSkinName(L"Colours");
    ASSERT_NE(manager->Skin(), nullptr);
    EXPECT_EQ(manager->GetHighlightFontColor(false), c.highlightText);
    EXPECT_EQ(manager->GetHighlightFontColor(true), c.hotHighlightText);
    EXPECT_EQ(manager->GetEditFontColor(), c.editText);
    // The global text, hot and plain colours are SkinDescription's GLOBALINFO FONTCOLOR 255,
    // HOTCOLOR 16711680 and the given COLOR 1. The case without GLOBALINFO instead expects
    // kSkinKeyColor and the system's window and button-face colours.
    EXPECT_EQ(manager->GetGlobalFontColor(), c.globalText);
    EXPECT_EQ(manager->GetHotGlobalColor(), c.hotGlobal);
    EXPECT_EQ(manager->GetGlobalColor(), c.global);
  }
  // None of the five skins may raise an error box, the one without GLOBALINFO included.
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace skin_test
