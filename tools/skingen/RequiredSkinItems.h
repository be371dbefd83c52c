#pragma once
// Every section and mask the library's painting code looks up by name: the
// program's forms, title bar, controls, menus and scroll bars, and the
// adapters of system controls and skinned dialogs. Our skin is the library's
// default, so it has them all. The generator checks its own skin against
// this list, and tests check the loaded skin against it.
#include <array>
#include <string_view>

namespace skingen {

inline constexpr auto kRequiredSections = std::to_array<std::string_view>({
    "GLOBALINFO",                                        // skin-wide values and glyphs
    "FORM", "FORMTITLE", "CAPTION",                      // form frame, title bar, caption text
    "DIALOG", "DIALOGTITLE",                             // skinned system dialogs
    "BUTTON", "SPEEDBUTTON", "TABTOP", "SPEEDBUTTON_SMALL",  // push buttons, page buttons, checked menu icons
    "EDIT", "CHECKBOX",                                  // edits and memos, check boxes
    "COMBOBOX", "COMBOBTN", "DRAGBAR", "SELECTION",      // combo boxes (the card list: DRAGBAR) and their items
    "PANEL", "PANEL_LOW", "GROUPBOX", "SPLITTER",        // panels, group boxes, splitters
    "GAUGE", "PROGRESSH", "PROGRESSV",                   // gauges
    "MAINMENU", "MENUITEM", "ICOLINE", "DIVIDERV",       // pop-up menus
    "MENUCAPTION", "MENULINE",                           // caption items, a form's menu bar
    "SCROLLBTNTOP", "SCROLLBTNBOTTOM", "SCROLLBTNLEFT", "SCROLLBTNRIGHT",
    "SCROLLSLIDERV", "SCROLLSLIDERH",
    "SCROLLBAR1V", "SCROLLBAR2V", "SCROLLBAR1H", "SCROLLBAR2H",
    // Tab controls: the page area and the tabs on each side.
    "PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT",
    "TABBOTTOM", "TABLEFT", "TABRIGHT", "TABSHEET",
    // Tool, status and track bars, list headers, spin buttons.
    "TOOLBAR", "BAR", "BARTITLE", "TOOLBUTTON", "DIVIDER", "STATUSBAR", "TRACKBAR",
    "COLHEADER", "UPDOWNBTN",
    "MDIAREA",                                           // the client area of an MDI form
    "WEBBUTTON",                                         // link buttons
});

struct TRequiredMask {
  std::string_view section, mask;
};

inline constexpr auto kRequiredMasks = std::to_array<TRequiredMask>({
    {"GLOBALINFO", "BOXCHECKED"},     {"GLOBALINFO", "BOXUNCHECKED"},   {"GLOBALINFO", "BOXGRAYED"},
    {"GLOBALINFO", "RADIOCHECKED"},   {"GLOBALINFO", "RADIOUNCHECKED"}, {"GLOBALINFO", "RADIOGRAYED"},
    {"GLOBALINFO", "SMALLCHECKED"},   {"GLOBALINFO", "SMALLUNCHECKED"}, {"GLOBALINFO", "SMALLGRAYED"},
    {"GLOBALINFO", "CHECK"},          {"GLOBALINFO", "GRIPIMAGE"},
    {"GLOBALINFO", "GRIPHORZ"},       {"GLOBALINFO", "GRIPVERT"},
    {"GLOBALINFO", "BICONCLOSE"},     {"GLOBALINFO", "BICLOSEALONE"},   {"GLOBALINFO", "BICONMIN"},
    {"GLOBALINFO", "BICONMAX"},       {"GLOBALINFO", "BICONNORM"},      {"GLOBALINFO", "BICONHELP"},
    {"GLOBALINFO", "SICONCLOSE"},     {"GLOBALINFO", "SICONMIN"},       {"GLOBALINFO", "SICONMAX"},
    {"GLOBALINFO", "SICONNORM"},      {"GLOBALINFO", "SICONHELP"},
    {"FORM", "BORDERSMASK"},          {"FORMTITLE", "BORDERSMASK"},
    {"BUTTON", "BORDERSMASK"},        {"BUTTON", "FOCUSMASK"},          {"SPEEDBUTTON", "BORDERSMASK"},   {"SPEEDBUTTON_SMALL", "BORDERSMASK"},
    {"TABTOP", "BORDERSMASK"},        {"TABTOP", "FOCUSMASK"},          {"TABBOTTOM", "BORDERSMASK"},     {"TABLEFT", "BORDERSMASK"},
    {"TABRIGHT", "BORDERSMASK"},
    {"PAGECONTROL", "BORDERSMASK"},   {"PAGECONTROLBOTTOM", "BORDERSMASK"},
    {"PAGECONTROLLEFT", "BORDERSMASK"}, {"PAGECONTROLRIGHT", "BORDERSMASK"},
    {"EDIT", "BORDERSMASK"},          {"EDIT", "FOCUSMASK"},
    {"COMBOBOX", "BORDERSMASK"},      {"COMBOBOX", "FOCUSMASK"},      {"COMBOBOX", "GLYPHMASK"},
    {"COMBOBTN", "BORDERSMASK"},      {"COMBOBTN", "GLYPHMASK"},
    {"DRAGBAR", "BORDERSMASK"},       {"DRAGBAR", "GLYPHMASK"},         {"DRAGBAR", "FOCUSMASK"},
    {"PANEL", "BORDERSMASK"},         {"PANEL_LOW", "BORDERSMASK"},     {"GROUPBOX", "BORDERSMASK"},
    {"GAUGE", "BORDERSMASK"},         {"PROGRESSH", "BORDERSMASK"},     {"PROGRESSV", "BORDERSMASK"},
    {"MAINMENU", "BORDERSMASK"},      {"MENUITEM", "BORDERSMASK"},      {"DIVIDERV", "BORDERSMASK"},
    {"SCROLLBTNTOP", "BORDERSMASK"},  {"SCROLLBTNTOP", "GLYPHMASK"},
    {"SCROLLBTNBOTTOM", "BORDERSMASK"}, {"SCROLLBTNBOTTOM", "GLYPHMASK"},
    {"SCROLLBTNLEFT", "BORDERSMASK"}, {"SCROLLBTNLEFT", "GLYPHMASK"},
    {"SCROLLBTNRIGHT", "BORDERSMASK"}, {"SCROLLBTNRIGHT", "GLYPHMASK"},
    {"SCROLLSLIDERV", "BORDERSMASK"}, {"SCROLLSLIDERH", "BORDERSMASK"},
    {"SELECTION", "BORDERSMASK"},
    {"TOOLBUTTON", "BORDERSMASK"},    {"DIVIDER", "BORDERSMASK"},       {"STATUSBAR", "STATUSPANELMASK"},
    {"COLHEADER", "BORDERSMASK"},     {"UPDOWNBTN", "BORDERSMASK"},
    {"TRACKBAR", "SLIDERCHANNEL"},    {"TRACKBAR", "TICKHORZ"},         {"TRACKBAR", "TICKVERT"},
    {"TRACKBAR", "SLIDERMASK"},       {"TRACKBAR", "SLIDERVMASK"},
});

}  // namespace skingen
