// The surveying of a station's records, as functions of what they read: the
// checks of an observation as it was entered, the orientation, the radiation
// of a point and its height, the orientation distance and the check sight.
// The run reports what they find.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/survey.h"

namespace kavu {

// The masks of a computed point's X, Y, height, prism height and distance as
// the products write them, and the texts.
inline constexpr NumberMask kNorthingMask = ReadMask("#######.000");
inline constexpr NumberMask kEastingMask = ReadMask("######.000");
inline constexpr NumberMask kHeightMask = ReadMask("######.000");
inline constexpr NumberMask kPrismMask = ReadMask("####.000");
inline constexpr NumberMask kDistanceMask = ReadMask("#####.000");
std::string NorthingText(double x);
std::string EastingText(double y);
std::string HeightText(double z);
// A prism height as the record listings write it.
std::string PrismText(double prism);

// The distance tolerance in metres for the map scale 1:scale: how far a
// measured orientation distance, or a control point given twice, may be off.
double DistanceTolerance(double scale);

// A packed angle's magnitude in decimal degrees.
double PackedDegrees(double packed);

// The entry errors of one record, point messages (msg::kPointMessages) in
// the order the report gives them.
class EntryErrors {
 public:
  void Add(std::string_view message) {
    if (size_ < list_.size()) list_[size_++] = message;
  }
  std::span<const std::string_view> List() const { return {list_.data(), size_}; }

 private:
  std::array<std::string_view, 12> list_{};
  std::size_t size_ = 0;
};

// A packed angle read with the distance of its record: the angle in decimal
// degrees, the distance's magnitude, and what is wrong with them: a negative
// angle or distance, degrees of 360 or more, minutes or seconds of 60 or
// more, a distance over 2 km.
struct CheckedAngle {
  double degrees = 0;
  double distance = 0;
  EntryErrors errors;
};
CheckedAngle CheckAngle(double packed, double distance);

// The orientation of a station on a known point: the azimuth from that point
// to the station (degrees), the distance between them, and whether it is too
// long to be true (over 10 km: one of the two points has wrong coordinates).
struct Orientation {
  double backBearing = 0;
  double distance = 0;
  bool tooFar = false;
};
Orientation Orient(double xStation, double yStation, double xOrientation, double yOrientation);

// What the body records of a station are computed from.
struct StationSetup {
  double x = 0, y = 0;
  double h = 0;  // the station's height (0 without one)
  double instrumentHeight = 0;
  double backBearing = 0;          // azimuth from the orientation point to the station
  double orientationDistance = 0;  // from the coordinates, to the millimetre
};

// A station set up on (x, y, h), oriented on the point at (xOrientation,
// yOrientation).
StationSetup SetUpStation(double x, double y, double h, double instrumentHeight,
                          const Orientation& orientation);

// The numbers of a detail or peg record: packed reading and zenith angle,
// horizontal distance, prism height.
struct Shot {
  double reading = 0, distance = 0, zenith = 0, prism = 0;
};

// A body record's shot (its fields 1 to 4), or why it cannot be computed: a
// reading, distance, zenith angle or prism height that holds no number; no
// distance (an angle-only observation); with heights, a zenith angle that
// cannot give one. A record that cannot be computed would put a false point
// into the products.
struct ShotRead {
  std::optional<Shot> shot;
  std::string_view refusal;  // a point message
};
ShotRead ReadShot(std::span<const std::string_view> fields, bool heights);

// A point radiated from the station: its height from the zenith angle, then
// its coordinates from the reading turned from the orientation, with the
// entry errors of both angles (a negative distance told once).
struct RadiatedShot {
  double x = 0, y = 0, z = 0;
  EntryErrors errors;
};
RadiatedShot RadiateShot(const StationSetup& station, const Shot& shot);

// An orientation-distance record measures the distance to the orientation
// point again: the measured less the computed distance, to the centimetre,
// when they differ by the tolerance or more; none when they agree or nothing
// was measured (blank, no number, 0).
std::optional<double> OrientationDistanceOff(std::string_view measured, double computed,
                                             double tolerance);

// The reading a check record without one is given, packed DDDMMSS: the
// computed angle (the residual's magnitude) moved by a draw in [0, 1) by at
// most half a minute.
std::string MadeUpCheckReading(double residual, double draw);

// What a record of a station's body is, from its fields: a check sight
// (7 fields, the last "KT"), a peg or an orientation distance (6 or 7 fields,
// the sixth a name of 3 characters or more that is not a number), a detail
// point (5 fields, or 6 or 7 otherwise), too few fields to be any (two
// records run together, or the next station's), or more than 7.
enum class BodyRecord { Detail, Peg, Check, TooFew, TooMany };
BodyRecord BodyRecordOf(std::span<const std::string_view> fields);

// Whether a detail record's sixth field is descriptive words (its code): a
// number, or a text of at most two characters (a longer text that is no
// number names a peg).
bool DescriptiveWords(std::span<const std::string_view> fields);

// A packed angle of more than 7 characters cannot be a DDDMMSS reading.
bool ReadingTooLong(std::string_view reading);
// The first peg from points[first] on whose reading cannot be a DDDMMSS
// reading: it ends its station's block in the peg file. None when there is
// none.
const ComputedPoint* FirstPegWithLongReading(const Survey& survey, std::size_t first);

}  // namespace kavu
