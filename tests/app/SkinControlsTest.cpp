#ifdef _WIN32
#include <gtest/gtest.h>

#include <memory>

#include "skin/controls/sGauge.h"

namespace app_test {

using namespace classlib;
using namespace skin;

TEST(SkinControls, GaugeClampsProgressToItsRange) {
  std::unique_ptr<TsGauge> gauge(New<TsGauge>(nullptr));
  gauge->SetMaxValue(20);
  gauge->SetProgress(25);
  EXPECT_EQ(gauge->Progress(), 20);
  EXPECT_EQ(gauge->PercentDone(), 100);
  gauge->SetProgress(-3);
  EXPECT_EQ(gauge->Progress(), 0);
  gauge->SetProgress(5);
  EXPECT_EQ(gauge->PercentDone(), 25);
  // A range narrowed below the value pulls the value in.
  gauge->SetMaxValue(4);
  EXPECT_EQ(gauge->Progress(), 4);
}

}  // namespace app_test
#endif
