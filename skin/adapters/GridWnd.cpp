/*
 * Saves, skins and restores a foreign grid's colour properties by name, and adapts its scroll and
 * print messages. SaveControlParams walks the Places table and reads each path the grid has into
 * the matching Old field. ApplySkinParams writes colours taken from the skin manager, and
 * RestoreControlParams writes the Old fields back through the same table. Save must run before
 * Apply, or Restore would hand back the zero-initialised fields. The OptionsEh subclass adds
 * dghFixed3D to the same save, apply and restore cycle, gated by GridEhFlatFixedCells.
 */
#include "skin/adapters/GridWnd.h"

#include <string>
#include <vector>

#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ThemeEntries.h"
#include "skin/core/PropertyUtils.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Where each saved colour lives. Paths that apply only to grids with a
// "ControlLook" say so; of two paths for one field the later present one
// wins (as the grid libraries name them differently).
struct TColorPlace {
  // A member pointer into the adapter, so one table drives both saving and restoring; two rows may
  // share a field, as OldLineColor does.
  TColor TacGridWnd::*Field;
  // A dotted property path, handed both to HasProperty and to the ordinal property calls.
  const wchar_t* Path;
  bool NeedsControlLook;
  bool Gradient;  // clNone is kept as clBtnFace, the system colour itself
};

// A function-local static, so the table is built once, on the first call, and shared by every
// adapter.
const std::vector<TColorPlace>& Places() {
  static const std::vector<TColorPlace> places = {
      {&TacGridWnd::OldFixedColor, L"FixedColor", false, false},
      {&TacGridWnd::OldFooterColor, L"FooterColor", false, false},
      {&TacGridWnd::OldFooterCellColor, L"FooterCellColor", false, false},
      {&TacGridWnd::OldTitleFontColor, L"TitleFont.Color", false, false},
      {&TacGridWnd::OldTitleFontColor, L"FixedFont.Color", true, false},
      {&TacGridWnd::OldTitleColor, L"TitleColor", false, false},
      {&TacGridWnd::OldIndicatorIconColor, L"IndicatorIconColor", false, false},
      {&TacGridWnd::OldSelectionColor, L"SelectionColor", true, false},
      {&TacGridWnd::OldSelectionTextColor, L"SelectionTextColor", true, false},
      {&TacGridWnd::OldLineColor, L"GridLineColor", true, false},
      {&TacGridWnd::OldLineColor, L"LineColors.DataColor", false, false},
      {&TacGridWnd::OldFixedLineColor, L"GridFixedLineColor", true, false},
      {&TacGridWnd::OldFixedLineColor, L"LineColors.FixedColor", false, false},
      {&TacGridWnd::OldGradientFrom, L"ControlLook.FixedGradientFrom", false, true},
      {&TacGridWnd::OldGradientFrom, L"GridStyle.Title.StartColor", false, true},
      {&TacGridWnd::OldGradientTo, L"ControlLook.FixedGradientTo", false, true},
      {&TacGridWnd::OldGradientTo, L"GridStyle.Title.EndColor", false, true},
      {&TacGridWnd::OldMirrorFrom, L"ControlLook.FixedGradientMirrorFrom", false, true},
      {&TacGridWnd::OldMirrorTo, L"ControlLook.FixedGradientMirrorTo", false, true},
  };
  return places;
}

// A row counts only when the grid publishes its path and, for NeedsControlLook rows, also a
// ControlLook property; for example, SelectionColor on a grid without ControlLook is neither saved
// nor restored.
bool Applies(const TObject* grid, const TColorPlace& place) {
  return HasProperty(grid, place.Path) && (!place.NeedsControlLook || HasProperty(grid, L"ControlLook"));
}

// Colours are written as ordinal properties, with the TColor cast to int unchanged, so system
// colour constants pass through as they are.
void SetColor(TObject* grid, const wchar_t* path, TColor value) {
  SetOrdPropByName(grid, path, static_cast<int>(value));
}

}  // namespace

// The low byte of the low word of GetVersion is the major version, so a value of 5 with themes
// active gives true; the static is evaluated only on the first call, and the reference lets
// callers overwrite it.
bool& GridEhFlatFixedCells() {
  static bool value = LOBYTE(LOWORD(GetVersion())) < 6 && VisualThemesActive();
  return value;
}

// Releases the binding from this class's own destructor, before the base part is torn down.
TacGridWnd::~TacGridWnd() { UndoBinding(); }

