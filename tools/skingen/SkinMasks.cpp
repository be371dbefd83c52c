#include "tools/skingen/SkinMasks.h"

#include <array>
#include <string>

#include "tools/skingen/SkinPalette.h"

namespace skingen {
namespace {

using namespace palette;

// A rounded box with a fill and a one-pixel outline, the shape of most
// controls. Corner radii stay below the border widths so every curve lies
// in a corner piece, which is copied at its own size.
void Box(TLayer& l, TSdf shape, const TPaint& fill, TRgba outline, float outlineWidth = 1.0f) {
  l.Fill(shape, fill);
  if (outline.a > 0) l.Fill(Stroke(shape, outlineWidth), outline);
}

TSdf Whole(const TLayer& l, float radius, float inset = 0) {
  return RoundRect(inset, inset, l.Width() - inset, l.Height() - inset, radius);
}

// ---- form, title, panels ----------------------------------------------------

void AddFrames(TMaskAtlas& a) {
  // Form frame, state 0 inactive, 1 active; square corners (the window keeps
  // its rectangle), the client is the section's colour.
  a.AddBorder("FORM", "BORDERSMASK", 12, 12, 2, {4, 4, 4, 4}, 0, [](TLayer& l, int f) {
    const TSdf all = RoundRect(0, 0, 12, 12, 0);
    Box(l, all, Solid(Rgb(kForm)), Rgb(f ? kLineLight : kLine));
  });
  // Title bar over the frame's top: outline on three sides, a brass hairline
  // along the top of the active window, a divider towards the client.
  a.AddBorder("FORMTITLE", "BORDERSMASK", 12, 12, 2, {4, 4, 4, 4}, 0, [](TLayer& l, int f) {
    Box(l, RoundRect(0, 0, 12, 12, 0), Solid(Rgb(kTitle)), Rgb(f ? kLineLight : kLine));
    if (f) l.Fill(RoundRect(0, 0, 12, 1, 0), Rgb(kBrass));
    l.Fill(RoundRect(1, 11, 11, 12, 0), Rgb(kLineDark));
  });
  a.AddBorder("PANEL", "BORDERSMASK", 16, 16, 1, {6, 6, 6, 6}, kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 5), Solid(Rgb(kPanel)), Rgb(kLine));
  });
  a.AddBorder("PANEL_LOW", "BORDERSMASK", 16, 16, 1, {6, 6, 6, 6}, kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 5), Solid(Rgb(kPanelLow)), Rgb(kLineDark));
  });
}

// ---- buttons ----------------------------------------------------------------

// Brass marks the keyboard focus alone: the mouse over a control lightens
// its outline, and the focused control gets its section's focus frame
// ("FOCUSMASK", drawn over the face, centre left out) on top of any state.
TRgba HotOutline() { return Rgb(kTextDim, 0.85f); }

void FocusFrame(TMaskAtlas& a, const char* section, int w, int h, TBorderWidths borders, TSdf ring) {
  a.AddBorder(section, "FOCUSMASK", w, h, 1, borders, kDrawStretch, [ring](TLayer& l, int) { l.Fill(ring, Rgb(kBrass)); });
}

// Push buttons: 0 normal, 1 hot, 2 pressed, 3 default. A disabled button is
// the normal image dimmed by the control's disabled look.
void PaintButton(TLayer& l, int f) {
  const float h = static_cast<float>(l.Height());
  const TSdf shape = Whole(l, 5);
  switch (f) {
    case 0:
    case 3:
      Box(l, shape, VerticalGradient(Rgb(kButtonTop), Rgb(kButtonBottom), 0, h),
          f == 3 ? Rgb(kTextDim) : Rgb(kLineLight), f == 3 ? 1.5f : 1.0f);
      break;
    case 1:
      Box(l, shape, VerticalGradient(Rgb(kButtonHotTop), Rgb(kButtonHotBottom), 0, h), HotOutline());
      break;
    default:
      Box(l, shape, VerticalGradient(Rgb(kButtonDownTop), Rgb(kButtonDownBottom), 0, h), Rgb(kBrass));
      break;
  }
  if (f != 2) l.Fill(RoundRect(4, 1, l.Width() - 4.0f, 2, 0), Rgb(0xFFFFFF, 0.07f));  // soft top light
}

