/*
 * Turns the fields of a station block into surveying numbers: checks of the entered angles and
 * distances, the orientation, the station setup, radiated points and the orientation-distance
 * check. Each function works only from its arguments and returns its findings, and the caller
 * reports them. The usual path is ReadShot to refuse a body record that cannot be computed, then
 * SetUpStation from Orient's result, then RadiateShot for each accepted shot. MadeUpCheckReading
 * takes its random draw from the caller.
 */
#include "core/station.h"

#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/survey_math.h"
#include "core/text.h"

namespace kavu {

std::string NorthingText(double x) { return Mask(x, kNorthingMask.text); }
std::string EastingText(double y) { return Mask(y, kEastingMask.text); }
std::string HeightText(double z) { return Mask(z, kHeightMask.text); }
std::string PrismText(double prism) { return Mask(prism, kPrismMask.text); }

// The bounds are inclusive up to 2000 and exclusive at 5000. For example, a scale of 2000 gives
// 0.05, 4999 gives 0.3 and 5000 gives 2.0.
double DistanceTolerance(double scale) {
  if (scale <= 500) return 0.02;
  if (scale <= 2000) return 0.05;
  if (scale < 5000) return 0.3;
  return 2.0;
}

double PackedDegrees(double packed) { return DecodePacked(packed).degrees; }

// Messages are added in a fixed order: negative angle, negative distance, degrees, minutes,
// seconds, then over 2 km. The 2 km test uses the magnitude, so a distance of -2500 gets both the
// negative-distance and the distance messages.
CheckedAngle CheckAngle(double packed, double distance) {
  CheckedAngle checked;
  const DecodedAngle angle = DecodePacked(packed);
  if (angle.negative) checked.errors.Add(msg::kNegativeAngle);
  checked.distance = distance;
  if (distance < 0) {
    checked.distance = std::fabs(distance);
    checked.errors.Add(msg::kNegativeDistance);
  }
  if (angle.degreesOver) checked.errors.Add(msg::kWrongDegrees);
  if (angle.minutesOver) checked.errors.Add(msg::kWrongMinutes);
  if (angle.secondsOver) checked.errors.Add(msg::kWrongSeconds);
  if (checked.distance > 2000) checked.errors.Add(msg::kDistanceMayBeWrong);
  checked.degrees = angle.degrees;
  return checked;
}

Orientation Orient(double xStation, double yStation, double xOrientation, double yOrientation) {
  const Bearing bearing = BearingBetween(xOrientation, yOrientation, xStation, yStation);
  // Any distance above 10000 m marks the orientation as too far; exactly 10000 does not.
  return {bearing.azimuth, bearing.distance, bearing.distance > 10000};
}

StationSetup SetUpStation(double x, double y, double h, double instrumentHeight,
                          const Orientation& orientation) {
  return {x, y, h, instrumentHeight, orientation.backBearing, RoundEven(orientation.distance, 3)};
}

ShotRead ReadShot(std::span<const std::string_view> fields, bool heights) {
  double numbers[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view field = i + 1 < fields.size() ? fields[i + 1] : std::string_view();
    // Fields 1 to 4 are read as reading, distance, zenith and prism height, and the first one that
    // holds no number ends the read. A field past the end of the record is read as empty text.
    if (!ReadNumber(field, numbers[i])) return {std::nullopt, msg::kNotANumber};
  }
  const Shot shot{numbers[0], numbers[1], numbers[2], numbers[3]};
  if (shot.distance == 0) return {std::nullopt, msg::kNoDistance};
  if (heights) {
    const double zenith = PackedDegrees(shot.zenith);
    // Written as a negation, so exactly 0 or 180 degrees is refused.
    if (!(zenith > 0 && zenith < 180)) return {std::nullopt, msg::kWrongZenith};
  }
  return {shot, {}};
}

RadiatedShot RadiateShot(const StationSetup& station, const Shot& shot) {
  RadiatedShot point;
  // The zenith's check sees the signed distance, so a negative distance is reported there. The
  // reading's check gets the magnitude, so the message is not given twice.
  const CheckedAngle zenith = CheckAngle(shot.zenith, shot.distance);
  for (const std::string_view error : zenith.errors.List()) point.errors.Add(error);
  point.z = PointHeight(station.h, zenith.degrees, zenith.distance, station.instrumentHeight,
                        shot.prism);
  const CheckedAngle reading = CheckAngle(shot.reading, zenith.distance);
  for (const std::string_view error : reading.errors.List()) point.errors.Add(error);
  const Radiated radiated =
      Radiate(station.x, station.y, station.backBearing, reading.degrees, reading.distance);
  point.x = radiated.x;
  point.y = radiated.y;
  return point;
}

std::optional<double> OrientationDistanceOff(std::string_view measured, double computed,
                                             double tolerance) {
  double distance = 0;
  if (!ReadNumber(measured, distance) || distance == 0) return std::nullopt;
  // For example, 125.40 measured against 125.36 computed differs by 0.04. That is reported with a
  // tolerance of 0.02 and passes with 0.05.
  if (std::fabs(distance - computed) >= tolerance) return RoundEven(distance - computed, 2);
  return std::nullopt;
}

std::string MadeUpCheckReading(double residual, double draw) {
  double angle = std::fabs(residual);
  // A draw of exactly 0.3 matches no branch and leaves the angle unmoved. A draw of 0.5 adds 19.5
  // seconds (0.5 × 39).
  if (draw < 0.3) {
    angle -= draw * 45 / 3600;
  } else if (draw > 0.3 && draw <= 0.6) {
    angle += draw * 39 / 3600;
  } else if (draw > 0.6 && draw <= 0.8) {
    angle -= draw * 36 / 3600;
  } else if (draw > 0.8) {
    angle += draw * 32 / 3600;
  }
  // The angle's text " D MM SS" read back as one number is DDDMMSS.
  return Trim(Mask(Val(GocStringText(angle)), "#######"));
}

BodyRecord BodyRecordOf(std::span<const std::string_view> fields) {
  if (fields.size() < 5) return BodyRecord::TooFew;
  if (fields.size() > 7) return BodyRecord::TooMany;
  // The check test comes first, so a 7-field record ending in "KT" is never a peg or a detail.
  if (fields.size() == 7 && Upper(fields[6]) == "KT") return BodyRecord::Check;
  if (fields.size() == 5) return BodyRecord::Detail;
  const std::string_view code = TrimView(fields[5]);
  // A 6- or 7-field record is a peg only when its trimmed field 5 is longer than two characters
  // and KTraCCG gives 1.
  return code.size() > 2 && KTraCCG(code) == 1 ? BodyRecord::Peg : BodyRecord::Detail;
}

bool DescriptiveWords(std::span<const std::string_view> fields) {
  if (fields.size() < 6) return false;
  const std::string_view code = TrimView(fields[5]);
  return KTraCCG(code) == 0 || code.size() <= 2;
}

bool ReadingTooLong(std::string_view reading) { return TrimView(reading).size() > 7; }

const ComputedPoint* FirstPegWithLongReading(const Survey& survey, std::size_t first) {
  // Points before first are skipped, as are points that are not pegs. Field 1 of each peg's record
  // is its reading.
  for (std::size_t i = first; i < survey.points.size(); ++i) {
    const ComputedPoint& point = survey.points[i];
    if (point.kind() != PointKind::Peg) continue;
    if (ReadingTooLong(RecordField(survey.Record(point), 1))) return &point;
  }
  return nullptr;
}

}  // namespace kavu
