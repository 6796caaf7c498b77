// Stations computed from the observations among them and the known points:
// free stations (resections) and traverses, adjusted together by weighted
// least squares.
//
// The model. Observations, each set-up's sights reduced first: a face II
// pointing (zenith over 180 degrees) is turned to face I, and the pointings
// of one target from one set-up are meaned into one horizontal direction, one
// horizontal distance (a slope distance reduced with its zenith angle) and
// one height difference (distance times the cotangent of the zenith, plus the
// instrument height, less the target height). Weights from the instrument's
// stated precision: a direction of sigma seconds, a distance of a mm + b ppm,
// a height difference from the zenith's and the distance's sigma, each
// divided by the square root of the sets meaned (a face pair counts as one).
// Unknowns: X and Y of every station not among the known points and of every
// point without coordinates that two set-ups or more shoot with a distance (a
// tie point: set-ups that place it more than 0.3 m apart have shot two points
// of one name, and it is dropped), one orientation (the azimuth of the
// circle's zero) per set-up, and the
// station's height where height differences reach a known height (the
// heights are adjusted after the plane, on their own). Gauss-Newton from
// approximate values that the observations themselves give (a free station
// from two known points with distances or three with directions, a traverse
// carried polar from station to station); a station they cannot place is
// reported, never guessed. The standard deviations and error ellipses take
// the a-priori precision, or the a-posteriori one where the residuals show it
// worse (sigma0 over 1).
//
// The stations fall into parts that share no unknown (each free station, each
// traverse or network); each part is adjusted, tested and accepted on its
// own. Coordinates are metres, X north and Y east; angles degrees, readings
// clockwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavu::adjust {

// The instrument's stated precision. The defaults are those of a 5" total
// station.
struct Precision {
  double directionSeconds = 5;  // a horizontal direction, both faces
  double zenithSeconds = 5;
  double distanceMm = 3;
  double distancePpm = 2;
};

// What the report holds against the observations.
struct Limits {
  // An observation whose standardised residual exceeds this is named.
  double standardisedResidual = 3;
  // A traverse's angular misclosure may reach this many seconds times the
  // square root of its angles.
  double angularSecondsPerRootAngle = 30;
  // Its linear misclosure at most 1 : this of its length.
  double relativeMisclosure = 4000;
};

struct Options {
  Precision precision;
  Limits limits;
  bool heights = true;
  // A part beyond a limit (a traverse's misclosure, residuals that no single
  // observation left out explains) gives its stations to the run only when
  // asked.
  bool goOnBeyondLimits = false;
  int maxIterations = 25;
};

struct ControlPoint {
  std::string name;
  double x = 0, y = 0;
  std::optional<double> h;
};

enum class DistanceKind : std::uint8_t { Horizontal, Slope };

// One pointing of a set-up.
struct Sight {
  std::string target;
  std::optional<double> reading;   // horizontal circle, degrees clockwise
  std::optional<double> zenith;    // degrees; over 180 in face II
  std::optional<double> distance;  // metres
  DistanceKind distanceKind = DistanceKind::Horizontal;
  double targetHeight = 0;
  std::size_t line = 0;  // where it was recorded (field-book line), 0 when none
};

struct SetUp {
  std::string station;
  double instrumentHeight = 0;
  std::vector<Sight> sights;
  std::size_t line = 0;
  // The azimuth of the circle's zero, degrees, when the set-up was oriented
  // by a given azimuth rather than on a point: no orientation unknown then,
  // and with one known point it fixes the network's rotation.
  std::optional<double> zero;
};

struct Network {
  std::vector<ControlPoint> known;  // the first of a name counts
  std::vector<SetUp> setUps;
};

enum class Kind : std::uint8_t { Direction, Distance, HeightDifference };