void AddButtons(TMaskAtlas& a) {
  a.AddBorder("BUTTON", "BORDERSMASK", 24, 24, 4, {6, 6, 6, 6}, kDrawStretch | kDrawCentre, PaintButton);
  FocusFrame(a, "BUTTON", 24, 24, {6, 6, 6, 6}, Stroke(RoundRect(0.75f, 0.75f, 23.25f, 23.25f, 4.5f), 1.5f));
  // Page buttons: rounded top, square bottom; the chosen page (pressed) gets
  // the panel's colour and a brass line on top.
  a.AddBorder("TABTOP", "BORDERSMASK", 24, 24, 3, {6, 6, 6, 6}, kDrawStretch | kDrawCentre, [](TLayer& l, int f) {
    const TSdf shape = RoundRect(0, 0, 24, 30, 5);
    const unsigned fill[] = {kPanelLow, kButtonBottom, kPanel};
    Box(l, shape, Solid(Rgb(fill[f])), Rgb(f == 0 ? kLine : kLineLight));
    if (f == 2) l.Fill(Subtract(RoundRect(0, 0, 24, 30, 5), RoundRect(-1, 2, 25, 31, 0)), Rgb(kBrass));
  });
  // A ring inside the page button, open towards the page.
  FocusFrame(a, "TABTOP", 24, 24, {6, 6, 6, 6}, Stroke(RoundRect(3.5f, 3.5f, 20.5f, 34, 3), 1));
  // Checked icons of menu items (state 2), hot (1); nothing in state 0.
  a.AddBorder("SPEEDBUTTON_SMALL", "BORDERSMASK", 12, 12, 3, {4, 4, 4, 4}, kDrawNothingInState0 | kDrawCentre,
              [](TLayer& l, int f) {
                if (f == 0) return;
                const TSdf shape = Whole(l, 3);
                if (f == 1) Box(l, shape, Solid(Rgb(kLine)), Rgb(kLineLight));
                if (f == 2) Box(l, shape, Solid(Rgb(kBrass, 0.22f)), Rgb(kBrass));
              });
}

// ---- edits, combo box, selection ---------------------------------------------

void AddFields(TMaskAtlas& a) {
  // Edits: 0 normal, 1 hot; the focus frame fills the two-pixel edge the
  // edit's own frame shows.
  a.AddBorder("EDIT", "BORDERSMASK", 12, 12, 2, {5, 5, 5, 5}, kDrawCentre, [](TLayer& l, int f) {
    Box(l, Whole(l, 4), Solid(Rgb(f ? kFieldHot : kField)), f ? HotOutline() : Rgb(kLineLight));
  });
  FocusFrame(a, "EDIT", 12, 12, {5, 5, 5, 5}, Stroke(RoundRect(1, 1, 11, 11, 3), 2));
  // Combo boxes: 0 normal, 1 hot, 2 dropped down.
  a.AddBorder("COMBOBOX", "BORDERSMASK", 12, 12, 3, {5, 5, 5, 5}, kDrawCentre, [](TLayer& l, int f) {
    const TRgba outline[] = {Rgb(kLineLight), HotOutline(), Rgb(kBrass)};
    Box(l, Whole(l, 4), Solid(Rgb(f ? kFieldHot : kField)), outline[f]);
  });
  FocusFrame(a, "COMBOBOX", 12, 12, {5, 5, 5, 5}, Stroke(RoundRect(1, 1, 11, 11, 3), 2));
  a.AddGlyph("COMBOBOX", "GLYPHMASK", 14, 14, 3, [](TLayer& l, int f) {
    const unsigned colour[] = {kTextDim, kText, kBrass};
    l.Fill(Union(Capsule(3.5f, 5.5f, 7, 9, 0.9f), Capsule(7, 9, 10.5f, 5.5f, 0.9f)), Rgb(colour[f]));
  });
  a.AddBorder("COMBOBTN", "BORDERSMASK", 12, 12, 3, {4, 4, 4, 4}, kDrawNothingInState0 | kDrawCentre,
              [](TLayer& l, int f) {
                if (f) l.Fill(Whole(l, 3, 1), Rgb(f == 1 ? kLine : kLineDark));
              });
  a.AddAlias("COMBOBTN", "GLYPHMASK", "COMBOBOX", "GLYPHMASK");
  a.AddAlias("DRAGBAR", "BORDERSMASK", "COMBOBOX", "BORDERSMASK");
  a.AddAlias("DRAGBAR", "GLYPHMASK", "COMBOBOX", "GLYPHMASK");
  a.AddAlias("DRAGBAR", "FOCUSMASK", "COMBOBOX", "FOCUSMASK");
  a.AddBorder("SELECTION", "BORDERSMASK", 12, 12, 2, {5, 5, 5, 5}, kDrawCentre, [](TLayer& l, int f) {
    l.Fill(Whole(l, 4), Rgb(f ? kBrassLight : kBrass));
  });
}

