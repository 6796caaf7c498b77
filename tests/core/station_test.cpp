// The station routines, the survey math under them and the lookup, by value:
// what each reads and what it returns, without a run around them.
#include "core/station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/lookup.h"
#include "core/messages.h"
#include "core/survey.h"
#include "core/survey_math.h"

namespace kavu {
namespace {

using Messages = std::vector<std::string_view>;

Messages ListOf(const EntryErrors& errors) {
  return Messages(errors.List().begin(), errors.List().end());
}

// Each fault of a packed angle and its distance, in the order the report
// gives them: sign of the angle, sign of the distance, degrees, minutes,
// seconds, a distance over 2 km. Degrees of 360 and more are taken modulo
// 360, a fraction of a second kept.
TEST(Station, CheckAngleGivesTheEntryErrorsInReportOrder) {
  const Messages all = {msg::kNegativeAngle, msg::kNegativeDistance, msg::kWrongDegrees,
                        msg::kWrongMinutes,  msg::kWrongSeconds,     msg::kDistanceMayBeWrong};
  const std::vector<std::tuple<double, double, double, double, Messages>> cases = {
      {1234530, 12.5, 123.0 + 45.0 / 60 + 30.0 / 3600, 12.5, {}},
      {1234530.5, 1, 123.0 + 45.0 / 60 + 30.5 / 3600, 1, {}},
      {-900000, 1, 90, 1, {msg::kNegativeAngle}},
      {3615000, 1, 1 + 50.0 / 60, 1, {msg::kWrongDegrees}},
      {900000, 2000, 90, 2000, {}},
      {900000, 2000.001, 90, 2000.001, {msg::kDistanceMayBeWrong}},
      {1236000, 1, 124, 1, {msg::kWrongMinutes}},
      {1234560, 1, 123.0 + 46.0 / 60, 1, {msg::kWrongSeconds}},
      {-3616061, -2500, 1 + 60.0 / 60 + 61.0 / 3600, 2500, all},
  };
  for (const auto& [packed, distance, degrees, magnitude, errors] : cases) {
    SCOPED_TRACE(testing::Message() << packed << " " << distance);
    const CheckedAngle checked = CheckAngle(packed, distance);
    EXPECT_NEAR(checked.degrees, degrees, 1e-9);
    EXPECT_EQ(checked.distance, magnitude);
    EXPECT_EQ(ListOf(checked.errors), errors);
  }
}

TEST(Station, DistanceToleranceByScale) {
  const std::pair<double, double> cases[] = {{500, 0.02}, {501, 0.05}, {2000, 0.05},
                                             {2001, 0.3}, {4999, 0.3}, {5000, 2.0}};
  for (const auto& [scale, tolerance] : cases) EXPECT_EQ(DistanceTolerance(scale), tolerance);
}

// The orientation's back bearing and distance; more than 10 km is too far.
TEST(Station, OrientationOnAKnownPoint) {
  const Orientation south = Orient(1000, 1000, 900, 1000);
  EXPECT_NEAR(south.backBearing, 0, 1e-7);
  EXPECT_DOUBLE_EQ(south.distance, 100);
  EXPECT_FALSE(Orient(0, 0, 10000, 0).tooFar);
  EXPECT_TRUE(Orient(0, 0, 10000.5, 0).tooFar);

  const StationSetup setup = SetUpStation(1000, 1000, 5, 1.4, Orient(1000, 1000, 1000.00049, 1100));
  EXPECT_EQ(setup.orientationDistance, 100);  // to the millimetre
}

// Fields 1 to 4 of a body record, read or refused with the first reason.
TEST(Station, ReadShotRefusesWhatCannotBeComputed) {
  // Fields, heights on, the refusal (empty when the shot is read).
  const std::vector<std::tuple<std::vector<std::string_view>, bool, std::string_view>> cases = {
      {{"P1", "1234530", "12.5", "900000", "1.5"}, true, {}},
      {{"P1", "1234530", "12.5", "0", "1.5"}, false, {}},
      {{"P1", "1234530", "12.5", "0", "1.5"}, true, msg::kWrongZenith},
      {{"P1", "1234530", "12.5", "1800000", "1.5"}, true, msg::kWrongZenith},
      {{"P1", "1234530", "12.5", "1795959", "1.5"}, true, {}},
      {{"P1", "1234530", "0", "900000", "1.5"}, true, msg::kNoDistance},
      {{"P1", "1234530", "0", "0", "1.5"}, true, msg::kNoDistance},
      {{"P1", "abc", "0", "900000", "1.5"}, true, msg::kNotANumber},
      {{"P1", "1234530", "12.5", "900000"}, true, msg::kNotANumber},
  };
  for (const auto& [fields, heights, refusal] : cases) {
    SCOPED_TRACE(testing::Message()
                 << fields[1] << " " << fields[2] << " " << fields[3] << " heights " << heights);
    const ShotRead read = ReadShot(fields, heights);
    EXPECT_EQ(read.refusal, refusal);
    EXPECT_EQ(read.shot.has_value(), refusal.empty());
  }
}

// A station at (1000, 1000, H 10) oriented on a point south of it: each
// shot's point, its height, and the errors of both angles (zenith first, a
// negative distance told once).
TEST(Station, RadiateShotGivesPointHeightAndErrors) {
  const StationSetup station = SetUpStation(1000, 1000, 10, 1.5, Orient(1000, 1000, 900, 1000));
  const std::vector<std::tuple<Shot, double, double, double, Messages>> cases = {
      {{900000, 10, 900000, 1.5}, 1000, 990, 10, {}},
      {{0, 10, 900000, 1.0}, 990, 1000, 10.5, {}},
      {{900000, 10, 450000, 1.5}, 1000, 990, 20, {}},
      {{-900000, -10, 900000, 1.5}, 1000, 990, 10, {msg::kNegativeDistance, msg::kNegativeAngle}},
      {{900000, 10, 906000, 1.5}, 1000, 990, 10, {msg::kWrongMinutes}},
      {{906000, 10, 900000, 1.5}, 1000.175, 990.002, 10, {msg::kWrongMinutes}},
  };
  for (const auto& [shot, x, y, z, errors] : cases) {
    SCOPED_TRACE(testing::Message() << shot.reading << " " << shot.distance << " " << shot.zenith);
    const RadiatedShot point = RadiateShot(station, shot);
    EXPECT_NEAR(point.x, x, 0.0015);
    EXPECT_NEAR(point.y, y, 0.0015);
    EXPECT_NEAR(point.z, errors.empty() ? z : point.z, 1e-6);
    EXPECT_EQ(ListOf(point.errors), errors);
  }
}

// The reading given to a check record without one: the computed angle moved
// by at most half a minute, by the band of the draw.
TEST(Station, MadeUpCheckReadingStaysWithinHalfAMinute) {
  const std::vector<std::tuple<double, double, std::string>> cases = {
      {90, 0, "900000"},   {-90, 0, "900000"},  {90, 0.2, "895951"}, {90, 0.3, "900000"},
      {90, 0.5, "900020"}, {90, 0.7, "895935"}, {90, 0.9, "900029"}, {123.5, 0.5, "1233020"},
  };
  for (const auto& [residual, draw, reading] : cases)
    EXPECT_EQ(MadeUpCheckReading(residual, draw), reading) << residual << " " << draw;
}

// What a body record is from its fields; a peg's sixth field is a name of 3
// characters or more that is no number, anything else there a detail code.
TEST(Station, BodyRecordKindsAndDescriptiveWords) {
  const std::vector<std::tuple<std::vector<std::string_view>, BodyRecord, bool>> cases = {
      {{"P", "1", "2", "3"}, BodyRecord::TooFew, false},
      {{"P", "1", "2", "3", "4"}, BodyRecord::Detail, false},
      {{"P", "1", "2", "3", "4", "NHA"}, BodyRecord::Peg, false},
      {{"P", "1", "2", "3", "4", "NH"}, BodyRecord::Detail, true},
      {{"P", "1", "2", "3", "4", "123"}, BodyRecord::Detail, true},
      {{"P", "1", "2", "3", "4", "ST2", "KT"}, BodyRecord::Check, false},
      {{"P", "1", "2", "3", "4", "ST2", "KTX"}, BodyRecord::Peg, false},
      {{"P", "1", "2", "3", "4", "123", "KTX"}, BodyRecord::Detail, true},
      {{"P", "1", "2", "3", "4", "5", "6", "7"}, BodyRecord::TooMany, true},
  };
  for (const auto& [fields, kind, words] : cases) {
    SCOPED_TRACE(testing::Message() << fields.size() << " fields, last " << fields.back());
    EXPECT_EQ(BodyRecordOf(fields), kind);
    EXPECT_EQ(DescriptiveWords(fields), words);
  }
}

// The known points of a lookup: a name cut to 12 characters and trimmed, the
// coordinates of its first match and the texts padded to their columns, a
// second match off by more than the tolerance a conflict; heights off keep no
// control height.
TEST(Lookup, FindsKnownPointsAndTheirConflicts) {
  for (const bool heights : {true, false}) {
    SCOPED_TRACE(heights);
    Survey survey;
    PointLookup lookup(0.05, heights);
    lookup.Add({"KC1", "1000.0004", "2000", heights ? "5.5" : ""});
    lookup.Add({"KC2", "1100", "2100", ""});
    lookup.Add({"KC1", "1000.04", "2000.06", ""});
    lookup.Add({"ABCDEFGHIJKL", "1", "2", ""});

    // The texts are the last match's; the conflict's lines and differences
    // are the run's report's.
    const LookedUp kc1 = lookup.Find(" KC1 ", survey);
    EXPECT_EQ(std::tuple(kc1.matches, kc1.x, kc1.y, kc1.textX, kc1.conflicts.size()),
              std::tuple(2, 1000.0, 2000.0, "1000.04    ", 1u));
    EXPECT_EQ((std::tuple{lookup.Find("KC2", survey).matches, lookup.Find("KC9", survey).found(),
                          lookup.Find("ABCDEFGHIJKLMN", survey).found()}),
              std::tuple(1, false, true));

    // Each point used once, in the order of first use, with its height only
    // when it has one and heights are on.
    lookup.Find("KC1", survey);
    std::vector<std::pair<std::string, bool>> control;
    for (const auto& point : survey.control) control.emplace_back(point.name, point.h.has_value());
    EXPECT_EQ(control,
              (decltype(control){{"KC1", heights}, {"KC2", false}, {"ABCDEFGHIJKL", false}}));
    ASSERT_EQ(survey.controlListing.size(), 3u);
    EXPECT_EQ(survey.controlListing[0].x, "1000.0004  ");  // as first found
  }
}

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
