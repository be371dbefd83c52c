#!/usr/bin/env bash
# Runs a test program's cases that read what the screen shows (registered
# only with an X display, tests/support/ScreenTests.h) on a private Xvfb
# screen with no window manager, in a Wine prefix of their own: the suite's
# prefix runs headless.
#   screen-tests.sh PREFIX PROGRAM [FILTER]   FILTER: Google Test's, within them
set -euo pipefail
prefix=$1
program=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/xvfb.sh" "$prefix"
"$here/wine.sh" "$prefix" run "$program" --gtest_filter="${3:-OnScreen*:OnDesktop*}"