// ---- check boxes and radio buttons (0 normal, 1 hot, 2 pressed) --------------

TRgba CheckOutline(int f) { return f == 0 ? Rgb(kLineLight) : f == 1 ? HotOutline() : Rgb(kBrass); }
unsigned BrassOf(int f) { return f == 1 ? kBrassLight : f == 2 ? kBrassDark : kBrass; }

TSdf Tick(float x, float y, float scale, float halfWidth) {
  return Union(Capsule(x, y + 3.5f * scale, x + 3 * scale, y + 6.5f * scale, halfWidth),
               Capsule(x + 3 * scale, y + 6.5f * scale, x + 8.5f * scale, y, halfWidth));
}

void AddCheckGlyphs(TMaskAtlas& a) {
  const char* g = "GLOBALINFO";
  a.AddGlyph(g, "BOXUNCHECKED", 18, 18, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 17, 17, 3.5f), Solid(Rgb(kField)), CheckOutline(f), 1.25f);
  });
  a.AddGlyph(g, "BOXCHECKED", 18, 18, 3, [](TLayer& l, int f) {
    l.Fill(RoundRect(1, 1, 17, 17, 3.5f), Rgb(BrassOf(f)));
    l.Fill(Tick(4.8f, 5.5f, 1.0f, 1.1f), Rgb(kTextDark));
  });
  a.AddGlyph(g, "BOXGRAYED", 18, 18, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 17, 17, 3.5f), Solid(Rgb(kField)), CheckOutline(f), 1.25f);
    l.Fill(RoundRect(5, 5, 13, 13, 2), Rgb(BrassOf(f), 0.55f));
  });
  a.AddGlyph(g, "RADIOUNCHECKED", 18, 18, 3, [](TLayer& l, int f) {
    Box(l, Circle(9, 9, 8), Solid(Rgb(kField)), CheckOutline(f), 1.25f);
  });
  a.AddGlyph(g, "RADIOCHECKED", 18, 18, 3, [](TLayer& l, int f) {
    Box(l, Circle(9, 9, 8), Solid(Rgb(kField)), Rgb(BrassOf(f)), 1.5f);
    l.Fill(Circle(9, 9, 4), Rgb(BrassOf(f)));
  });
  a.AddGlyph(g, "RADIOGRAYED", 18, 18, 3, [](TLayer& l, int f) {
    Box(l, Circle(9, 9, 8), Solid(Rgb(kField)), CheckOutline(f), 1.25f);
    l.Fill(Circle(9, 9, 4), Rgb(BrassOf(f), 0.55f));
  });
  // Menu check mark: 0 on the menu, 1 on the brass selection.
  a.AddGlyph(g, "CHECK", 16, 16, 2, [](TLayer& l, int f) {
    l.Fill(Tick(3.8f, 4.5f, 1.0f, 1.0f), Rgb(f ? kTextDark : kBrass));
  });
  // Size grip: a triangle of dots in the bottom-right corner.
  a.AddGlyph(g, "GRIPIMAGE", 12, 12, 1, [](TLayer& l, int) {
    for (int row = 0; row < 3; ++row)
      for (int col = 2 - row; col < 3; ++col) l.Fill(Circle(3 + col * 3.5f, 3 + row * 3.5f, 1.1f), Rgb(kThumb));
  });
}

// ---- title-bar buttons (0 normal, 1 hot, 2 pressed) --------------------------

