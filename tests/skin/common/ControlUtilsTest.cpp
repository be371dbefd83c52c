#ifdef _WIN32
// The skinning library's small control utilities.
#include <cstdint>

#include "SkinStateFixture.h"
#include "classlib/controls/Panel.h"
#include "skin/common/ControlUtils.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

using ControlUtilsTest = SkinStateFixture;

// A changed container style gets the control a new window; the same value
// leaves the window alone.
TEST_F(ControlUtilsTest, AChangedContainerStyleMakesTheWindowAnew) {
  TPanel* panel = Add<TPanel>(nullptr);
  const HWND first = panel->Handle();
  std::uint8_t style = 2;
  SetContainerStyleByte(*panel, style, 2);
  EXPECT_EQ(panel->Handle(), first);
  EXPECT_TRUE(IsWindow(first));

  SetContainerStyleByte(*panel, style, 0);
  EXPECT_EQ(style, 0);
  EXPECT_FALSE(IsWindow(first));
  const HWND second = panel->Handle();
  EXPECT_TRUE(IsWindow(second));
  SetContainerStyleByte(*panel, style, 2);
  EXPECT_EQ(style, 2);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(IsWindow(panel->Handle()));
}

}  // namespace skin_test
#endif
