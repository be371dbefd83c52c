#pragma once
// The system draws a submenu arrow over an owner-drawn item after its
// painter ran. A painter that draws the arrow itself says so while it paints,
// and the system's arrow is then kept off the item.
namespace classlib {

void MarkSubmenuArrowDrawn();

}  // namespace classlib