// Null when there is no skin data or it has no owner control.
TObject* TacGridWnd::Grid() const { return SkinData ? SkinData->OwnerControl() : nullptr; }

void TacGridWnd::SaveControlParams() {
  // The base edit state is saved first, so it is saved even when no grid is found.
  TacEditWnd::SaveControlParams();
  TObject* grid = Grid();
  if (!grid) return;
  for (const TColorPlace& place : Places()) {
    if (!Applies(grid, place)) continue;
    const auto raw = static_cast<TColor>(GetIntProperty(grid, place.Path));
    // Non-gradient rows store ColorToRGB of the value, which fixes a system colour to its current
    // RGB.
    this->*place.Field = place.Gradient && raw == clNone ? clBtnFace : ColorToRGB(raw);
  }
}

// Restore mirrors Save row for row, so a field saved from one of two paths goes back to every path
// that applies; for example, OldLineColor read last from LineColors.DataColor is also written to
// GridLineColor when both exist.
void TacGridWnd::RestoreControlParams() {
  TacEditWnd::RestoreControlParams();
  TControl* grid = SkinData ? SkinData->OwnerControl() : nullptr;
  // A grid that is being destroyed gets no property writes.
  if (!grid || Destroying(grid)) return;
  for (const TColorPlace& place : Places())
    if (Applies(grid, place)) SetColor(grid, place.Path, this->*place.Field);
}

void TacGridWnd::ApplySkinParams() {
  TacEditWnd::ApplySkinParams();
  TObject* grid = Grid();
  // Needs a skin; without one the grid keeps the colours it has.
  if (!grid || !SkinManager || !SkinManager->Skin()) return;
  const TsSkinManager& m = *SkinManager;
  // g is the global skin colour, h the hot colour and e the edit font colour; most of the grid
  // colours below are blends of these.
  const TColor g = m.GetGlobalColor(), h = m.GetHotGlobalColor(), e = m.GetEditFontColor();
  const TColor font = m.GetGlobalFontColor(), border = m.SkinData().BorderColor;
  const bool look = HasProperty(grid, L"ControlLook");
  SetColor(grid, L"FixedColor", g);
  SetColor(grid, L"TitleFont.Color", font);
  if (look) {
    SetColor(grid, L"FixedFont.Color", font);
    SetColor(grid, L"GridFixedLineColor", border);
    // Data lines blend the hot colour with the edit font colour, here with weight 0.7, while the
    // LineColors paths below use 0.8.
    SetColor(grid, L"GridLineColor", paint::MixColors(h, e, 0.7));
    SetColor(grid, L"SelectionColor", m.GetHighlightColor(true));
    SetColor(grid, L"SelectionTextColor", m.GetHighlightFontColor(true));
  }
  SetColor(grid, L"ControlLook.FixedGradientFrom", paint::MixColors(g, h, 0.5));
  SetColor(grid, L"ControlLook.FixedGradientTo", g);
  // The mirror half of the gradient blends the global colour toward black (0) and, on the next
  // line, toward white (0xFFFFFF).
  SetColor(grid, L"ControlLook.FixedGradientMirrorFrom", paint::MixColors(g, 0, 0.95));
  SetColor(grid, L"ControlLook.FixedGradientMirrorTo", paint::MixColors(g, 0xFFFFFF, 0.9));
  SetColor(grid, L"GridStyle.Title.StartColor", paint::MixColors(g, h, 0.5));
  SetColor(grid, L"GridStyle.Title.EndColor", g);
  SetColor(grid, L"LineColors.FixedColor", border);
  SetColor(grid, L"LineColors.DataColor", paint::MixColors(h, e, 0.8));
  SetColor(grid, L"LineColors.ShadowColor", paint::MixColors(h, e, 0.8));
  SetColor(grid, L"FooterColor", g);
  SetColor(grid, L"FooterCellColor", g);
  SetColor(grid, L"TitleColor", g);
  // The indicator icon takes the section's normal-state font colour; with no section it is left
  // unchanged.
  if (const TsGeneralData* section = SkinData->Section()) SetColor(grid, L"IndicatorIconColor", section->Props[0].FontColor);
}

void TacGridWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      return Answer(message, 1);  // the grid paints every cell itself
    case WM_VSCROLL:
      // Only grids with a DataSource property follow the thumb, and the message still falls
      // through to the base handler.
      if (HasProperty(Grid(), L"DataSource")) FollowThumb(LOWORD(message.WParam));
      break;
    case WM_PRINT:
      TacEditWnd::SkinnedMessage(message);
      // Cells are printed after the base has drawn the frame, and only when a DC was passed and
      // the adapter is not destroyed.
      if (message.WParam && !Destroyed) PrintCells(reinterpret_cast<HDC>(message.WParam));
      return;
    default:
      break;
  }
  TacEditWnd::SkinnedMessage(message);
  if (Destroyed) return;
  // After each paint, the skinned scroll bars are refreshed to match the grid's scroll state.
  if (message.Msg == WM_PAINT) RefreshScrollBars(this, true);
  // When a visible grid is moved or resized, its frame is repainted at once.
  if (message.Msg == WM_WINDOWPOSCHANGED && IsWindowVisible(CtrlHandle)) SendMessageW(CtrlHandle, WM_NCPAINT, 0, 0);
}

void TacGridWnd::FollowThumb(int code) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(CtrlHandle, SB_VERT, &si);
  // The skinned bar's drag, not the system's, knows where the thumb is.
  const int trackPos = VertBar->ScrollInfo.nTrackPos;
  // During a drag, the system bar's position is set to the skinned thumb without redrawing it.
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    si.nPos = trackPos;
    si.fMask = SIF_POS;
    SetScrollInfo(CtrlHandle, SB_VERT, &si, FALSE);
  } else if (code == SB_ENDSCROLL && Grid()->ClassName() != L"TwwDBGrid") {
    SendScrollCode(CtrlHandle, WM_VSCROLL, SB_THUMBPOSITION, trackPos);
  }
}

void TacGridWnd::PrintCells(HDC dc) {
  // The grid draws its cells only when it paints: inside the frame and
  // clear of the scroll bars.
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache) return;
  // Both margins come from MarginLeft; for example, a 200x100 cache with a margin of 2 and a
  // visible 17-pixel vertical bar leaves 179x96.
  int width = cache->Width() - 2 * MarginLeft, height = cache->Height() - 2 * MarginLeft;
  if (VertBar && VertBar->ScrollVisible) width -= GetSystemMetrics(SM_CXVSCROLL);
  if (HorzBar && HorzBar->ScrollVisible) height -= GetSystemMetrics(SM_CYHSCROLL);
  // A frame too small to hold cells prints nothing.
  if (width <= 0 || height <= 0) return;
  const int saved = SaveDC(dc);
  POINT origin{};
  // The viewport shift puts the grid's client origin inside the frame, and the clip keeps its
  // painting off the bars.
  OffsetViewportOrgEx(dc, MarginLeft, MarginLeft, &origin);
  IntersectClipRect(dc, 0, 0, width, height);
  // A WM_PAINT carrying the DC in WParam goes to the previous window procedure, so the grid draws
  // into the print DC.
  TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  CallPrev(paint);
  // RestoreDC undoes both the offset and the clip, leaving the caller's DC as it was.
  RestoreDC(dc, saved);
}

// --- TacGridEhWnd

void TacGridEhWnd::SaveControlParams() {
  // OptionsEh's dghFixed3D is saved only when the switch is on; otherwise OldFixed3D stays false.
  TacGridWnd::SaveControlParams();
  if (GridEhFlatFixedCells() && Grid()) OldFixed3D = SetPropHasElement(Grid(), L"OptionsEh", L"dghFixed3D");
}

void TacGridEhWnd::ApplySkinParams() {
  TacGridWnd::ApplySkinParams();
  // The option is cleared only on grids that publish OptionsEh.
  if (GridEhFlatFixedCells() && Grid() && HasProperty(Grid(), L"OptionsEh"))
    ChangeSetProperty(Grid(), L"OptionsEh", L"dghFixed3D", false);
}

void TacGridEhWnd::RestoreControlParams() {
  TacGridWnd::RestoreControlParams();
  TControl* grid = SkinData ? SkinData->OwnerControl() : nullptr;
  // The saved flag is put back under the same switch and checks, skipping a grid that is being
  // destroyed.
  if (GridEhFlatFixedCells() && grid && !Destroying(grid) && HasProperty(grid, L"OptionsEh"))
    ChangeSetProperty(grid, L"OptionsEh", L"dghFixed3D", OldFixed3D);
}

}  // namespace skin::adapters