// The buttons are centred on the title and stand two rows taller than a
// fixed frame's title band, whose top row is the frame's edge (brass while
// active) and whose bottom row is the divider: the hot and pressed plate
// keeps three rows clear above and below, so both lines show through.
void TitleButton(TLayer& l, int f, const TSdf& glyph, bool close) {
  const TSdf plate = RoundRect(2, 3, l.Width() - 2.0f, l.Height() - 3.0f, 4);
  if (f == 1) l.Fill(plate, Rgb(close ? kCloseHot : kTitleButtonHot));
  if (f == 2) l.Fill(plate, Rgb(close ? kCloseDown : kTitleButtonDown));
  const unsigned colour = f == 0 ? kTextDim : close ? 0xFFFFFF : f == 1 ? kText : kBrass;
  l.Fill(glyph, Rgb(colour));
}

// The caption glyphs of a button of the given size, centred in it; the large
// ones have a 10-pixel square (k = 1), the small ones an 8-pixel one.
struct TCaptionGlyphs {
  float cx, cy, k;
  TSdf Close() const {
    const float s = 4.5f * k;
    return Union(Capsule(cx - s, cy - s, cx + s, cy + s, 0.8f), Capsule(cx + s, cy - s, cx - s, cy + s, 0.8f));
  }
  TSdf Min() const { return Capsule(cx - 4.5f * k, cy + 0.5f, cx + 4.5f * k, cy + 0.5f, 0.5f); }
  TSdf Max() const { return Stroke(RoundRect(cx - 5 * k, cy - 5 * k, cx + 5 * k, cy + 5 * k, 1.5f), 1); }
  TSdf Norm() const {
    const float m = 5 * k;
    const TSdf front = RoundRect(cx - m, cy - m + 2, cx + m - 2, cy + m, 1.5f);
    const TSdf back = Subtract(Stroke(RoundRect(cx - m + 2, cy - m, cx + m, cy + m - 2, 1.5f), 1),
                               RoundRect(cx - m - 1, cy - m + 1, cx + m - 1, cy + m + 1, 1.5f));
    return Union(Stroke(front, 1), back);
  }
  // Help: a ring with a dot below, a question in outline.
  TSdf Help() const {
    return Union(Stroke(Circle(cx, cy - 1.5f * k, 3.5f * k), 1), Circle(cx, cy + 5 * k, 1.1f * k));
  }
};

void AddTitleButtons(TMaskAtlas& a) {
  const char* g = "GLOBALINFO";
  // Title bars of forms, and the small buttons of tool windows and dialogs.
  const struct {
    const char* prefix;
    int w, h;
    float k;
  } sizes[] = {{"BICON", 34, 24, 1.0f}, {"SICON", 24, 20, 0.8f}};
  for (const auto& size : sizes) {
    const TCaptionGlyphs glyphs{size.w / 2.0f, size.h / 2.0f, size.k};
    const std::string prefix = size.prefix;
    auto add = [&](const char* name, TSdf (TCaptionGlyphs::*shape)() const, bool close) {
      a.AddGlyph(g, prefix + name, size.w, size.h, 3,
                 [glyph = (glyphs.*shape)(), close](TLayer& l, int f) { TitleButton(l, f, glyph, close); });
    };
    add("CLOSE", &TCaptionGlyphs::Close, true);
    add("MIN", &TCaptionGlyphs::Min, false);
    add("MAX", &TCaptionGlyphs::Max, false);
    add("NORM", &TCaptionGlyphs::Norm, false);
    add("HELP", &TCaptionGlyphs::Help, false);
  }
  a.AddAlias(g, "BICLOSEALONE", g, "BICONCLOSE");
}

// ---- gauge ------------------------------------------------------------------

void AddGauge(TMaskAtlas& a) {
  a.AddBorder("GAUGE", "BORDERSMASK", 12, 12, 1, {5, 5, 5, 5}, kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 4), Solid(Rgb(kTrack)), Rgb(kLineDark));
  });
  // The filled bar: brass with a light band over its upper half.
  a.AddBorder("PROGRESSH", "BORDERSMASK", 12, 16, 1, {5, 5, 5, 5}, kDrawStretch | kDrawCentre, [](TLayer& l, int) {
    const TSdf bar = Whole(l, 4, 1);
    l.Fill(bar, VerticalGradient(Rgb(kBrassLight), Rgb(kBrassDark), 1, 15));
    l.Fill(Subtract(bar, RoundRect(-1, 7, 13, 17, 0)), Rgb(0xFFFFFF, 0.18f));
    l.Fill(Stroke(bar, 1), Rgb(kBrassDark, 0.6f));
  });
}

