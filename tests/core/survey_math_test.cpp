#include "core/survey_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kavu {
namespace {

// (Packed angles and their faults: the station tests, through CheckAngle.)

// The bearing is held in single precision: quarter turns come out a few
// millionths of a degree off, as the office's products always showed.
TEST(SurveyMath, SinglePrecisionBearingsInEveryQuadrant) {
  struct Case {
    double x, y, azimuth;  // from (x, y) to (1000, 1000)
  };
  for (const Case& c : std::vector<Case>{{900, 1000, 0},
                                         {1000, 900, 90.0000025},
                                         {1100, 1000, 180.000005},
                                         {1000, 1100, 270.0000007},
                                         {900, 900, 45.0000013}}) {
    EXPECT_NEAR(BearingBetween(c.x, c.y, 1000, 1000).azimuth, c.azimuth, 1e-7) << c.x << " " << c.y;
  }
  EXPECT_NEAR(BearingBetween(1000, 1000, 900, 900).azimuth, 224.999996, 1e-6);
  EXPECT_DOUBLE_EQ(BearingBetween(900, 900, 1000, 1000).distance, 100 * std::sqrt(2.0));
}

// Radiated points to the millimetre, ties to even (the station tests turn
// the readings).
TEST(SurveyMath, RadiatedPointsHeightsAndCheckResiduals) {
  EXPECT_EQ(Radiate(0, 0.0005, 0, 180, 0).y, 0);
  EXPECT_EQ(Radiate(0, 0.0015, 0, 180, 0).y, 0.002);
  EXPECT_EQ(Radians(180), 3.14159265358979);
  // Below the level (the station tests take it level and above).
  EXPECT_NEAR(PointHeight(10, 100, 100, 0, 0), 10 - std::tan(10 * 3.14159265358979 / 180) * 100,
              1e-9);
  // The reading expected on the check point is its bearing turned from the
  // orientation's, held to 0-360.
  EXPECT_EQ((std::array{CheckResidual(270, 270, 0), CheckResidual(90, 0, 270),
                        CheckResidual(10, 350, 0), CheckResidual(100, 90, 350)}),
            (std::array{0.0, 0.0, -340.0, 0.0}));
}

}  // namespace
}  // namespace kavu
