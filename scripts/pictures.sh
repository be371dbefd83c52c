#!/usr/bin/env bash
# Renders every picture the test programs can write (windows, menus,
# dialogs, galleries, gradients, text) on a private Xvfb screen into one
# folder and lays them out on one contact sheet, each with its name.
#
#   pictures.sh [FOLDER]      default: build/windows/pictures
#
# The pictures are tests registered only when TESSARILO_PICTURES_DIR names a
# folder, and a few ordinary tests that save what they check; both run here
# by name. A picture run that fails is reported and the others still run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Program and the tests in it that write pictures.
runs=(
  "app_tests Picture*:MenuWindowPicturesTest.*:SkinnedMenusTest.CalibreMenuShowsSixColumnsWithTheGapsFilled:SkinnedMenusTest.ALongMenusScrollStripsAreTheSkins:SkinnedMenusTest.ASubmenuOpenedAfterItsArrowKeepsTheMenuFont:SkinnedMenusTest.TheSubmenuArrowIsTheSkinsNotTheSystemsWhiteBox:FormAnimationsOnTheProgram.TheTitleButtonsFadeInWithoutTheSkinsKeyColour:FocusLookTest.*:SkinnedMemosTest.NotesAndReportTakeTheSkinsEditColours"
  "skin_adapters_tests Picture*:DialogHookTest.UnownedMessageBoxGetsSkinnedFrameAndItsCloseButtonCancels:DialogHookTest.OpenDialogChildrenAreAdaptedByClassAndNothingIsLeftBehind:DialogFrameTest.CaptionItemLiesBehindTheTextWhichGlowsOnlyWhileActive:DialogEffectsTest.TranslucentDragMovesTheBorderWindowAndTheDialogFollowsAtTheEnd"
  "skin_forms_tests Picture*:BorderFormTest.PushesTheImageBehindTheFormAndRestoresItsVisibleBit:BorderProviderTest.PushedPictureHasTheShadowAndTheForm:FormAnimations.ASecondFormFliesToTheTaskbarAndBack:FormAnimations.CaptionButtonFades:FormAnimations.ShowingAndHidingFadeAPictureOfTheForm"
  "skin_controls_tests Picture*"
  "skin_common_tests Picture*:WindowAnimations.AZoomStartsAnEighthInsideAndEndsWhole"
  "skin_paint_tests Picture*:GradientGdi.FixturePictureOfAllModes:PngGraphic.ReflectedDiscOverACheckerboard:InternalSkinMasks.*"
  "skin_glow_window_tests Picture*"
)

scripts/setup.sh
cmake --preset windows >/dev/null
targets=(wine_keeper)
for run in "${runs[@]}"; do targets+=("${run%% *}"); done
cmake --build --preset windows --target "${targets[@]}"

build=$root/build/windows
out=$(mkdir -p "${1:-$build/pictures}" && cd "${1:-$build/pictures}" && pwd)
rm -f "$out"/*.png "$out"/*.bmp
prefix=$build/wineprefix-pictures

source scripts/xvfb.sh "$prefix"

export TESSARILO_PICTURES_DIR="Z:${out//\//\\}"
export TESSARILO_MASK_GALLERY="$TESSARILO_PICTURES_DIR\\skin-masks.png"
failed=()
for run in "${runs[@]}"; do
  program=${run%% *}
  filter=${run#* }
  echo "pictures: $program"
  if ! scripts/wine.sh "$prefix" run "$build/bin/$program.exe" --gtest_filter="$filter" >"$out/$program.log" 2>&1; then
    failed+=("$program")
    grep -E '^\[  FAILED  \]|Failure' "$out/$program.log" | sed 's/^/  /' || true
  fi
done

shopt -s nullglob
pictures=("$out"/*.png "$out"/*.bmp)
montage -font DejaVu-Sans -pointsize 12 -label '%f' -geometry '420x320>+8+8' -tile 5x -background '#d8d8d8' \
  "${pictures[@]}" "$out/contact-sheet.png"
echo "pictures: ${#pictures[@]} in $out, contact sheet $out/contact-sheet.png"
if [ ${#failed[@]} -gt 0 ]; then
  echo "pictures: failed in ${failed[*]} (logs in $out)" >&2
  exit 1
fi