// ---- pop-up menus -----------------------------------------------------------

void AddMenus(TMaskAtlas& a) {
  // The menu painter reads the border width (3) from this mask.
  a.AddBorder("MAINMENU", "BORDERSMASK", 12, 12, 1, {3, 3, 3, 3}, 0, [](TLayer& l, int) {
    Box(l, Whole(l, 3), Solid(Rgb(kMenu)), Rgb(kLineLight));
  });
  // Selected item: a rounded brass bar, inset from the menu's sides.
  a.AddBorder("MENUITEM", "BORDERSMASK", 16, 16, 2, {6, 6, 6, 6}, kDrawNothingInState0 | kDrawCentre,
              [](TLayer& l, int f) {
                if (f) l.Fill(RoundRect(2, 1, 14, 15, 3), Rgb(kBrass));
              });
  // Separator: a hairline as the mask's one-row top border. Separator items
  // are measured 2 pixels high: deeper borders would be shrunk away.
  a.AddBorder("DIVIDERV", "BORDERSMASK", 8, 10, 1, {3, 1, 3, 0}, 0, [](TLayer& l, int) {
    l.Fill(RoundRect(0, 0, 8, 1, 0), Rgb(kLine));
  });
}

// ---- scroll bars ------------------------------------------------------------

void AddScrollBars(TMaskAtlas& a) {
  const char* buttons[] = {"SCROLLBTNTOP", "SCROLLBTNBOTTOM", "SCROLLBTNLEFT", "SCROLLBTNRIGHT"};
  a.AddBorder(buttons[0], "BORDERSMASK", 16, 16, 3, {5, 5, 5, 5}, kDrawNothingInState0 | kDrawCentre,
              [](TLayer& l, int f) {
                if (f) l.Fill(Whole(l, 3, 2), Rgb(f == 1 ? kLine : kLineDark));
              });
  for (int i = 1; i < 4; ++i) a.AddAlias(buttons[i], "BORDERSMASK", buttons[0], "BORDERSMASK");
  // Chevrons pointing up, down, left, right.
  using TChevron = std::array<float, 6>;  // three points: end, tip, end
  const TChevron tips[4] = {{2, 6.5f, 5, 3.5f, 8, 6.5f},
                            {2, 3.5f, 5, 6.5f, 8, 3.5f},
                            {6.5f, 2, 3.5f, 5, 6.5f, 8},
                            {3.5f, 2, 6.5f, 5, 3.5f, 8}};
  for (int i = 0; i < 4; ++i) {
    const TChevron p = tips[i];
    a.AddGlyph(buttons[i], "GLYPHMASK", 10, 10, 3, [p](TLayer& l, int f) {
      const unsigned colour[] = {kTextDim, kText, kBrass};
      l.Fill(Union(Capsule(p[0], p[1], p[2], p[3], 0.85f), Capsule(p[2], p[3], p[4], p[5], 0.85f)),
             Rgb(colour[f]));
    });
  }
  // Thumbs: a slim pill, brass while dragged.
  const unsigned thumb[] = {kThumb, kThumbHot, kBrass};
  a.AddBorder("SCROLLSLIDERV", "BORDERSMASK", 16, 20, 3, {5, 6, 5, 6}, kDrawCentre, [thumb](TLayer& l, int f) {
    l.Fill(RoundRect(4, 2, 12, 18, 4), Rgb(thumb[f]));
  });
  a.AddBorder("SCROLLSLIDERH", "BORDERSMASK", 20, 16, 3, {6, 5, 6, 5}, kDrawCentre, [thumb](TLayer& l, int f) {
    l.Fill(RoundRect(2, 4, 18, 12, 4), Rgb(thumb[f]));
  });
}

// ---- adapted system controls -------------------------------------------------

