// The adjustment of free stations and nets on constructed networks whose
// answer is known: the stations placed by construction, the observations
// computed from them, noise of the stated precision drawn with a fixed seed.
// (Traverses, their misclosures and what is held back: the field stations'
// step and the batch command's adjustment tests.)
#include "core/adjustment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/random.h"

namespace kavu::adjust {
namespace {

constexpr double kPi = std::numbers::pi;

struct Xyh {
  std::string name;
  double x, y, h = 0;
};

double AzimuthDegrees(const Xyh& from, const Xyh& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
  return a < 0 ? a + 360 : a;
}

// Observations computed from the true points, with Gaussian noise of the
// precision (none when noise is null).
class Field {
 public:
  explicit Field(std::uint64_t seed, double scale = 1) : rng_(seed), scale_(scale) {}

  double Gauss() {
    const double u = std::max(rng_.Next(), 1e-12), v = rng_.Next();
    return scale_ * std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
  }

  // A sight from the station on the target, instrument and prism 1.5 m over
  // their points unless told, the circle's zero at `zero` degrees of
  // azimuth; faceTwo turns the telescope.
  Sight Shot(const Xyh& station, const Xyh& target, double zero, bool distance = true,
             bool faceTwo = false, double instrument = 1.5, double prism = 1.5) {
    const Precision p;
    double reading = AzimuthDegrees(station, target) - zero + Gauss() * p.directionSeconds / 3600;
    const double hd = std::hypot(target.x - station.x, target.y - station.y);
    const double rise = target.h + prism - (station.h + instrument);
    double zenith = 90 - std::atan2(rise, hd) * 180 / kPi + Gauss() * p.zenithSeconds / 3600;
    if (faceTwo) {
      reading += 180;
      zenith = 360 - zenith;
    }
    Sight s{target.name, std::fmod(reading + 720, 360), zenith,
            {},          DistanceKind::Horizontal,      prism};
    if (distance) s.distance = hd + Gauss() * (p.distanceMm + p.distancePpm * hd / 1000) / 1000;
    return s;
  }