// A reduced observation and what the adjustment made of it.
struct Observation {
  Kind kind = Kind::Direction;
  std::size_t setUp = 0;  // index into Network::setUps
  std::string from, to;
  double value = 0;  // a direction in degrees (face I), metres otherwise
  double sigma = 0;  // a priori: seconds for a direction, metres otherwise
  int sets = 1;      // pointings meaned, a face pair counted once
  std::size_t line = 0;
  double residual = 0;    // adjusted minus observed: seconds or metres
  double redundancy = 0;  // its share of the redundancy, 0 to 1
  // v / (sigma * sqrt(redundancy)); none when no other observation controls it.
  std::optional<double> standardised;
  bool leftOut = false;  // named as the blunder and left out of the solution
};

struct Ellipse {
  double major = 0, minor = 0;  // semi-axes, metres
  double bearing = 0;           // of the major axis, degrees from north
};

struct Station {
  std::string name;
  // A point of no coordinates that is no station but ties set-ups together,
  // shot with a distance from two of them or more.
  bool tie = false;
  double x = 0, y = 0;              // adjusted
  double approxX = 0, approxY = 0;  // before the adjustment
  std::optional<double> h;
  double sx = 0, sy = 0;
  std::optional<double> sh;
  Ellipse ellipse;
};

struct Orientation {
  std::size_t setUp = 0;
  std::string station;
  double zero = 0;          // azimuth of the circle's zero, degrees
  double sigmaSeconds = 0;  // its standard deviation
};

// A chain of new stations between known points, as measured.
struct Traverse {
  // The known start, the new stations, the known end (the start again for a
  // loop).
  std::vector<std::string> points;
  // The coordinates carried from the start with the angles and distances as
  // measured (each leg's distance as the set-up that turned its angle
  // measured it forward), one per point; the last is where the end comes out.
  std::vector<std::array<double, 2>> unadjusted;
  std::optional<double> angularSeconds;  // closing azimuth computed minus known
  int angles = 0;
  double angularLimitSeconds = 0;
  double fx = 0, fy = 0;  // end computed minus known, metres
  double linear = 0;      // their length
  double length = 0;      // of the legs
  bool overLimit = false;
  // T of 1 : T; none for a traverse that closes exactly.
  std::optional<double> Relative() const {
    if (linear <= 0) return std::nullopt;
    return length / linear;
  }
};

enum class Trouble : std::uint8_t {
  TooFewObservations,  // the observations cannot place the station
  Singular,            // they place it, but not in a way that can be adjusted
  NoConvergence,
};

struct Unsolved {
  std::string station;
  std::size_t line = 0;  // of its first set-up
  Trouble why = Trouble::TooFewObservations;
};

// One group of new stations that share unknowns.
struct Part {
  std::vector<std::size_t> setUps;  // into Network::setUps
  std::vector<Observation> observations;
  std::vector<Station> stations;
  std::vector<Orientation> orientations;
  std::vector<Traverse> traverses;
  std::size_t unknowns = 0, redundancy = 0;  // of the plane
  double sigma0 = 0;                         // a-posteriori standard deviation of unit weight
  std::size_t heightUnknowns = 0, heightRedundancy = 0;
  double sigma0Heights = 0;
  int iterations = 0;
  // Observations whose standardised residual exceeds the limit, largest
  // first, as first adjusted (before any observation was left out).
  std::vector<std::size_t> flagged;
  // The single observation whose leaving out makes the rest agree (left out
  // of the solution); or, when several would, all of them (none left out).
  std::vector<std::size_t> blunder;
  // Flagged residuals remain that no single observation explains.
  bool unresolved = false;
  // The same in the heights: the stations' heights go nowhere, their plane
  // coordinates all the same.
  bool heightsDoubtful = false;
  bool accepted = true;  // its stations go to the run
};

struct Adjustment {
  std::vector<Part> parts;
  std::vector<Unsolved> unsolved;
};

Adjustment Adjust(const Network& network, const Options& options = {});

}  // namespace kavu::adjust