// A page button of a tab control whose tabs stand on the given side: rounded
// towards the outside, open towards the page; pressed (the chosen page) gets
// a brass line on its outer edge.
enum class TSide { Top, Bottom, Left, Right };

void PaintTab(TLayer& l, int f, TSide side) {
  const float w = static_cast<float>(l.Width()), h = static_cast<float>(l.Height());
  TSdf shape, inner;
  switch (side) {
    case TSide::Top: shape = RoundRect(0, 0, w, h + 6, 5), inner = RoundRect(-1, 2, w + 1, h + 7, 0); break;
    case TSide::Bottom: shape = RoundRect(0, -6, w, h, 5), inner = RoundRect(-1, -7, w + 1, h - 2, 0); break;
    case TSide::Left: shape = RoundRect(0, 0, w + 6, h, 5), inner = RoundRect(2, -1, w + 7, h + 1, 0); break;
    case TSide::Right: shape = RoundRect(-6, 0, w, h, 5), inner = RoundRect(-7, -1, w - 2, h + 1, 0); break;
  }
  const unsigned fill[] = {kPanelLow, kButtonBottom, kPanel};
  Box(l, shape, Solid(Rgb(fill[f])), Rgb(f == 0 ? kLine : kLineLight));
  if (f == 2) l.Fill(Subtract(shape, inner), Rgb(kBrass));
}

void AddTabs(TMaskAtlas& a) {
  const struct {
    const char* section;
    TSide side;
  } tabs[] = {{"TABBOTTOM", TSide::Bottom}, {"TABLEFT", TSide::Left}, {"TABRIGHT", TSide::Right}};
  for (const auto& t : tabs)
    a.AddBorder(t.section, "BORDERSMASK", 24, 24, 3, {6, 6, 6, 6}, kDrawStretch | kDrawCentre,
                [side = t.side](TLayer& l, int f) { PaintTab(l, f, side); });
  // The page area under the tabs.
  a.AddBorder("PAGECONTROL", "BORDERSMASK", 12, 12, 1, {4, 4, 4, 4}, kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 3), Solid(Rgb(kPanel)), Rgb(kLine));
  });
  for (const char* side : {"PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT"})
    a.AddAlias(side, "BORDERSMASK", "PAGECONTROL", "BORDERSMASK");
}

void AddBars(TMaskAtlas& a) {
  // Tool buttons: nothing at rest, a plate when hot, a sunk plate when pressed.
  a.AddBorder("TOOLBUTTON", "BORDERSMASK", 12, 12, 3, {4, 4, 4, 4}, kDrawNothingInState0 | kDrawStretch | kDrawCentre,
              [](TLayer& l, int f) {
                if (f == 1) Box(l, Whole(l, 3), Solid(Rgb(kButtonHotBottom)), Rgb(kBrass, 0.75f));
                if (f == 2) Box(l, Whole(l, 3), Solid(Rgb(kButtonDownBottom)), Rgb(kBrass));
              });
  // A tool bar separator: one vertical hairline.
  a.AddBorder("DIVIDER", "BORDERSMASK", 6, 12, 1, {2, 3, 2, 3}, kDrawStretch | kDrawCentre, [](TLayer& l, int) {
    l.Fill(RoundRect(2, 0, 3, 12, 0), Rgb(kLine));
  });
  // Status bar panels: sunk cells.
  a.AddBorder("STATUSBAR", "STATUSPANELMASK", 12, 12, 1, {3, 3, 3, 3}, kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 2), Solid(Rgb(kPanelLow)), Rgb(kLine));
  });
  // Group boxes: an outline around the group; the inside is the parent's.
  a.AddBorder("GROUPBOX", "BORDERSMASK", 16, 16, 1, {6, 6, 6, 6}, 0, [](TLayer& l, int) {
    l.Fill(Stroke(Whole(l, 5, 0.5f), 1), Rgb(kLine));
  });
  // List headers: flat cells with a divider on the right.
  a.AddBorder("COLHEADER", "BORDERSMASK", 12, 12, 3, {3, 3, 3, 3}, kDrawStretch | kDrawCentre, [](TLayer& l, int f) {
    const unsigned fill[] = {kButtonBottom, kButtonHotBottom, kButtonDownBottom};
    l.Fill(RoundRect(0, 0, 12, 12, 0), Rgb(fill[f]));
    l.Fill(RoundRect(11, 2, 12, 10, 0), Rgb(kLineLight));
    l.Fill(RoundRect(0, 11, 12, 12, 0), Rgb(f == 2 ? kBrass : kLineDark));
  });
  // Spin buttons are small push buttons.
  a.AddAlias("UPDOWNBTN", "BORDERSMASK", "BUTTON", "BORDERSMASK");
  a.AddAlias("SPEEDBUTTON", "BORDERSMASK", "BUTTON", "BORDERSMASK");
  a.AddAlias("PROGRESSV", "BORDERSMASK", "PROGRESSH", "BORDERSMASK");
}

