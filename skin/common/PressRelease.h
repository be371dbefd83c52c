#pragma once
// Whether the left button that pressed on a caption or border has been let
// go already. A quick click (a touchpad tap, a remote tool) queues its
// release before the press is handled; a move or size loop started then
// has no button to end it (a window manager that does the move keeps
// moving until the next click).
#include <windows.h>

namespace skin {

// The move command with the caption's hit code: the system moves the window
// while the left button stays down.
inline constexpr WPARAM kDragMove = 0xF012;

// True when the release of the press being handled is already queued.
bool PressAlreadyReleased();

}  // namespace skin
