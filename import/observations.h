// The observations of a total station's download, as every reader of a raw
// instrument file gives them, and the one writer that turns them into a field
// book. A reader only reads: units converted, names kept, each set-up with
// what orients it and its shots as recorded (either face, repeated rounds).
// What every kind shares is done here once: face II reduced to face I, the
// rounds on one target written once as their mean (their spread reported
// when it passes the limits below), the readings turned to the backsight, the
// slope distance reduced, and the set-ups linked by foresights (a traverse)
// written in one of two forms:
//
// - A traverse that closes on a known point (a set-up of one of its new
//   stations sights a known point with a distance, other than the station
//   it was reached from; or the chain reaches a set-up on a known point), or
//   a network whose measured sights hold a loop (more pairs of points joined
//   than it has new stations: set-ups that sight one another), is
//   written in the form the adjustment reads: each new station a station
//   record without coordinates, oriented on the point its backsight names
//   (never by an azimuth word), the distance back to it as the orientation
//   distance record, its sights on known points and on the traverse's
//   stations as check records ("KT") with their distances. No peg is made:
//   the adjustment computes the stations and checks them with the closure.
// - An open traverse (nothing to close on) keeps the chain of pegs: each
//   foresight to a later set-up written as a peg so that the next station is
//   known when the run reaches it.
//
// A set-up oriented by an azimuth rather than by a backsight of known
// coordinates gets the orientation record "DKD PV=<azimuth> [backsight]": the
// word "PV=" and the azimuth of the zero reading as a packed angle of three
// digits of degrees, then the backsight's name when the recording gives one.
// The run orients such a station by that azimuth, and the adjustment takes
// it as the set-up's given orientation (with one known point, the rotation
// of the network it starts). No point is made up for
// it: a reader of field books that does not know the form looks "PV=..." up
// as a point, finds none and reports the station.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/angles.h"
#include "import/converters.h"

namespace kavu {

// Units of angles and lengths as the recordings state them.
enum class AngleUnit : unsigned char { Degrees, Gon, Mil, PackedDms };
enum class LengthUnit : unsigned char { Metre, Foot, UsFoot };

// An angle in decimal degrees; PackedDms is ddd.mmss (the degrees, then two
// digits of minutes, two of seconds and their fraction: 74.39010 is 74°39'01").
// Nothing for minutes or seconds of 60 and more.
std::optional<double> AngleDegrees(double value, AngleUnit unit);
// The same from the text as written (ddd.mmss read digit by digit, so that
// 74.3901 never becomes 74°39'00.99"); nothing for a text that is no number.
std::optional<double> AngleDegrees(std::string_view text, AngleUnit unit);
// Degrees, minutes and seconds.
double DmsDegrees(double degrees, double minutes, double seconds);
// Degrees to radians and back, with the double nearest pi (the angles of the
// field book itself go with its 15-digit pi: core/survey_math.h).
double RadiansOf(double degrees);
double DegreesOf(double radians);
// A length in metres. The US survey foot is 1200/3937 m, the foot 0.3048 m.
double Metres(double value, LengthUnit unit);

// A decimal number as an instrument writes it ("-12.5", "+0.3", "1e3",
// blanks around it); nothing when the text holds anything else.
std::optional<double> NumberIn(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view WithoutBlanks(std::string_view text);

// A name or a word as a field of the field book: blanks and tabs around it
// removed, those inside it written as "_", line ends dropped; the other bytes
// kept as they are.
std::string BookWord(std::string_view text);

enum class Face : unsigned char { Unknown, One, Two };  // Unknown: from the zenith angle

struct Coordinates {
  double x = 0, y = 0;  // north, east
  std::optional<double> h;
};

struct Sight {
  std::string target;
  double reading = 0;  // the horizontal circle, degrees, on either face
  std::optional<double> zenith;
  std::optional<double> slope;       // metres
  std::optional<double> horizontal;  // metres, recorded instead of a slope distance
  std::optional<double> targetHeight;
  std::string code;
  Face face = Face::Unknown;
  // A sight on the set-up's backsight that the recording marks as one (the
  // shots on the named backsight count as such without the mark).
  bool backsight = false;
  // Where the instrument itself put the target, when it says.
  std::optional<Coordinates> instrumentResult;
  // The point this shot checks, when the recording says so: the shot has a
  // number of its own, the point its name. A check on a known point or on a
  // station of the recording counts as a sight on that point in a traverse
  // that closes (see WriteFieldBook).
  std::string checks;
  std::size_t line = 0;  // in the recording, from 1
};

struct SetUp {
  std::string station;
  std::optional<double> instrumentHeight;
  // What orients the circle: the point it was set on, the azimuth of that
  // direction, and the circle reading there (face I). The mean of the shots
  // on the backsight replaces the recorded reading when there are any.
  std::string backsight;
  std::optional<double> backsightAzimuth;
  std::optional<double> backsightCircle;
  std::vector<Sight> shots;
  std::size_t line = 0;
};

struct GivenPoint {
  std::string name;
  Coordinates at;
};

// What a reader found in a recording.
struct Recording {
  std::vector<GivenPoint> known;
  std::vector<SetUp> setUps;
  std::vector<std::string> report;  // lines for the run's error report

  // A record the reader passed over: reported once per kind, with the
  // number of such records and the first line.
  void PassOver(std::string_view kind, std::size_t line);
  // The lines about the records passed over, after the report.
  std::vector<std::string> Report() const;

 private:
  struct PassedOver {
    std::string kind;
    std::size_t count = 0, first = 0;
  };
  std::vector<PassedOver> passedOver_;
};

// The limits past which the rounds on one target are reported as disagreeing
// (and then written one by one, not as a mean that would hide a blunder).
inline constexpr double kDirectionSpreadSeconds = 30;
inline constexpr double kZenithSpreadSeconds = 30;
inline constexpr double kDistanceSpreadMetres = 0.010;

// The field book of a recording, with the report lines.
Conversion WriteFieldBook(const Recording& recording);

// The mean of angles in degrees, taken around the first one (so that 359.99
// and 0.01 mean 0), in [0, 360).
double MeanAngle(const std::vector<double>& degrees);

}  // namespace kavu