void AddTrackBar(TMaskAtlas& a) {
  a.AddBorder("TRACKBAR", "SLIDERCHANNEL", 8, 8, 1, {3, 3, 3, 3}, kDrawStretch | kDrawCentre, [](TLayer& l, int) {
    Box(l, Whole(l, 2), Solid(Rgb(kTrack)), Rgb(kLineDark));
  });
  a.AddGlyph("TRACKBAR", "TICKHORZ", 2, 4, 1, [](TLayer& l, int) { l.Fill(RoundRect(0, 0, 1, 4, 0), Rgb(kLineLight)); });
  a.AddGlyph("TRACKBAR", "TICKVERT", 4, 2, 1, [](TLayer& l, int) { l.Fill(RoundRect(0, 0, 4, 1, 0), Rgb(kLineLight)); });
  // Thumbs: 0 normal, 1 hot, 2 dragged; brass with a darker rim.
  a.AddGlyph("TRACKBAR", "SLIDERMASK", 11, 19, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 10, 18, 3), Solid(Rgb(BrassOf(f))), Rgb(kBrassDark));
  });
  a.AddGlyph("TRACKBAR", "SLIDERVMASK", 19, 11, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 18, 10, 3), Solid(Rgb(BrassOf(f))), Rgb(kBrassDark));
  });
}

// Small check boxes (tool and menu use), splitter grips and the small title
// buttons of tool windows and skinned dialogs.
void AddSmallGlyphs(TMaskAtlas& a) {
  const char* g = "GLOBALINFO";
  a.AddGlyph(g, "SMALLUNCHECKED", 14, 14, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 13, 13, 2.5f), Solid(Rgb(kField)), CheckOutline(f));
  });
  a.AddGlyph(g, "SMALLCHECKED", 14, 14, 3, [](TLayer& l, int f) {
    l.Fill(RoundRect(1, 1, 13, 13, 2.5f), Rgb(BrassOf(f)));
    l.Fill(Tick(3.4f, 4.2f, 0.8f, 0.9f), Rgb(kTextDark));
  });
  a.AddGlyph(g, "SMALLGRAYED", 14, 14, 3, [](TLayer& l, int f) {
    Box(l, RoundRect(1, 1, 13, 13, 2.5f), Solid(Rgb(kField)), CheckOutline(f));
    l.Fill(RoundRect(4, 4, 10, 10, 1.5f), Rgb(BrassOf(f), 0.55f));
  });
  a.AddGlyph(g, "GRIPHORZ", 16, 6, 1, [](TLayer& l, int) {
    for (int i = 0; i < 4; ++i) l.Fill(Circle(2.5f + i * 3.5f, 3, 1.0f), Rgb(kThumb));
  });
  a.AddGlyph(g, "GRIPVERT", 6, 16, 1, [](TLayer& l, int) {
    for (int i = 0; i < 4; ++i) l.Fill(Circle(3, 2.5f + i * 3.5f, 1.0f), Rgb(kThumb));
  });
}

}  // namespace

void AddSkinMasks(TMaskAtlas& atlas) {
  AddFrames(atlas);
  AddButtons(atlas);
  AddFields(atlas);
  AddCheckGlyphs(atlas);
  AddTitleButtons(atlas);
  AddGauge(atlas);
  AddMenus(atlas);
  AddScrollBars(atlas);
  AddTabs(atlas);
  AddBars(atlas);
  AddTrackBar(atlas);
  AddSmallGlyphs(atlas);
}

}  // namespace skingen
