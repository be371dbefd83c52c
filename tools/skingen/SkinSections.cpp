/*
 * Writes the look of the skin's options file, one option key at a time through TOptionsFile::Set.
 * WriteSkinSections starts with the GLOBALINFO section from WriteGlobalInfo, then walks a fixed
 * table of TSectionLook entries in order, and WriteSection turns each entry into the keys of one
 * section. Every colour comes from the palette and passes through SkinColour. Any field an entry
 * leaves out takes the struct's default: two states, form background, text font colour, opaque, no
 * own font and no fading.
 */
#include "tools/skingen/SkinSections.h"

#include "tools/skingen/SkinPalette.h"

namespace skingen {
namespace {

using namespace palette;

// One section's look. States: 1 = one look; 2 and more add the hot keys.
struct TSectionLook {
  // Section name; every key WriteSection writes for this entry goes under it.
  const char* name;
  // When null, no PARENTCLASS key is written; otherwise it names another section of the table, as
  // DIALOG names FORM.
  const char* parent = nullptr;
  // Written as STATES; WriteSection only tests whether it is above 1, so 2, 3 and 4 all get the
  // same five hot keys and 1 gets none.
  int states = 2;
  // Palette values, converted by SkinColour when written; the hot pair is ignored when states is
  // 1.
  unsigned colour = kForm, fontColour = kText;
  unsigned hotColour = kForm, hotFontColour = kText;
  // 0 is written for opaque entries; table entries that show what lies behind them, such as
  // CAPTION and CHECKBOX, set both to 100.
  int transparency = 0, hotTransparency = 0;
  // Written as GIVEOWNFONT 1 or 0.
  bool giveOwnFont = false;
  // Turns on FADINGENABLED and adds FADINGITERATIONS 5; in the table only BUTTON sets it.
  bool fading = false;
};

// Every key is written explicitly, including the zero gradient and image percents, so each section
// shows flat colours only. Example: PANEL (states 1, no parent) gets 8 keys: STATES, COLOR,
// FONTCOLOR, TRANSPARENCY, the two percents, GIVEOWNFONT and FADINGENABLED. BUTTON (states 4,
// fading) gets those 8 plus 5 hot keys plus FADINGITERATIONS, 14 in all.
void WriteSection(TOptionsFile& o, const TSectionLook& s) {
  if (s.parent) o.Set(s.name, "PARENTCLASS", s.parent);
  o.Set(s.name, "STATES", s.states);
  o.Set(s.name, "COLOR", SkinColour(s.colour));
  o.Set(s.name, "FONTCOLOR", SkinColour(s.fontColour));
  o.Set(s.name, "TRANSPARENCY", s.transparency);
  o.Set(s.name, "GRADIENTPERCENT", 0);
  o.Set(s.name, "IMAGEPERCENT", 0);
  // Hot keys exist only for sections with a second state; a one-state section has no hover look to
  // describe.
  if (s.states > 1) {
    o.Set(s.name, "HOTCOLOR", SkinColour(s.hotColour));
    o.Set(s.name, "HOTFONTCOLOR", SkinColour(s.hotFontColour));
    o.Set(s.name, "HOTTRANSPARENCY", s.hotTransparency);
    o.Set(s.name, "HOTGRADIENTPERCENT", 0);
    o.Set(s.name, "HOTIMAGEPERCENT", 0);
  }
  o.Set(s.name, "GIVEOWNFONT", s.giveOwnFont ? 1 : 0);
  o.Set(s.name, "FADINGENABLED", s.fading ? 1 : 0);
  if (s.fading) o.Set(s.name, "FADINGITERATIONS", 5);
}

// Fills GLOBALINFO: description, the shared master bitmap name, frame and title sizes, title
// button placement, a single shadow, and a two-state default look. The shadow offset, blur and
// transparency are written as strings, unlike the numeric shadow colour.
void WriteGlobalInfo(TOptionsFile& o) {
  const char* g = "GLOBALINFO";
  o.Set(g, "VERSION", "8.0");
  o.Set(g, "AUTHOR", "Tessarilo");
  o.Set(g, "DESCRIPTION", "Tessarilo - graphite and brass");
  // The same kMasterBitmapName constant that the test skins put into their GLOBALINFO.
  o.Set(g, "MASTERBITMAP", kMasterBitmapName);
  o.Set(g, "BORDERWIDTH", 4);
  o.Set(g, "TITLEHEIGHT", 32);
  o.Set(g, "BORDERCOLOR", SkinColour(kLine));
  // Title buttons: centred in the title, 4 pixels from the right edge, 2 apart.
  o.Set(g, "BIRIGHT", 4);
  o.Set(g, "BISPACE", 2);
  o.Set(g, "BIVALIGN", 0);
  o.Set(g, "SHADOW1COLOR", 0);
  o.Set(g, "SHADOW1OFFSET", "0");
  o.Set(g, "SHADOW1BLUR", "-1");
  o.Set(g, "SHADOW1TRANSPARENCY", "0");
  // The global default look: kForm background in both states, with kText as the normal font
  // colour.
  o.Set(g, "STATES", 2);
  o.Set(g, "COLOR", SkinColour(kForm));
  o.Set(g, "FONTCOLOR", SkinColour(kText));
  // Links show the global hot font colour under the mouse.
  o.Set(g, "HOTCOLOR", SkinColour(kForm));
  o.Set(g, "HOTFONTCOLOR", SkinColour(kBrassLight));
}

}  // namespace

// GLOBALINFO is written before any section. The table uses designated initializers, which C++
// requires to appear in the order the fields are declared. A new TSectionLook field therefore has
// to be placed with that order in mind, and so does every entry's use of it.
void WriteSkinSections(TOptionsFile& o) {
  WriteGlobalInfo(o);
  // Child entries (those with a parent) repeat their parent's colours and states, as
  // SCROLLBTNBOTTOM restates kTrack. WriteSection writes every key for every section and never
  // copies values from the parent, so whatever an entry leaves out falls to the struct defaults,
  // not to the parent's values.
  const TSectionLook sections[] = {
      // Frame and client of a form: inactive (0) and active (1).
      {.name = "FORM", .colour = kForm, .hotColour = kForm, .giveOwnFont = true},
      // System dialogs look like forms.
      {.name = "DIALOG", .parent = "FORM", .colour = kForm, .hotColour = kForm},
      {.name = "FORMTITLE", .colour = kTitle, .fontColour = kTextDim, .hotColour = kTitle, .hotFontColour = kText},
      // Only the caption's colours: its background is the title's.
      {.name = "CAPTION", .colour = kTitle, .fontColour = kTextDim, .hotColour = kTitle, .hotFontColour = kText,
       .transparency = 100, .hotTransparency = 100},
      // Normal, hot, pressed and default: the four frames of its mask.
      {.name = "BUTTON", .states = 4, .colour = kButtonBottom, .hotColour = kButtonHotBottom,
       .hotFontColour = kTextHot, .fading = true},
      {.name = "TABTOP", .states = 3, .colour = kPanelLow, .fontColour = kTextDim, .hotColour = kPanel,
       .hotFontColour = kTextHot},
      {.name = "SPEEDBUTTON_SMALL", .states = 3, .colour = kMenu, .hotColour = kMenu, .transparency = 100,
       .hotTransparency = 100},
      {.name = "EDIT", .colour = kField, .hotColour = kFieldHot},
      {.name = "CHECKBOX", .colour = kPanel, .hotColour = kPanel, .hotFontColour = kTextHot, .transparency = 100,
       .hotTransparency = 100},
      {.name = "COMBOBOX", .states = 3, .colour = kField, .hotColour = kFieldHot, .hotFontColour = kTextHot},
      {.name = "COMBOBTN", .states = 3, .colour = kField, .hotColour = kField, .transparency = 100,
       .hotTransparency = 100},
      // The card list is a combo box with this section.
      {.name = "DRAGBAR", .parent = "COMBOBOX", .states = 3, .colour = kField, .hotColour = kFieldHot,
       .hotFontColour = kTextHot},
      {.name = "SELECTION", .colour = kBrass, .fontColour = kTextDark, .hotColour = kBrassLight,
       .hotFontColour = kTextDark},
      {.name = "PANEL", .states = 1, .colour = kPanel, .giveOwnFont = true},
      {.name = "PANEL_LOW", .states = 1, .colour = kPanelLow, .giveOwnFont = true},
      {.name = "GAUGE", .states = 1, .colour = kTrack},
      {.name = "PROGRESSH", .states = 1, .colour = kBrass, .fontColour = kTextDark},
      // Pop-up menus: background, items (state 1 = selected), icon column, separators.
      {.name = "MAINMENU", .states = 1, .colour = kMenu},
      {.name = "MENUITEM", .colour = kMenu, .hotColour = kBrass, .hotFontColour = kTextDark, .transparency = 100,
       .hotTransparency = 100},
      // A form's menu bar: the band under the title; a hot item's text on its brass.
      {.name = "MENULINE", .colour = kTitle, .hotColour = kTitle, .hotFontColour = kTextDark},
      {.name = "ICOLINE", .states = 1, .colour = kIconLine},
      {.name = "DIVIDERV", .states = 1, .colour = kMenu, .transparency = 100},
      // Scroll bars: arrows, thumbs and the track before and after the thumb.
      {.name = "SCROLLBTNTOP", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLBTNBOTTOM", .parent = "SCROLLBTNTOP", .states = 3, .colour = kTrack,
       .hotColour = kTrack},
      {.name = "SCROLLBTNLEFT", .parent = "SCROLLBTNTOP", .states = 3, .colour = kTrack,
       .hotColour = kTrack},
      {.name = "SCROLLBTNRIGHT", .parent = "SCROLLBTNTOP", .states = 3, .colour = kTrack,
       .hotColour = kTrack},
      {.name = "SCROLLSLIDERV", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLSLIDERH", .parent = "SCROLLSLIDERV", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLBAR1V", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLBAR2V", .parent = "SCROLLBAR1V", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLBAR1H", .parent = "SCROLLBAR1V", .states = 3, .colour = kTrack, .hotColour = kTrack},
      {.name = "SCROLLBAR2H", .parent = "SCROLLBAR1V", .states = 3, .colour = kTrack, .hotColour = kTrack},
      // What the library's other painters look up: adapted system controls
      // (page and tab controls, tool, status and track bars, group boxes,
      // list headers, spin buttons, the MDI area), skinned dialogs, caption
      // items of menus, vertical gauges and the splitter.
      {.name = "PAGECONTROL", .states = 1, .colour = kPanel},
      {.name = "PAGECONTROLBOTTOM", .parent = "PAGECONTROL", .states = 1, .colour = kPanel},
      {.name = "PAGECONTROLLEFT", .parent = "PAGECONTROL", .states = 1, .colour = kPanel},
      {.name = "PAGECONTROLRIGHT", .parent = "PAGECONTROL", .states = 1, .colour = kPanel},
      {.name = "TABBOTTOM", .parent = "TABTOP", .states = 3, .colour = kPanelLow, .fontColour = kTextDim,
       .hotColour = kPanel, .hotFontColour = kTextHot},
      {.name = "TABLEFT", .parent = "TABTOP", .states = 3, .colour = kPanelLow, .fontColour = kTextDim,
       .hotColour = kPanel, .hotFontColour = kTextHot},
      {.name = "TABRIGHT", .parent = "TABTOP", .states = 3, .colour = kPanelLow, .fontColour = kTextDim,
       .hotColour = kPanel, .hotFontColour = kTextHot},
      {.name = "TABSHEET", .states = 1, .colour = kPanel},
      {.name = "TOOLBAR", .states = 1, .colour = kPanel},
      {.name = "BAR", .states = 1, .colour = kPanel},
      {.name = "BARTITLE", .states = 1, .colour = kTitle},
      {.name = "TOOLBUTTON", .states = 3, .colour = kPanel, .hotColour = kButtonHotBottom, .hotFontColour = kTextHot,
       .transparency = 100, .hotTransparency = 100},
      {.name = "DIVIDER", .states = 1, .colour = kPanel, .transparency = 100},
      {.name = "STATUSBAR", .states = 1, .colour = kPanelLow, .fontColour = kTextDim},
      {.name = "TRACKBAR", .states = 1, .colour = kPanel, .transparency = 100},
      {.name = "GROUPBOX", .states = 1, .colour = kPanel, .transparency = 100},
      {.name = "COLHEADER", .states = 3, .colour = kButtonBottom, .hotColour = kButtonHotBottom,
       .hotFontColour = kTextHot},
      {.name = "UPDOWNBTN", .states = 3, .colour = kButtonBottom, .hotColour = kButtonHotBottom,
       .hotFontColour = kTextHot},
      {.name = "SPEEDBUTTON", .parent = "BUTTON", .states = 4, .colour = kButtonBottom, .hotColour = kButtonHotBottom,
       .hotFontColour = kTextHot},
      {.name = "SPLITTER", .colour = kForm, .hotColour = kLine},
      {.name = "MDIAREA", .states = 1, .colour = kPanelLow},
      {.name = "DIALOGTITLE", .parent = "FORMTITLE", .colour = kTitle, .fontColour = kTextDim, .hotColour = kTitle,
       .hotFontColour = kText},
      {.name = "MENUCAPTION", .states = 1, .colour = kIconLine, .fontColour = kBrassLight},
      {.name = "PROGRESSV", .states = 1, .colour = kBrass, .fontColour = kTextDark},
      {.name = "WEBBUTTON", .colour = kForm, .fontColour = kBrassLight, .hotColour = kForm, .hotFontColour = kTextHot,
       .transparency = 100, .hotTransparency = 100},
  };
  // One WriteSection call per entry, in table order, after WriteGlobalInfo.
  for (const TSectionLook& s : sections) WriteSection(o, s);
}

}  // namespace skingen
