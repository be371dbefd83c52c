# Sourced: a private Xvfb screen for Wine under PREFIX, ended with the script.
#   source scripts/xvfb.sh PREFIX
# Sets DISPLAY and TESSARILO_WINE_DISPLAY=1; on exit stops the prefix's Wine
# processes and the screen.
xvfb_prefix=$1
xvfb_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
xvfb_display=99
while [ -e /tmp/.X$xvfb_display-lock ] || [ -e /tmp/.X11-unix/X$xvfb_display ]; do xvfb_display=$((xvfb_display + 1)); done
Xvfb ":$xvfb_display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
xvfb_cleanup() {
  TESSARILO_WINE_DISPLAY=1 DISPLAY=":$xvfb_display" "$xvfb_scripts/wine.sh" "$xvfb_prefix" stop
  kill "$xvfb_pid" 2>/dev/null || true
}
trap xvfb_cleanup EXIT
export DISPLAY=":$xvfb_display" TESSARILO_WINE_DISPLAY=1
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