 private:
  SplitMix64 rng_;
  double scale_;
};

Network KnownOnly(const std::vector<Xyh>& known) {
  Network n;
  for (const Xyh& k : known) n.known.push_back({k.name, k.x, k.y, k.h});
  return n;
}

const Station* StationOf(const Adjustment& a, const std::string& name) {
  for (const Part& p : a.parts) {
    for (const Station& s : p.stations) {
      if (s.name == name) return &s;
    }
  }
  return nullptr;
}

void ExpectWithin(const Adjustment& a, const Xyh& truth, bool height = false) {
  const Station* s = StationOf(a, truth.name);
  ASSERT_NE(s, nullptr) << truth.name;
  EXPECT_NEAR(s->x, truth.x, 3 * s->sx + 1e-9) << truth.name;
  EXPECT_NEAR(s->y, truth.y, 3 * s->sy + 1e-9) << truth.name;
  EXPECT_TRUE(s->sx > 0 && s->sx < 0.05) << s->sx;
  if (height) {
    ASSERT_TRUE(s->h && s->sh) << truth.name;
    EXPECT_NEAR(*s->h, truth.h, 3 * *s->sh) << truth.name;
  }
}

const std::vector<Xyh> kFour = {
    {"A", 1000, 2000, 10}, {"B", 1120, 2060, 12}, {"C", 1010, 2180, 11}, {"D", 880, 2090, 9}};
const Xyh kFree{"S", 1010, 2070, 10.5};

// The free station S (its set-up on the given line) with a sight on each of
// the first known points.
Network FreeStation(Field& field, double zero, std::size_t targets = 4, bool distances = true,
                    std::size_t line = 1) {
  Network n = KnownOnly(kFour);
  SetUp setUp{kFree.name, 1.5, {}, line, {}};
  for (std::size_t k = 0; k < targets; ++k)
    setUp.sights.push_back(field.Shot(kFree, kFour[k], zero, distances));
  n.setUps.push_back(setUp);
  return n;
}

// Each free station solved within its standard deviations, or reported for
// too few observations, never guessed; sights on points of no coordinates
// take no part.
TEST(Adjustment, FreeStationsAreSolvedWithinTheirStandardDeviationsOrReported) {
  // What, known points sighted, with distances, seed, redundancy (none: too
  // few observations).
  using Case =
      std::tuple<const char*, std::size_t, bool, std::uint64_t, std::optional<std::size_t>>;
  const Case cases[] = {
      {"four known points, directions and distances", 4, true, 1, 5},
      {"two known points, directions and distances", 2, true, 2, 1},
      {"three known points, directions only", 3, false, 3, 0},
      {"one known point with a distance", 1, true, 1, {}},
      {"two known points, directions only", 2, false, 1, {}},
  };
  for (const auto& [what, targets, distances, seed, redundancy] : cases) {
    SCOPED_TRACE(what);
    Field field(seed);
    Network n = FreeStation(field, 37.25, targets, distances, 42);
    n.setUps[0].sights.push_back(field.Shot(kFree, {"101", 1020, 2075}, 0));
    const Adjustment a = Adjust(n);
    if (!redundancy) {
      ASSERT_EQ(std::tuple(a.parts.size(), a.unsolved.size()), std::tuple(0u, 1u));
      const Unsolved& u = a.unsolved.front();
      EXPECT_EQ(std::tuple(u.station, u.line, u.why),
                std::tuple("S", 42u, Trouble::TooFewObservations));
      continue;
    }
    ASSERT_EQ(std::tuple(a.unsolved.size(), a.parts.size()), std::tuple(0u, 1u));
    const Part& part = a.parts.front();
    EXPECT_EQ(part.redundancy, *redundancy);
    // sigma0 is the root of the weighted square sum of the plane residuals
    // over the redundancy.
    double vpv = 0;
    for (const Observation& o : part.observations)
      if (o.kind != Kind::HeightDifference && !o.leftOut) vpv += std::pow(o.residual / o.sigma, 2);
    EXPECT_NEAR(part.sigma0 * part.sigma0 * static_cast<double>(part.redundancy), vpv, 1e-9);
    ExpectWithin(a, kFree, distances);
    ASSERT_EQ(part.orientations.size(), 1u);
    EXPECT_NEAR(part.orientations.front().zero, 37.25,
                3 * part.orientations.front().sigmaSeconds / 3600 + 1e-9);
    EXPECT_TRUE(part.accepted && part.blunder.empty());
  }
}

// Exact sights from S on each target twice, the instrument 1.62 m and the
// prism 1.30 m over their points: two rounds of face I, or faces I and II
// with slope distances and a collimation error of 20" that the mean removes.
// The station comes out exactly, every residual nothing; each observation is
// weighted by its sets (a face pair counted once) and by its length, each
// height difference is between the points themselves; the error ellipse
// keeps the station's variance.
TEST(Adjustment, ObservationsTakeTheirFacesSetsLengthsAndHeightsFromTheSetUp) {
  const Precision p;
  for (const bool faces : {false, true}) {
    SCOPED_TRACE(faces ? "faces I and II, slope distances" : "two rounds of face I");
    Field field(1, 0);
    Network n = KnownOnly(kFour);
    adjust::SetUp setUp{kFree.name, 1.62, {}, 1, {}};  // not the fixture's SetUp
    for (const bool second : {false, true}) {
      for (const Xyh& k : kFour) {
        Sight sight = field.Shot(kFree, k, 301.5, true, faces && second, 1.62, 1.30);
        if (faces) {
          *sight.reading += 20.0 / 3600;
          const double z = (*sight.zenith > 180 ? 360 - *sight.zenith : *sight.zenith) * kPi / 180;
          sight.distance = *sight.distance / std::sin(z);
          sight.distanceKind = DistanceKind::Slope;
        }
        setUp.sights.push_back(sight);
      }
    }
    n.setUps.push_back(setUp);
    const Adjustment a = Adjust(n);
    const Station* s = StationOf(a, "S");
    ASSERT_NE(s, nullptr);
    EXPECT_LT(std::max({std::fabs(s->x - kFree.x), std::fabs(s->y - kFree.y),
                        std::fabs(s->h.value_or(0) - kFree.h)}),
              1e-6);
    EXPECT_NEAR(s->ellipse.major * s->ellipse.major + s->ellipse.minor * s->ellipse.minor,
                s->sx * s->sx + s->sy * s->sy, 1e-12);
    EXPECT_GE(s->ellipse.major, std::max(s->sx, s->sy));
    EXPECT_LE(s->ellipse.minor, std::min(s->sx, s->sy));
    const Part& part = a.parts.front();
    // One direction, one distance and one height difference a target.
    ASSERT_EQ(part.observations.size(), 12u);
    EXPECT_NEAR(part.sigma0, 0, 1e-3);
    for (const Observation& o : part.observations) {
      SCOPED_TRACE(o.to);
      EXPECT_EQ(o.sets, faces ? 1 : 2);
      EXPECT_NEAR(o.residual, 0, 1e-4);
      const double sets = std::sqrt(o.sets);
      switch (o.kind) {
        case Kind::Direction:
          EXPECT_NEAR(o.sigma, p.directionSeconds / sets, 1e-9);
          break;
        case Kind::Distance:
          EXPECT_NEAR(o.sigma, (p.distanceMm + p.distancePpm * o.value / 1000) / 1000 / sets,
                      1e-12);
          break;
        case Kind::HeightDifference:
          EXPECT_NEAR(o.value, std::ranges::find(kFour, o.to, &Xyh::name)->h - kFree.h, 1e-9);
          break;
      }
    }
  }
}

// A blunder in one observation of a free station on four known points is
// named and left out: a distance a metre long, or a second pointing on one
// target 90" off its first (not meaned with it).
TEST(Adjustment, ABlunderIsNamedAndLeftOut) {
  for (const bool pointing : {false, true}) {
    for (std::size_t wrong = 0; wrong < kFour.size(); ++wrong) {
      SCOPED_TRACE(std::string(pointing ? "a pointing on " : "a distance to ") + kFour[wrong].name);
      Field field(11 + wrong);
      Network n = FreeStation(field, 80);
      for (std::size_t k = 0; k < kFour.size(); ++k) n.setUps[0].sights[k].line = 10 + k;
      std::vector<Sight>& sights = n.setUps[0].sights;
      if (pointing) {
        Sight again = sights[wrong];
        *again.reading += 90.0 / 3600;
        again.line = 20;
        sights.push_back(again);
      } else {
        *sights[wrong].distance += 1;
      }
      const Adjustment a = Adjust(n);
      ASSERT_EQ(a.parts.size(), 1u);
      const Part& part = a.parts.front();
      ASSERT_FALSE(part.flagged.empty());
      // The distance, and the height difference it gives when the zenith
      // angle is off the level enough to show it; or the pointing.
      ASSERT_GE(part.blunder.size(), 1u);
      for (const std::size_t k : part.blunder) {
        EXPECT_EQ(part.observations[k].to, kFour[wrong].name);
        EXPECT_EQ(part.observations[k].kind == Kind::Direction, pointing);
      }
      const Observation& blunder = part.observations[part.blunder.front()];
      EXPECT_EQ(std::tuple(blunder.kind, blunder.line, blunder.leftOut, part.accepted),
                std::tuple(pointing ? Kind::Direction : Kind::Distance, pointing ? 20u : 10 + wrong,
                           true, true));  // so resolved
      EXPECT_NEAR(blunder.residual, pointing ? -90 : -1, pointing ? 20 : 0.02);
      ExpectWithin(a, kFree);
    }
  }
}

// Stations on a grid, each sighting its four neighbours: no set-up sees two
// known points, so the net is built in a frame of its own and put onto the
// known corners it reaches. With one known corner it is reported, never
// guessed, unless a set-up's orientation is given as an azimuth.
TEST(Adjustment, AGridOfNeighbourSightsIsPlacedOnItsKnownCorners) {
  std::vector<Xyh> grid;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      grid.push_back(
          {"G" + std::to_string(3 * i + j), 2000.0 + 90 * i + 4 * j, 3000.0 + 85 * j - 3 * i, 20});
  }
  for (const int corners : {2, 1, 0}) {
    const bool twoCorners = corners == 2, azimuth = corners == 0;
    SCOPED_TRACE(twoCorners ? "two known corners"
                 : azimuth  ? "one known corner and an azimuth at the far one"
                            : "one known corner");
    Field field(5);
    Network n = KnownOnly(twoCorners ? std::vector<Xyh>{grid[0], grid[8]} : std::vector{grid[0]});
    for (std::size_t k = 0; k < 9; ++k) {
      adjust::SetUp s{grid[k].name, 1.5, {}, 10 + k, {}};
      if (azimuth && k == 8) s.zero = 23.0 * 8;
      for (const std::size_t to : {k - 3, k + 3, k - 1, k + 1}) {
        // Wrapped below 0 to a huge index; a step sideways stays in its row.
        if (to > 8 || (to / 3 != k / 3 && to % 3 != k % 3)) continue;
        s.sights.push_back(field.Shot(grid[k], grid[to], 23.0 * static_cast<double>(k)));
      }
      n.setUps.push_back(s);
    }
    const Adjustment a = Adjust(n);
    EXPECT_EQ(a.unsolved.empty(), twoCorners || azimuth);
    if (azimuth) {
      ASSERT_EQ(a.parts.size(), 1u);
      EXPECT_EQ(a.parts.front().orientations.size(), 8u);  // the given one is no unknown
    }
    if (!twoCorners && !azimuth) {
      EXPECT_EQ(StationOf(a, "G4"), nullptr);
      continue;
    }
    for (std::size_t k = 1; k < 8; ++k) {
      ExpectWithin(a, grid[k], true);
      // The frame was put where it belongs before the adjustment.
      const Station* s = StationOf(a, grid[k].name);
      EXPECT_LT(std::hypot(s->approxX - grid[k].x, s->approxY - grid[k].y), 0.05) << grid[k].name;
    }
  }
}

}  // namespace
}  // namespace kavu::adjust
