/*
 * Adjusts a survey network by least squares and reports its new stations, orientations, residual
 * tests and traverses. Each set-up's sights are first reduced to mean directions, horizontal
 * distances and height differences between indexed points. Approximate coordinates come next: free
 * stations by a similarity fit or a resection, polar sights, and local frames fitted onto known
 * points. New stations joined through set-ups form parts, and each part gets an iterated plane
 * adjustment with orientation unknowns, a test for one blunder, a linear height adjustment and a
 * traverse search. The shared Points table and the per-set-up orientations from Locate must be
 * complete before any part is adjusted.
 */
#include "core/adjustment.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <unordered_map>
#include <utility>

namespace kavu::adjust {
namespace {

constexpr double kPi = std::numbers::pi;
// About 206264.8 seconds per radian; it turns the direction precision from seconds into radians
// for the weights, and residuals and orientation sigmas back into seconds.
constexpr double kSecondsPerRadian = 180 * 3600 / kPi;
// An observation with less of the redundancy than this is not controlled by
// the others: its residual says nothing.
constexpr double kControlled = 0.01;
// Leaving out is tried for at most this many of the flagged observations.
constexpr std::size_t kCandidates = 20;

double Radians(double degrees) { return degrees * kPi / 180; }
double Degrees(double radians) { return radians * 180 / kPi; }
// An angle in (-pi, pi].
double Wrap(double a) {
  // std::remainder gives a value in [-pi, pi]; -pi is moved to +pi so the range is half-open, e.g.
  // 3pi/2 becomes -pi/2.
  a = std::remainder(a, 2 * kPi);
  return a <= -kPi ? a + 2 * kPi : a;
}
// An angle in [0, 2 pi).
double Turn(double a) {
  // fmod keeps the sign of its argument, so a negative angle gets a full turn added: -0.1 becomes
  // 2pi - 0.1.
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}
// The azimuth of (dx north, dy east), radians clockwise from north.
double AzimuthOf(double dx, double dy) { return Turn(std::atan2(dy, dx)); }

// The mean of angles, each taken near the first.
double MeanAngle(const std::vector<double>& angles) {
  // Each angle is wrapped relative to the first before summing, so readings on both sides of north
  // mean correctly: 359 and 1 degrees give offsets 0 and +2, a mean offset of +1 and a result of
  // 0, not 180. Every caller passes at least one angle, because front() is read.
  double sum = 0;
  for (const double a : angles) sum += Wrap(a - angles.front());
  return Turn(angles.front() + sum / static_cast<double>(angles.size()));
}

// A point of the network, indexed by its place in Points::all; known points carry given
// coordinates and an optional height, other points get x and y from Locate once located is set.
struct Point {
  std::string name;
  bool known = false;
  double x = 0, y = 0;
  std::optional<double> h;
  bool located = false;
  bool tie = false;      // no station: a point shot from two set-ups or more
  std::size_t line = 0;  // of the first set-up on it
};

// Two set-ups that place a tie point further apart than this have shot two
// points of one name.
constexpr double kTieTolerance = 0.3;
// Pointings of one target apart by more than these are not meaned.
constexpr double kPointingsApartSeconds = 60;
// Together with the seconds limit above, these are the bounds Agree uses before a set-up's
// pointings of one target are meaned.
constexpr double kPointingsApartMetres = 0.02;

// An observation with the points it joins; directions in radians.
struct Reduced {
  // o carries what is reported, with its value in degrees and its sigma in seconds for a
  // direction; from and to index Points::all, and value and sigma here are the radian or metre
  // forms the adjustment works with.
  Observation o;
  int from = 0, to = 0;
  double value = 0;  // radians for a direction, metres otherwise
  double sigma = 0;  // radians or metres
};

// The mean horizontal distance between two points, from either end.
class Legs {
 public:
  // Keyed by the unordered pair, so a leg measured forward and back pools both into one mean.
  void Add(const Reduced& r) {
    auto& leg = sums_[Key(r.from, r.to)];
    leg.first += r.value;
    ++leg.second;
  }
  // No entry means no distance was measured on the leg either way; two distances of 100.00 and
  // 100.02 give 100.01.
  std::optional<double> Mean(int a, int b) const {
    const auto it = sums_.find(Key(a, b));
    if (it == sums_.end()) return std::nullopt;
    return it->second.first / it->second.second;
  }

 private:
  static std::pair<int, int> Key(int a, int b) { return {std::min(a, b), std::max(a, b)}; }
  std::map<std::pair<int, int>, std::pair<double, int>> sums_;
};

// Names to indices into all; the index of a point is its position in all, so indices never change
// once added.
class Points {
 public:
  // -1 for a name not in the table; callers treat such a target as no part of the network.
  int Find(const std::string& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
  }
  // A second point of an existing name is dropped and the first one's index returned, so what is
  // added first wins; Adjust adds the known points first.
  int Add(Point point) {
    const auto [it, fresh] = index_.try_emplace(point.name, static_cast<int>(all.size()));
    if (fresh) all.push_back(std::move(point));
    return it->second;
  }
  std::vector<Point> all;

 private:
  std::unordered_map<std::string, int> index_;
};

// A pointing in face II: its zenith angle over 180 degrees.
bool FaceTwo(const Sight& sight) { return sight.zenith && *sight.zenith > 180; }

// The horizontal reading turned to face I, degrees.
double FaceOneReading(const Sight& sight) { return *sight.reading + (FaceTwo(sight) ? 180 : 0); }

// Whether the pointings of one target from one set-up agree enough to be
// meaned: their directions turned to face I within a minute (room for the
// collimation of a face pair), their horizontal distances within 2 cm.
bool Agree(const std::vector<const Sight*>& group) {
  // low and high start at zero because the first reading is the reference offset 0, so a single
  // reading always agrees.
  std::optional<double> first;
  double low = 0, high = 0;
  std::optional<double> shortest, longest;
  for (const Sight* sight : group) {
    if (sight->reading) {
      const double reading = FaceOneReading(*sight);
      if (!first) first = reading;
      // The offset is taken modulo 360 so readings either side of zero compare: 359.999 and 0.005
      // degrees are 0.006 degrees (21.6 seconds) apart and agree.
      const double off = std::remainder(reading - *first, 360.0);
      low = std::min(low, off);
      high = std::max(high, off);
    }
    // Only horizontal distances are compared here; slope distances are not reduced yet, so they
    // never stop a group from being meaned.
    if (sight->distance && *sight->distance > 0 &&
        sight->distanceKind == DistanceKind::Horizontal) {
      shortest = std::min(shortest.value_or(*sight->distance), *sight->distance);
      longest = std::max(longest.value_or(*sight->distance), *sight->distance);
    }
  }
  // With no horizontal distance, shortest is empty and the distance test passes.
  return (high - low) * 3600 <= kPointingsApartSeconds &&
         (!shortest || *longest - *shortest <= kPointingsApartMetres);
}

// The sights of one set-up, target by target in the order first sighted,
// turned to face I and meaned.
void Reduce(const SetUp& setUp, std::size_t s, const Points& points, const Precision& precision,
            std::vector<Reduced>& out) {
  // Every set-up's station is in Points, because Adjust adds the stations before reducing.
  const int station = points.Find(setUp.station);
  std::vector<std::string> order;
  std::map<std::string, std::vector<const Sight*>> byTarget;
  for (const Sight& sight : setUp.sights) {
    // A sight of the set-up's own station is skipped.
    if (sight.target == setUp.station) continue;
    auto& group = byTarget[sight.target];
    // order keeps the field order of first sighting, since the map alone would give targets in
    // name order.
    if (group.empty()) order.push_back(sight.target);
    group.push_back(&sight);
  }
  // Builds up to three observations from one group of pointings: a mean direction, a mean
  // horizontal distance, and a mean height difference from ground mark to ground mark.
  const auto reduce = [&](int to, const std::string& target,
                          const std::vector<const Sight*>& group) {
    std::vector<double> readings;
    int readingFaces[2] = {0, 0};
    double distanceSum = 0, riseSum = 0, zenithSum = 0;
    int distanceFaces[2] = {0, 0}, riseFaces[2] = {0, 0};
    int distances = 0, rises = 0;
    for (const Sight* sight : group) {
      const bool faceTwo = FaceTwo(*sight);
      const std::optional<double> zenith =
          sight->zenith ? std::optional<double>(faceTwo ? 360 - *sight->zenith : *sight->zenith)
                        : std::nullopt;
      if (sight->reading) {
        // Face II readings are turned by 180 degrees; MeanAngle copes with readings that then
        // straddle 360.
        readings.push_back(Radians(FaceOneReading(*sight)));
        // The bool indexes the counts: slot 0 for face I, slot 1 for face II.
        ++readingFaces[faceTwo];
      }
      if (!sight->distance || *sight->distance <= 0) continue;
      // With no zenith the sight is taken as level (90 degrees), so its distance counts as
      // horizontal.
      const double z = zenith ? Radians(*zenith) : kPi / 2;
      const bool slope = sight->distanceKind == DistanceKind::Slope && zenith;
      // A slope distance is reduced by sin z. Example: 100 m at 88 degrees gives 99.939 m
      // horizontal; a slope distance with no zenith is used as it stands.
      const double horizontal = slope ? *sight->distance * std::sin(z) : *sight->distance;
      distanceSum += horizontal;
      ++distances;
      ++distanceFaces[faceTwo];
      if (zenith && *zenith > 0 && *zenith < 180) {
        // The vertical part is slope times cos z, or horizontal times cot z when the distance was
        // already horizontal; 100 m slope at 88 degrees gives 3.490 m.
        const double vertical = slope ? *sight->distance * std::cos(z) : horizontal / std::tan(z);
        // Instrument height added and target height subtracted give the rise between ground marks:
        // 3.490 + 1.5 - 1.7 = 3.290 m.
        riseSum += vertical + setUp.instrumentHeight - sight->targetHeight;
        zenithSum += z;
        ++rises;
        ++riseFaces[faceTwo];
      }
    }
    Reduced r;
    r.from = station;
    r.to = to;
    r.o.setUp = s;
    r.o.from = setUp.station;
    r.o.to = target;
    // The observation is reported at the line of the group's first pointing.
    r.o.line = group.front()->line;
    if (!readings.empty()) {
      Reduced d = r;
      d.o.kind = Kind::Direction;
      d.o.sets = std::max(readingFaces[0], readingFaces[1]);
      d.value = MeanAngle(readings);
      d.o.value = Degrees(d.value);
      // o.sigma stays in seconds for the report; the radian sigma is what the weights use.
      d.o.sigma = precision.directionSeconds / std::sqrt(d.o.sets);
      d.sigma = d.o.sigma / kSecondsPerRadian;
      out.push_back(std::move(d));
    }
    // Without a usable distance there is neither a distance nor a height difference for this
    // target.
    if (distances == 0) return;
    const double horizontal = distanceSum / distances;
    // The constant in millimetres plus parts per million of the distance, turned into metres: 2 mm
    // + 2 ppm at 500 m is 3 mm, 0.003 m.
    const double sigmaDistance =
        (precision.distanceMm + precision.distancePpm * horizontal * 1e-3) / 1000;
    Reduced d = r;
    d.o.kind = Kind::Distance;
    d.o.sets = std::max(distanceFaces[0], distanceFaces[1]);
    d.value = d.o.value = horizontal;
    d.sigma = d.o.sigma = sigmaDistance / std::sqrt(d.o.sets);
    out.push_back(std::move(d));
    if (rises == 0) return;
    // The mean zenith in radians, over only the pointings that gave a rise.
    const double z = zenithSum / rises;
    const double sigmaZenith = precision.zenithSeconds / kSecondsPerRadian;
    Reduced hd = r;
    hd.o.kind = Kind::HeightDifference;
    hd.o.sets = std::max(riseFaces[0], riseFaces[1]);
    hd.value = hd.o.value = riseSum / rises;
    // The rise is d cot z, so its sigma propagates the distance sigma by cot z and the zenith
    // sigma by d / sin squared z; instrument and target heights are taken as exact.
    const double a = sigmaDistance / std::tan(z);
    const double b = horizontal / (std::sin(z) * std::sin(z)) * sigmaZenith;
    hd.sigma = hd.o.sigma = std::sqrt(a * a + b * b) / std::sqrt(hd.o.sets);
    out.push_back(std::move(hd));
  };
  for (const std::string& target : order) {
    const int to = points.Find(target);
    // A target that is neither known, a station nor a tie point gives no observation here.
    if (to < 0) continue;  // a detail point: no part of the network
    const auto& group = byTarget[target];
    // Agreeing pointings become one observation of each kind; otherwise each pointing is reduced
    // alone.
    if (Agree(group)) {
      reduce(to, target, group);
      continue;
    }
    // Pointings that disagree are not meaned over: each is an observation
    // of its own, so that the test names the one that is wrong.
    for (const Sight* sight : group) reduce(to, target, {sight});
  }
}

// ---- Approximate values ---------------------------------------------------

struct Located {
  // A located set-up: its station's coordinates and the orientation zero, with azimuth = zero +
  // reading.
  double x = 0, y = 0, zero = 0;
};

// A free station from two or more known points with directions and
// distances: the similarity that takes the set-up's polar frame onto them.
std::optional<Located> Helmert(const std::vector<std::array<double, 4>>& targets) {
  // Each target: x, y known; reading (radians), distance.
  const double n = static_cast<double>(targets.size());
  // Each target is turned into local coordinates from its reading and distance, and the centroids
  // of the known and the local points are accumulated.
  double mx = 0, my = 0, lx = 0, ly = 0;
  std::vector<std::array<double, 2>> local;
  for (const auto& t : targets) {
    local.push_back({t[3] * std::cos(t[2]), t[3] * std::sin(t[2])});
    mx += t[0] / n;
    my += t[1] / n;
    lx += local.back()[0] / n;
    ly += local.back()[1] / n;
  }
  // With both sets centred, a and b are the least-squares scaled cosine and sine of the rotation
  // from local to known coordinates.
  double a = 0, b = 0, ll = 0;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const double px = local[k][0] - lx, py = local[k][1] - ly;
    const double qx = targets[k][0] - mx, qy = targets[k][1] - my;
    a += px * qx + py * qy;
    b += px * qy - py * qx;
    ll += px * px + py * py;
  }
  // All local points at the centroid (e.g. two targets on one reading and distance): no rotation
  // can be fitted.
  if (ll <= 0) return std::nullopt;
  a /= ll;
  b /= ll;
  // A scale near zero leaves the rotation undefined.
  if (std::hypot(a, b) < 1e-9) return std::nullopt;
  // Only the rotation is kept; the scale is dropped. Example: knowns (100, 0) and (0, 100) seen at
  // readings 0 and 90 degrees, 100 m each, give a = 1, b = 0, zero 0 and the station at (0, 0).
  const double zero = std::atan2(b, a);
  const double c = std::cos(zero), s = std::sin(zero);
  // The station is the local origin, so its coordinates are the known centroid minus the rotated
  // local centroid.
  return Located{mx - (c * lx - s * ly), my - (s * lx + c * ly), Turn(zero)};
}

// A free station from three known points by directions only: the second
// meeting point of the circle through A and B that sees AB under the
// observed angle and the one through B and C.
std::optional<Located> Resection(const std::vector<std::array<double, 3>>& targets) {
  // The centre of the circle through p and q from whose points the directed
  // angle from p to q is psi.
  const auto centre = [](const std::array<double, 3>& p, const std::array<double, 3>& q,
                         double psi) -> std::optional<std::array<double, 2>> {
    // A sine under 0.02 (an angle within about 1.15 degrees of 0 or 180) gives a circle too large
    // to meet the other one reliably, so the pair is not used.
    const double s = std::sin(psi);
    if (std::fabs(s) < 0.02) return std::nullopt;
    const double dx = q[0] - p[0], dy = q[1] - p[1];
    // The centre lies on the perpendicular bisector of pq, half the chord times cot psi from its
    // midpoint.
    const double half = 0.5 * std::cos(psi) / s;
    return std::array<double, 2>{(p[0] + q[0]) / 2 - dy * half, (p[1] + q[1]) / 2 + dx * half};
  };
  std::optional<Located> best;
  double bestSpread = 0;
  const std::size_t n = targets.size();
  // Every triple is tried with j as the shared middle point B and i < k for the outer ones, so
  // each pair of outer points is taken once per middle point.
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      for (std::size_t k = i + 1; k < n; ++k) {
        if (j == i || j == k) continue;
        const auto& a = targets[i];
        const auto& b = targets[j];
        const auto& c = targets[k];
        const auto o1 = centre(a, b, b[2] - a[2]);
        const auto o2 = centre(b, c, c[2] - b[2]);
        if (!o1 || !o2) continue;
        // Both circles pass through B; their other meeting point is the station.
        const double ex = (*o2)[0] - (*o1)[0], ey = (*o2)[1] - (*o1)[1];
        const double e = std::hypot(ex, ey);
        const double scale =
            std::max(std::hypot(b[0] - a[0], b[1] - a[1]), std::hypot(c[0] - b[0], c[1] - b[1]));
        // Centres almost together mean all points lie on one circle, where the station is
        // undetermined; otherwise the triple whose circles meet at the widest spread relative to
        // its size is kept.
        if (e < 1e-6 * scale || e / scale <= bestSpread) continue;
        // The foot of the perpendicular from B onto the line of centres; B mirrored through it is
        // the second meeting point.
        const double t = ((b[0] - (*o1)[0]) * ex + (b[1] - (*o1)[1]) * ey) / (e * e);
        const double fx = (*o1)[0] + t * ex, fy = (*o1)[1] + t * ey;
        const double px = 2 * fx - b[0], py = 2 * fy - b[1];
        // A meeting point at B itself would put the station on a target, so the triple is dropped.
        if (std::hypot(px - b[0], py - b[1]) < 1e-6 * scale) continue;
        // The orientation is the mean, over all targets, of azimuth from the station minus
        // reading.
        std::vector<double> zeros;
        for (const auto& target : targets) {
          zeros.push_back(AzimuthOf(target[0] - px, target[1] - py) - target[2]);
        }
        bestSpread = e / scale;
        best = Located{px, py, MeanAngle(zeros)};
      }
    }
  }
  return best;
}

// Places the unknown stations one after another from what is placed: a set-up
// on known points (a free station), or a polar sight from an oriented set-up.
void Locate(Points& points, const std::vector<SetUp>& setUps, const std::vector<Reduced>& obs,
            std::vector<std::optional<double>>& zeros) {
  // Every set-up starts unoriented; an orientation found here is also the starting value for its
  // orientation unknown in the plane adjustment.
  zeros.assign(setUps.size(), std::nullopt);
  // The observations of each set-up, and those on each point (both in the
  // set-ups' order).
  std::vector<std::vector<const Reduced*>> bySetUp(setUps.size());
  std::vector<std::vector<const Reduced*>> onPoint(points.all.size());
  for (const Reduced& r : obs) {
    // onPoint holds the observations that sight a point, not those made from it.
    bySetUp[r.o.setUp].push_back(&r);
    onPoint[static_cast<std::size_t>(r.to)].push_back(&r);
  }
  // The set-ups standing on each point; a point can have several.
  std::vector<std::vector<std::size_t>> setUpsAt(points.all.size());
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    const int at = points.Find(setUps[s].station);
    if (at >= 0) setUpsAt[static_cast<std::size_t>(at)].push_back(s);
  }
  // Mean leg lengths for polar placing, from either end's distances.
  Legs distance;
  for (const Reduced& r : obs) {
    if (r.o.kind == Kind::Distance) distance.Add(r);
  }
  // Tries to place point p: first as a free station from any set-up on it, then by a polar sight
  // from elsewhere. It sets only x and y; the caller marks it located.
  const auto place = [&](std::size_t p) -> bool {
    Point& point = points.all[p];
    for (const std::size_t s : setUpsAt[p]) {
      std::vector<std::array<double, 4>> both;
      std::vector<std::array<double, 3>> directions;
      for (const Reduced* r : bySetUp[s]) {
        const Point& target = points.all[static_cast<std::size_t>(r->to)];
        // Only directions to located targets count; a target with a distance as well also goes
        // into the Helmert list, using the first distance of the set-up to that target.
        if (r->o.kind != Kind::Direction || !target.located) continue;
        directions.push_back({target.x, target.y, r->value});
        for (const Reduced* d : bySetUp[s]) {
          if (d->o.kind == Kind::Distance && d->to == r->to) {
            both.push_back({target.x, target.y, r->value, d->value});
            break;
          }
        }
      }
      std::optional<Located> found;
      // Two direction-and-distance targets are enough for the similarity fit, otherwise three
      // directions for a resection; the first set-up on p that succeeds wins and gets its
      // orientation.
      if (both.size() >= 2) {
        found = Helmert(both);
      } else if (directions.size() >= 3) {
        found = Resection(directions);
      }
      if (found) {
        point.x = found->x;
        point.y = found->y;
        zeros[s] = found->zero;
        return true;
      }
    }
    // A polar sight from an oriented set-up on a placed point.
    for (const Reduced* r : onPoint[p]) {
      const auto& zero = zeros[r->o.setUp];
      const Point& from = points.all[static_cast<std::size_t>(r->from)];
      if (r->o.kind != Kind::Direction || !zero || !from.located) continue;
      const auto d = distance.Mean(r->from, r->to);
      if (!d) continue;
      const double az = *zero + r->value;
      point.x = from.x + *d * std::cos(az);
      point.y = from.y + *d * std::sin(az);
      return true;
    }
    return false;
  };
  // Repeats until nothing changes: orient each unoriented set-up on a located station from its
  // located targets, then try to place every unlocated station or tie point.
  const auto grow = [&] {
    for (bool progress = true; progress;) {
      progress = false;
      for (std::size_t s = 0; s < setUps.size(); ++s) {
        if (zeros[s]) continue;
        const int at = points.Find(setUps[s].station);
        if (at < 0 || !points.all[static_cast<std::size_t>(at)].located) continue;
        const Point& station = points.all[static_cast<std::size_t>(at)];
        std::vector<double> z;
        for (const Reduced* r : bySetUp[s]) {
          const Point& target = points.all[static_cast<std::size_t>(r->to)];
          if (r->o.kind != Kind::Direction || !target.located) continue;
          z.push_back(AzimuthOf(target.x - station.x, target.y - station.y) - r->value);
        }
        if (!z.empty()) {
          zeros[s] = MeanAngle(z);
          progress = true;
        }
      }
      for (std::size_t p = 0; p < points.all.size(); ++p) {
        // Points that stand under no set-up and are no tie point are not placed here.
        if (points.all[p].located || (setUpsAt[p].empty() && !points.all[p].tie)) continue;
        if (place(p)) {
          points.all[p].located = true;
          progress = true;
        }
      }
    }
  };
  // A part of the network that no set-up orients on known points (a grid of
  // stations each sighting its neighbours, a traverse whose ends see one known
  // point each): built in a frame of its own from one set-up, by polar sights
  // and by orienting each set-up on what is placed, then put onto the known
  // points it reached (two or more, apart) by the similarity that fits them,
  // or onto one with the orientation a set-up was given. A part that
  // reaches fewer is left unplaced.
  const auto frame = [&](std::size_t seed, std::vector<bool>& reached) {
    // Local coordinates and orientations of this frame only; the global ones are not touched until
    // it is fitted.
    std::vector<std::optional<std::array<double, 2>>> local(points.all.size());
    std::vector<std::optional<double>> localZero(setUps.size());
    const int first = points.Find(setUps[seed].station);
    if (first < 0) return false;
    // The seed's station is the local origin and its orientation is zero.
    local[static_cast<std::size_t>(first)] = {0.0, 0.0};
    localZero[seed] = 0.0;
    for (bool progress = true; progress;) {
      progress = false;
      for (std::size_t s = 0; s < setUps.size(); ++s) {
        const int at = points.Find(setUps[s].station);
        // Set-ups whose station has a local position are marked reached even if the fit fails, so
        // the outer loop does not seed another frame from them.
        if (at < 0 || !local[static_cast<std::size_t>(at)]) continue;
        reached[s] = true;
        const std::array<double, 2> station = *local[static_cast<std::size_t>(at)];
        if (!localZero[s]) {
          std::vector<double> z;
          for (const Reduced* r : bySetUp[s]) {
            const auto& target = local[static_cast<std::size_t>(r->to)];
            if (r->o.kind != Kind::Direction || !target) continue;
            z.push_back(AzimuthOf((*target)[0] - station[0], (*target)[1] - station[1]) - r->value);
          }
          // A set-up with no locally placed target cannot be oriented yet; a later pass may orient
          // it.
          if (z.empty()) continue;
          localZero[s] = MeanAngle(z);
          progress = true;
        }
        for (const Reduced* r : bySetUp[s]) {
          auto& target = local[static_cast<std::size_t>(r->to)];
          // Polar placing uses the mean leg length and fills any unplaced target, known points
          // included; those known points are what the frame is fitted onto.
          if (r->o.kind != Kind::Direction || target) continue;
          const auto d = distance.Mean(r->from, r->to);
          if (!d) continue;
          const double az = *localZero[s] + r->value;
          target = {station[0] + *d * std::cos(az), station[1] + *d * std::sin(az)};
          progress = true;
        }
      }
    }
    // Each point that is both located and in the frame becomes a target seen from the local
    // origin, with its local polar angle as the reading, so Helmert returns where the origin lands
    // and the frame's rotation.
    std::vector<std::array<double, 4>> fit;  // known x, y; local polar angle, distance
    for (std::size_t p = 0; p < points.all.size(); ++p) {
      if (!points.all[p].located || !local[p]) continue;
      const auto [u, v] = *local[p];
      fit.push_back({points.all[p].x, points.all[p].y, std::atan2(v, u), std::hypot(u, v)});
    }
    const auto fitted = [&]() -> std::optional<Located> {
      if (fit.size() >= 2) return Helmert(fit);
      // One known point fixes the frame with a set-up's given orientation.
      for (std::size_t s = 0; s < setUps.size() && fit.size() == 1; ++s) {
        if (!setUps[s].zero || !localZero[s]) continue;
        const double turn = Turn(Radians(*setUps[s].zero) - *localZero[s]);
        const double u = fit[0][3] * std::cos(fit[0][2]), v = fit[0][3] * std::sin(fit[0][2]);
        // The local origin is placed so that the one point's rotated local coordinates land on its
        // known coordinates.
        return Located{fit[0][0] - (std::cos(turn) * u - std::sin(turn) * v),
                       fit[0][1] - (std::sin(turn) * u + std::cos(turn) * v), turn};
      }
      return std::nullopt;
    };
    const std::optional<Located> onto = fitted();
    if (!onto) return false;
    const double c = std::cos(onto->zero), sn = std::sin(onto->zero);
    bool placed = false;
    for (std::size_t p = 0; p < points.all.size(); ++p) {
      Point& point = points.all[p];
      // Only stations and tie points not yet located take their place from the frame; points
      // already located keep theirs.
      if (point.located || !local[p] || (setUpsAt[p].empty() && !point.tie)) continue;
      const auto [u, v] = *local[p];
      point.x = onto->x + c * u - sn * v;
      point.y = onto->y + sn * u + c * v;
      point.located = placed = true;
    }
    for (std::size_t s = 0; s < setUps.size(); ++s) {
      // Set-ups still unoriented get their local orientation plus the frame's rotation.
      if (!zeros[s] && localZero[s]) zeros[s] = Turn(*localZero[s] + onto->zero);
    }
    return placed;
  };
  // Everything reachable from the known points is placed first; frames are seeded only from
  // set-ups that stay unoriented.
  grow();
  std::vector<bool> reached(setUps.size(), false);
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    if (zeros[s] || reached[s]) continue;
    // A fitted frame can orient further set-ups, so growing is run again.
    if (frame(s, reached)) grow();
  }
  // A tie point that the set-ups place in different spots is no tie.
  for (std::size_t p = 0; p < points.all.size(); ++p) {
    Point& tie = points.all[p];
    if (!tie.tie || !tie.located) continue;
    // Each oriented set-up with a direction and a distance to the tie point places it by polar
    // sight; the last distance from that set-up is used.
    for (const Reduced* direction : onPoint[p]) {
      const std::size_t s = direction->o.setUp;
      if (direction->o.kind != Kind::Direction || !zeros[s]) continue;
      const Reduced* length = nullptr;
      for (const Reduced* r : onPoint[p]) {
        if (r->o.setUp == s && r->o.kind == Kind::Distance) length = r;
      }
      if (length == nullptr) continue;
      const Point& from = points.all[static_cast<std::size_t>(direction->from)];
      const double az = *zeros[s] + direction->value;
      const double x = from.x + length->value * std::cos(az);
      const double y = from.y + length->value * std::sin(az);
      // A tie point placed more than 0.3 m from where another set-up puts it is unlocated; its
      // observations are then dropped, and it is not reported as unsolved.
      if (std::hypot(x - tie.x, y - tie.y) > kTieTolerance) {
        tie.located = false;
        break;
      }
    }
  }
}

// ---- Least squares --------------------------------------------------------

// A linearised observation: up to five unknowns with their coefficients, its
// weight and its residual at the solution (computed minus observed).
struct Row {
  // Five columns cover the largest row: a direction touches x and y of both ends and one
  // orientation.
  std::array<int, 5> column{};
  std::array<double, 5> a{};
  int count = 0;
  // Weight 1 / sigma squared, with sigma in radians or metres.
  double p = 1;
  double v = 0;
  double l = 0;  // observed minus computed at the current values
  // A negative column (a known point or a given orientation) adds nothing, so fixed quantities
  // drop out of the row.
  void Add(int c, double coefficient) {
    if (c < 0) return;
    column[static_cast<std::size_t>(count)] = c;
    a[static_cast<std::size_t>(count)] = coefficient;
    ++count;
  }
  double Dot(const Eigen::VectorXd& x) const {
    double sum = 0;
    for (int k = 0; k < count; ++k)
      sum += a[static_cast<std::size_t>(k)] * x(column[static_cast<std::size_t>(k)]);
    return sum;
  }
};

using Solver = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>;

// N = A^T P A from each row's outer product; setFromTriplets sums duplicate entries, so rows
// sharing unknowns add up.
Eigen::SparseMatrix<double> Normals(const std::vector<Row>& rows, int unknowns) {
  std::vector<Eigen::Triplet<double>> t;
  // At most 5 times 5 entries per row.
  t.reserve(rows.size() * 25);
  for (const Row& r : rows) {
    for (int i = 0; i < r.count; ++i) {
      for (int j = 0; j < r.count; ++j) {
        const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
        t.emplace_back(r.column[ui], r.column[uj], r.p * r.a[ui] * r.a[uj]);
      }
    }
  }
  Eigen::SparseMatrix<double> n(unknowns, unknowns);
  n.setFromTriplets(t.begin(), t.end());
  return n;
}

// The corrections to the unknowns, or none when the normals are singular.
std::optional<Eigen::VectorXd> Corrections(const std::vector<Row>& rows, int unknowns) {
  // The right-hand side A^T P l, with l observed minus computed.
  Eigen::VectorXd b = Eigen::VectorXd::Zero(unknowns);
  for (const Row& r : rows) {
    for (int i = 0; i < r.count; ++i) {
      b(r.column[static_cast<std::size_t>(i)]) += r.p * r.a[static_cast<std::size_t>(i)] * r.l;
    }
  }
  Solver solver(Normals(rows, unknowns));
  if (solver.info() != Eigen::Success) return std::nullopt;
  // A pivot near nothing beside the largest: an unknown the rows do not fix.
  const Eigen::VectorXd d = solver.vectorD();
  // Among the LDL^T pivots, one under 1e-12 of the largest means an unknown the observations do
  // not fix (e.g. a station with a direction only), reported as singular instead of solved.
  if (d.size() > 0 && (d.minCoeff() <= 1e-12 * d.maxCoeff())) return std::nullopt;
  Eigen::VectorXd x = solver.solve(b);
  if (solver.info() != Eigen::Success || !x.allFinite()) return std::nullopt;
  return x;
}

// The cofactors Q = N^-1 as a dense matrix, solved against the identity; callers check the result
// with allFinite.
Eigen::MatrixXd Cofactors(const std::vector<Row>& rows, int unknowns) {
  Solver solver(Normals(rows, unknowns));
  return solver.solve(Eigen::MatrixXd::Identity(unknowns, unknowns));
}

// a Q a^T: the cofactor of the adjusted observation of row r.
double Quadratic(const Row& r, const Eigen::MatrixXd& q) {
  double sum = 0;
  for (int i = 0; i < r.count; ++i) {
    for (int j = 0; j < r.count; ++j) {
      sum += r.a[static_cast<std::size_t>(i)] * r.a[static_cast<std::size_t>(j)] *
             q(r.column[static_cast<std::size_t>(i)], r.column[static_cast<std::size_t>(j)]);
    }
  }
  return sum;
}

// What the residuals say: each observation's share of the redundancy and its
// standardised residual; the sum of the weighted squares.
struct Tested {
  std::vector<double> redundancy;
  std::vector<std::optional<double>> w;
  std::vector<double> qvv;
  double vpv = 0;
};

Tested Test(const std::vector<Row>& rows, const Eigen::MatrixXd& q) {
  Tested t;
  for (const Row& r : rows) {
    // qvv = 1/p - a Q a^T, held at zero when rounding takes it below.
    const double qvv = std::max(0.0, 1 / r.p - Quadratic(r, q));
    const double share = std::clamp(r.p * qvv, 0.0, 1.0);
    t.qvv.push_back(qvv);
    t.redundancy.push_back(share);
    // An observation with a share under 0.01 (e.g. the only sight fixing a point) gets no
    // standardised residual.
    t.w.push_back(share >= kControlled ? std::optional<double>(r.v / std::sqrt(qvv))
                                       : std::nullopt);
    t.vpv += r.p * r.v * r.v;
  }
  return t;
}

// Rows whose standardised residual exceeds the limit, largest first; stable_sort keeps row order
// among equals.
std::vector<std::size_t> Flagged(const Tested& t, double limit) {
  std::vector<std::size_t> flagged;
  for (std::size_t i = 0; i < t.w.size(); ++i) {
    if (t.w[i] && std::fabs(*t.w[i]) > limit) flagged.push_back(i);
  }
  std::stable_sort(flagged.begin(), flagged.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(*t.w[a]) > std::fabs(*t.w[b]);
  });
  return flagged;
}

// The flagged observations whose leaving out leaves every other standardised
// residual within the limit (to first order: the residuals and their
// cofactors without observation i follow from those with it).
std::vector<std::size_t> Explainers(const std::vector<Row>& rows, const Eigen::MatrixXd& q,
                                    const Tested& t, const std::vector<std::size_t>& flagged,
                                    double limit) {
  std::vector<std::size_t> found;
  // At most kCandidates, largest residuals first, as Flagged ordered them.
  for (std::size_t c = 0; c < flagged.size() && c < kCandidates; ++c) {
    const std::size_t i = flagged[c];
    const Row& ri = rows[i];
    // g = Q a_i^T, from which the cofactor between residual j and residual i follows as -a_j g.
    Eigen::VectorXd g = Eigen::VectorXd::Zero(q.rows());
    for (int k = 0; k < ri.count; ++k) {
      g += ri.a[static_cast<std::size_t>(k)] * q.col(ri.column[static_cast<std::size_t>(k)]);
    }
    const double qii = t.qvv[i];
    if (qii <= 0) continue;
    bool agree = true;
    for (std::size_t j = 0; j < rows.size() && agree; ++j) {
      if (j == i) continue;
      const double qji = -rows[j].Dot(g);
      // Leaving out row i updates residual j to vj - qji/qii vi and its cofactor to qjj - qji
      // squared / qii.
      const double qjj = t.qvv[j] - qji * qji / qii;
      // A residual that would lose its control once row i is gone is not tested.
      if (rows[j].p * qjj < kControlled) continue;
      const double vj = rows[j].v - qji / qii * ri.v;
      agree = std::fabs(vj / std::sqrt(qjj)) <= limit;
    }
    // Row i explains the flags when no tested residual stays over the limit without it; the
    // returned indices are rows.
    if (agree) found.push_back(i);
  }
  return found;
}

// ---- One part -------------------------------------------------------------

struct PartInput {
  // stations index Points::all, setUps index Network::setUps; plane holds directions and
  // distances, heights the height differences.
  std::vector<int> stations;        // unknown points
  std::vector<std::size_t> setUps;  // into the network's
  std::vector<Reduced> plane, heights;
};

// why defaults to Singular; xy follows the part's station order and zero the order of ZeroSetUps,
// and rows, q and tested are those at the final values.
struct PlaneSolution {
  bool ok = false;
  Trouble why = Trouble::Singular;
  int iterations = 0;
  std::vector<std::array<double, 2>> xy;  // of the stations
  std::vector<double> zero;               // of the set-ups with directions
  std::vector<Row> rows;
  Eigen::MatrixXd q;
  Tested tested;
};

class PlaneProblem {
 public:
  // Columns: x and y of station k at 2k and 2k + 1, then one orientation per set-up with
  // directions and no given zero, in part order. Example: three stations and two such set-ups, one
  // with a given zero, give seven unknowns. The part input and Points are held by reference and
  // must outlive the problem.
  PlaneProblem(const PartInput& in, const Points& points, const std::vector<SetUp>& setUps,
               const std::vector<std::optional<double>>& zeros)
      : in_(in), points_(points) {
    for (std::size_t k = 0; k < in.stations.size(); ++k) {
      column_[in.stations[k]] = static_cast<int>(2 * k);
    }
    std::set<std::size_t> withDirections;
    for (const Reduced& r : in.plane) {
      if (r.o.kind == Kind::Direction) withDirections.insert(r.o.setUp);
    }
    int next = static_cast<int>(2 * in.stations.size());
    for (const std::size_t s : in.setUps) {
      if (!withDirections.contains(s)) continue;
      if (const auto& given = setUps[s].zero) {
        fixedZero_[s] = Radians(*given);
        continue;
      }
      zeroColumn_[s] = next++;
      zeroStart_.push_back(zeros[s].value_or(0));
      zeroSetUps_.push_back(s);
    }
    unknowns_ = next;
  }

  int Unknowns() const { return unknowns_; }
  const std::vector<std::size_t>& ZeroSetUps() const { return zeroSetUps_; }

  // Gauss-Newton: each pass relinearises the rows at the current values, solves for corrections
  // and applies them, starting from Locate's coordinates and orientations (0 where none was
  // found).
  PlaneSolution Solve(const std::vector<bool>& leftOut, int maxIterations) const {
    PlaneSolution s;
    for (const int p : in_.stations) {
      s.xy.push_back(
          {points_.all[static_cast<std::size_t>(p)].x, points_.all[static_cast<std::size_t>(p)].y});
    }
    s.zero = zeroStart_;
    for (s.iterations = 1; s.iterations <= maxIterations; ++s.iterations) {
      const std::vector<Row> rows = Rows(s, leftOut);
      const auto dx = Corrections(rows, unknowns_);
      if (!dx) {
        s.why = Trouble::Singular;
        return s;
      }
      double largest = 0;
      for (std::size_t k = 0; k < s.xy.size(); ++k) {
        s.xy[k][0] += (*dx)(static_cast<int>(2 * k));
        s.xy[k][1] += (*dx)(static_cast<int>(2 * k + 1));
        largest = std::max({largest, std::fabs((*dx)(static_cast<int>(2 * k))),
                            std::fabs((*dx)(static_cast<int>(2 * k + 1)))});
      }
      for (std::size_t k = 0; k < s.zero.size(); ++k) {
        const double d = (*dx)(static_cast<int>(2 * s.xy.size() + k));
        s.zero[k] = Turn(s.zero[k] + d);
        // An orientation correction in radians times 1000 is its shift in metres at 1 km, so one
        // threshold serves both.
        largest = std::max(largest, std::fabs(d) * 1000);
      }
      // Converged when no correction reaches 1e-7; the rows are rebuilt at the final values so the
      // residuals and tests belong to the solution, not the last-but-one step.
      if (largest < 1e-7) {
        s.rows = Rows(s, leftOut);
        s.q = Cofactors(s.rows, unknowns_);
        s.tested = Test(s.rows, s.q);
        s.ok = s.q.allFinite();
        return s;
      }
    }
    // Running out of iterations leaves ok false.
    s.why = Trouble::NoConvergence;
    return s;
  }

  // Computed minus observed of an observation at the solution.
  double Residual(const PlaneSolution& s, const Reduced& r) const {
    const auto [xf, yf] = Where(s, r.from);
    const auto [xt, yt] = Where(s, r.to);
    return ResidualOf(s, r, xt - xf, yt - yf);
  }

  int ZeroColumn(std::size_t setUp) const {
    const auto it = zeroColumn_.find(setUp);
    return it == zeroColumn_.end() ? -1 : it->second;
  }

 private:
  // Stations of the part take their current solution; any other point keeps its Locate
  // coordinates.
  std::array<double, 2> Where(const PlaneSolution& s, int point) const {
    const auto it = column_.find(point);
    if (it != column_.end()) return s.xy[static_cast<std::size_t>(it->second / 2)];
    const Point& p = points_.all[static_cast<std::size_t>(point)];
    return {p.x, p.y};
  }
  // The same from the coordinate differences of its ends.
  double ResidualOf(const PlaneSolution& s, const Reduced& r, double dx, double dy) const {
    // Distances: computed minus observed in metres.
    if (r.o.kind == Kind::Distance) return std::hypot(dx, dy) - r.value;
    const auto fixed = fixedZero_.find(r.o.setUp);
    // A free orientation sits at its column minus the station columns in s.zero, since both follow
    // the same set-up order.
    const double zero = fixed != fixedZero_.end()
                            ? fixed->second
                            : s.zero[static_cast<std::size_t>(zeroColumn_.at(r.o.setUp) -
                                                              2 * static_cast<int>(s.xy.size()))];
    // Directions: azimuth minus orientation minus reading, wrapped into (-pi, pi].
    return Wrap(AzimuthOf(dx, dy) - zero - r.value);
  }
  int Column(int point) const {
    const auto it = column_.find(point);
    return it == column_.end() ? -1 : it->second;
  }

  // Rows for the observations not left out, in plane order, linearised at the current values of s.
  std::vector<Row> Rows(const PlaneSolution& s, const std::vector<bool>& leftOut) const {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < in_.plane.size(); ++i) {
      if (leftOut[i]) continue;
      const Reduced& r = in_.plane[i];
      const auto [xf, yf] = Where(s, r.from);
      const auto [xt, yt] = Where(s, r.to);
      const double dx = xt - xf, dy = yt - yf;
      const double d2 = dx * dx + dy * dy, d = std::sqrt(d2);
      Row row;
      row.p = 1 / (r.sigma * r.sigma);
      const int cf = Column(r.from), ct = Column(r.to);
      if (r.o.kind == Kind::Distance) {
        // Partial derivatives of the distance: the unit vector from from to to, with its sign
        // flipped at the from end.
        row.Add(cf, -dx / d);
        // The y column is taken as cf + 1 only when cf is a real column; otherwise -1 + 1 would
        // hit column 0.
        if (cf >= 0) row.Add(cf + 1, -dy / d);
        row.Add(ct, dx / d);
        if (ct >= 0) row.Add(ct + 1, dy / d);
      } else {
        // Partial derivatives of the azimuth atan2(dy, dx): plus or minus dy / d squared for x and
        // dx / d squared for y, and -1 for the orientation.
        row.Add(cf, dy / d2);
        if (cf >= 0) row.Add(cf + 1, -dx / d2);
        row.Add(ct, -dy / d2);
        if (ct >= 0) row.Add(ct + 1, dx / d2);
        row.Add(ZeroColumn(r.o.setUp), -1);
      }
      row.v = ResidualOf(s, r, dx, dy);
      // l is observed minus computed, the sign Corrections solves for.
      row.l = -row.v;
      rows.push_back(row);
    }
    return rows;
  }

  const PartInput& in_;
  const Points& points_;
  std::map<int, int> column_;
  std::map<std::size_t, int> zeroColumn_;
  std::map<std::size_t, double> fixedZero_;  // radians
  std::vector<double> zeroStart_;
  std::vector<std::size_t> zeroSetUps_;
  int unknowns_ = 0;
};

// The residuals and tests of a solution, into the part's observations (those
// left out keep their residual, untested).
void Record(const PlaneSolution& s, const PlaneProblem& problem, const PartInput& in,
            const std::vector<bool>& leftOut, std::vector<Observation>& out) {
  // The tested vectors hold kept rows only, so their index advances just for observations not left
  // out.
  std::size_t row = 0;
  for (std::size_t i = 0; i < in.plane.size(); ++i) {
    Observation o = in.plane[i].o;
    const double v = problem.Residual(s, in.plane[i]);
    // Direction residuals are reported in seconds.
    o.residual = o.kind == Kind::Direction ? v * kSecondsPerRadian : v;
    o.leftOut = leftOut[i];
    if (!leftOut[i]) {
      o.redundancy = s.tested.redundancy[row];
      o.standardised = s.tested.w[row];
      ++row;
    }
    out.push_back(std::move(o));
  }
}

// Maps the rows of a solution back to the observations they stand for.
std::vector<std::size_t> RowObservations(const std::vector<bool>& leftOut) {
  // leftOut {false, true, false} gives {0, 2}.
  std::vector<std::size_t> map;
  for (std::size_t i = 0; i < leftOut.size(); ++i) {
    if (!leftOut[i]) map.push_back(i);
  }
  return map;
}

// The heights: linear, the stations' heights from the known ones.
struct HeightSolution {
  // Only the part's stations reached from a known height get a column, in point index order.
  std::map<int, int> column;  // point -> unknown
  std::vector<double> h;
  std::vector<Row> rows;
  std::vector<std::size_t> used;  // observations the rows stand for
  Eigen::MatrixXd q;
  Tested tested;
  bool ok = false;
};

HeightSolution SolveHeights(const PartInput& in, const Points& points,
                            const std::vector<bool>& leftOut) {
  HeightSolution s;
  std::map<int, double> height;
  // Known points give their given height, which may be absent; stations give the height propagated
  // so far.
  const auto knownHeight = [&](int p) -> std::optional<double> {
    const Point& point = points.all[static_cast<std::size_t>(p)];
    if (point.known) return point.h;
    const auto it = height.find(p);
    if (it == height.end()) return std::nullopt;
    return it->second;
  };
  std::set<int> unknown(in.stations.begin(), in.stations.end());
  // Approximate heights spread along unused height differences from any point with a height until
  // none is added; the first difference to reach a station sets it.
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < in.heights.size(); ++i) {
      if (leftOut[i]) continue;
      const Reduced& r = in.heights[i];
      const auto hf = knownHeight(r.from), ht = knownHeight(r.to);
      if (hf && !ht && unknown.contains(r.to)) {
        height[r.to] = *hf + r.value;
        progress = true;
      } else if (ht && !hf && unknown.contains(r.from)) {
        height[r.from] = *ht - r.value;
        progress = true;
      }
    }
  }
  for (const auto& [p, h] : height) {
    s.column[p] = static_cast<int>(s.h.size());
    s.h.push_back(h);
  }
  // No station reached from a known height: nothing to solve and ok stays false.
  if (s.h.empty()) return s;
  const auto value = [&](int p) {
    const auto it = s.column.find(p);
    return it != s.column.end() ? s.h[static_cast<std::size_t>(it->second)]
                                : *points.all[static_cast<std::size_t>(p)].h;
  };
  const auto column = [&](int p) {
    const auto it = s.column.find(p);
    return it == s.column.end() ? -1 : it->second;
  };
  // The model is linear, so one solve in the first pass is final; the second pass rebuilds the
  // rows at the corrected heights for residuals and tests.
  for (int pass = 0; pass < 2; ++pass) {
    s.rows.clear();
    s.used.clear();
    for (std::size_t i = 0; i < in.heights.size(); ++i) {
      const Reduced& r = in.heights[i];
      const int cf = column(r.from), ct = column(r.to);
      // A row needs an unknown at one end at least and a height at both; left-out rows are
      // skipped.
      if (leftOut[i] || (cf < 0 && ct < 0) || !knownHeight(r.from) || !knownHeight(r.to)) continue;
      Row row;
      row.p = 1 / (r.sigma * r.sigma);
      row.Add(cf, -1);
      row.Add(ct, 1);
      // Computed minus observed, in metres.
      row.v = value(r.to) - value(r.from) - r.value;
      row.l = -row.v;
      s.rows.push_back(row);
      s.used.push_back(i);
    }
    if (pass == 1) break;
    const auto dx = Corrections(s.rows, static_cast<int>(s.h.size()));
    // Singular normals return with ok false.
    if (!dx) return s;
    for (std::size_t k = 0; k < s.h.size(); ++k) s.h[k] += (*dx)(static_cast<int>(k));
  }
  s.q = Cofactors(s.rows, static_cast<int>(s.h.size()));
  s.tested = Test(s.rows, s.q);
  s.ok = s.q.allFinite();
  return s;
}

// ---- Traverses ------------------------------------------------------------

void FindTraverses(Part& part, const PartInput& in, const Points& points,
                   const std::vector<SetUp>& setUps, const Limits& limits) {
  const std::set<int> unknown(in.stations.begin(), in.stations.end());
  // Directions of each set-up by target; the distance each set-up measured
  // to a target; the mean distance of each leg.
  std::map<std::size_t, std::map<int, double>> directions;
  std::map<std::pair<std::size_t, int>, double> measured;
  Legs legs;
  for (const Reduced& r : in.plane) {
    if (r.o.kind == Kind::Direction) {
      // A set-up with several observations to one target keeps the last, here and for distances.
      directions[r.o.setUp][r.to] = r.value;
    } else {
      measured[{r.o.setUp, r.to}] = r.value;
      legs.Add(r);
    }
  }
  // A leg as the traverse ran it: the distance measured forward by the
  // set-up that turned the angle, else the mean of the leg's distances.
  const auto forward = [&](std::size_t s, int a, int b) -> std::optional<double> {
    const auto it = measured.find({s, b});
    if (it != measured.end()) return it->second;
    return legs.Mean(a, b);
  };
  // The set-ups with directions on each point, in their order.
  std::map<int, std::vector<std::size_t>> setUpsOn;
  // Set-ups are gathered in index order because the directions map is ordered by set-up.
  for (const auto& [s, dirs] : directions) setUpsOn[points.Find(setUps[s].station)].push_back(s);
  const auto& all = points.all;
  const auto known = [&](int p) { return all[static_cast<std::size_t>(p)].known; };
  std::set<std::vector<int>> seen;
  // A traverse starts at a set-up on a known point that sights another known point as reference
  // and an unknown station as its first leg.
  for (const auto& [s0, dirs0] : directions) {
    const int start = points.Find(setUps[s0].station);
    if (start < 0 || !known(start)) continue;
    for (const auto& [reference, r0] : dirs0) {
      if (!known(reference)) continue;
      for (const auto& [first, r1] : dirs0) {
        if (!unknown.contains(first)) continue;
        Traverse t;
        std::vector<int> path{start, first};
        const Point& a = all[static_cast<std::size_t>(start)];
        const Point& ref = all[static_cast<std::size_t>(reference)];
        // The starting azimuth is the reference azimuth turned by the angle from reference to
        // first station.
        double az = AzimuthOf(ref.x - a.x, ref.y - a.y) + r1 - r0;
        double x = a.x, y = a.y;
        t.unadjusted.push_back({x, y});
        int angles = 1;
        bool chain = true;
        std::size_t turnedAt = s0;
        while (chain) {
          const int from = path[path.size() - 2], here = path.back();
          // A leg with no distance ends the walk and the chain is dropped.
          const auto d = forward(turnedAt, from, here);
          if (!d) {
            chain = false;
            break;
          }
          x += *d * std::cos(az);
          y += *d * std::sin(az);
          t.length += *d;
          t.unadjusted.push_back({x, y});
          // Arriving at a point that is not an unknown station ends the walk there.
          if (!unknown.contains(here)) break;
          // The next point: the one new station it sights besides the last,
          // else the start (a loop) or a known point with a leg to it.
          std::optional<std::size_t> at;
          int next = -1;
          bool branches = false;
          for (const std::size_t s : setUpsOn[here]) {
            const auto& dirs = directions[s];
            // Only set-ups on this point that sight the backsight are used, and the first one to
            // give a next point wins.
            if (!dirs.contains(from) || next >= 0) continue;
            std::vector<int> fresh, closing;
            for (const auto& [target, r] : dirs) {
              const bool onPath = std::find(path.begin(), path.end(), target) != path.end();
              if (unknown.contains(target) && !onPath) {
                fresh.push_back(target);
              } else if (target != from && (!onPath || target == start) && known(target) &&
                         legs.Mean(here, target)) {
                closing.push_back(target);
              }
            }
            // More than one new station ahead makes a branch, which this search does not follow.
            branches = fresh.size() > 1;
            if (fresh.size() == 1) {
              next = fresh.front();
            } else if (fresh.empty() && !closing.empty()) {
              const auto loop = std::find(closing.begin(), closing.end(), start);
              // A closing known point with a leg is used when no new station is ahead, the start
              // itself first, which makes a loop.
              next = loop != closing.end() ? start : closing.front();
            }
            if (next >= 0) at = s;
          }
          if (branches || next < 0 || !at) {
            chain = false;
            break;
          }
          const auto& dirs = directions[*at];
          turnedAt = *at;
          // Back azimuth plus the angle turned from backsight to foresight: 90 degrees forward,
          // backsight read 0 and foresight 100 gives 90 + 180 + 100 = 370, turned to 10.
          az = Turn(az + kPi + dirs.at(next) - dirs.at(from));
          ++angles;
          path.push_back(next);
        }
        // Only chains that ended on a known point count.
        if (!chain || unknown.contains(path.back())) continue;
        // Interior stations sorted form the key, so one traverse found from either end or another
        // reference is kept once.
        std::vector<int> key(path.begin() + 1, path.end() - 1);
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second) continue;
        const int end = path.back(), last = path[path.size() - 2];
        const Point& e = all[static_cast<std::size_t>(end)];
        // Linear misclosure: carried end minus given end.
        t.fx = t.unadjusted.back()[0] - e.x;
        t.fy = t.unadjusted.back()[1] - e.y;
        t.linear = std::hypot(t.fx, t.fy);
        // The closing azimuth from a set-up on the end point that sights the
        // last station and a known point.
        for (const std::size_t s : setUpsOn[end]) {
          const auto& dirs = directions[s];
          if (!dirs.contains(last)) continue;
          for (const auto& [target, r] : dirs) {
            // Only the first known target from a set-up on the end that sights the last station
            // gives the angular closure.
            if (target == last || !known(target) || t.angularSeconds) continue;
            const Point& rn = all[static_cast<std::size_t>(target)];
            // The carried azimuth to that target is compared with the one from the given
            // coordinates, wrapped and in seconds.
            const double computed = az + kPi + r - dirs.at(last);
            const double given = AzimuthOf(rn.x - e.x, rn.y - e.y);
            t.angularSeconds = Wrap(computed - given) * kSecondsPerRadian;
            ++angles;
          }
        }
        t.angles = angles;
        // The limit grows with the root of the number of angles: 10 seconds per root angle with 4
        // angles gives 20 seconds.
        t.angularLimitSeconds = limits.angularSecondsPerRootAngle * std::sqrt(angles);
        for (const int p : path) t.points.push_back(all[static_cast<std::size_t>(p)].name);
        const auto relative = t.Relative();
        // Over limit when the angular closure passes its limit, or when Relative() is below
        // limits.relativeMisclosure.
        t.overLimit = (t.angularSeconds && std::fabs(*t.angularSeconds) > t.angularLimitSeconds) ||
                      (relative && *relative < limits.relativeMisclosure);
        part.traverses.push_back(std::move(t));
      }
    }
  }
}

// The semi-axes are m times the roots of the 2 by 2 cofactor matrix's eigenvalues, mean plus or
// minus root. Example: qxx 4, qyy 1, qxy 0 give 2m and m with bearing 0.
Ellipse EllipseOf(double qxx, double qyy, double qxy, double m) {
  const double mean = (qxx + qyy) / 2;
  const double root = std::hypot((qxx - qyy) / 2, qxy);
  Ellipse e;
  e.major = m * std::sqrt(std::max(0.0, mean + root));
  e.minor = m * std::sqrt(std::max(0.0, mean - root));
  // Half the angle of (2 qxy, qxx - qyy) from north gives the major axis; an axis has no sense, so
  // the bearing is kept in [0, 180).
  e.bearing = Degrees(Turn(0.5 * std::atan2(2 * qxy, qxx - qyy)));
  if (e.bearing >= 180) e.bearing -= 180;
  return e;
}

// Adjusts one part: the plane, a blunder left out when one explains the
// flagged residuals, the heights, the traverses.
std::optional<Part> AdjustPart(const PartInput& in, Points& points,
                               const std::vector<std::optional<double>>& zeros,
                               const Network& network, const Options& options,
                               std::vector<Unsolved>& unsolved) {
  const PlaneProblem problem(in, points, network.setUps, zeros);
  std::vector<bool> leftOut(in.plane.size(), false);
  PlaneSolution s = problem.Solve(leftOut, options.maxIterations);
  // A part whose plane cannot be solved reports each of its stations as unsolved, with the reason,
  // and is dropped.
  if (!s.ok) {
    for (const int p : in.stations) {
      unsolved.push_back({points.all[static_cast<std::size_t>(p)].name,
                          points.all[static_cast<std::size_t>(p)].line, s.why});
    }
    return std::nullopt;
  }
  Part part;
  part.setUps = in.setUps;
  part.iterations = s.iterations;
  part.unknowns = static_cast<std::size_t>(problem.Unknowns());
  const double limit = options.limits.standardisedResidual;
  // Flags are reported as indices into the part's observations, in which the plane observations
  // come first in plane order.
  const auto firstFlagged = Flagged(s.tested, limit);
  const auto rowsOf = RowObservations(leftOut);
  for (const std::size_t k : firstFlagged) part.flagged.push_back(rowsOf[k]);
  // Observations minus unknowns, held at zero.
  const auto redundancyOf = [&](const PlaneSolution& sol) {
    return sol.rows.size() > part.unknowns ? sol.rows.size() - part.unknowns : 0;
  };
  if (!firstFlagged.empty()) {
    std::vector<std::size_t> explain;
    // Explainers are looked for only with a redundancy of two or more.
    if (redundancyOf(s) >= 2) explain = Explainers(s.rows, s.q, s.tested, firstFlagged, limit);
    for (std::size_t& k : explain) k = rowsOf[k];
    part.unresolved = true;
    // Only a single explainer is left out and solved again; the second solution is taken only if
    // it solves and flags nothing, otherwise the first stands and the part stays unresolved.
    if (explain.size() == 1) {
      std::vector<bool> without = leftOut;
      without[explain.front()] = true;
      PlaneSolution again = problem.Solve(without, options.maxIterations);
      if (again.ok && Flagged(again.tested, limit).empty()) {
        s = std::move(again);
        leftOut = std::move(without);
        part.unresolved = false;
        part.iterations = s.iterations;
      }
    }
    // Every explainer is reported, whether or not one was left out.
    part.blunder = explain;
  }
  part.redundancy = redundancyOf(s);
  // The a-posteriori sigma0 is the root of vpv over the redundancy, zero with no redundancy.
  part.sigma0 = part.redundancy > 0 ? std::sqrt(s.tested.vpv / part.redundancy) : 0;
  // Standard deviations from the a-priori precision, or from the
  // a-posteriori one when the residuals say it is worse.
  const double m = std::max(1.0, part.sigma0);
  Record(s, problem, in, leftOut, part.observations);
  for (std::size_t k = 0; k < in.stations.size(); ++k) {
    const Point& p = points.all[static_cast<std::size_t>(in.stations[k])];
    Station st;
    st.name = p.name;
    st.tie = p.tie;
    st.approxX = p.x;
    st.approxY = p.y;
    st.x = s.xy[k][0];
    st.y = s.xy[k][1];
    const int c = static_cast<int>(2 * k);
    st.sx = m * std::sqrt(s.q(c, c));
    st.sy = m * std::sqrt(s.q(c + 1, c + 1));
    st.ellipse = EllipseOf(s.q(c, c), s.q(c + 1, c + 1), s.q(c, c + 1), m);
    part.stations.push_back(std::move(st));
  }
  for (std::size_t k = 0; k < problem.ZeroSetUps().size(); ++k) {
    const std::size_t setUp = problem.ZeroSetUps()[k];
    const int c = problem.ZeroColumn(setUp);
    // The orientation is reported in degrees and its standard deviation in seconds.
    part.orientations.push_back({setUp, network.setUps[setUp].station, Degrees(s.zero[k]),
                                 m * std::sqrt(s.q(c, c)) * kSecondsPerRadian});
  }

  // Heights, once the plane is settled.
  if (options.heights && !in.heights.empty()) {
    std::vector<bool> heightOut(in.heights.size(), false);
    HeightSolution hs = SolveHeights(in, points, heightOut);
    if (hs.ok) {
      const auto flaggedHeights = Flagged(hs.tested, limit);
      if (!flaggedHeights.empty()) {
        // Height observations follow the plane ones in part.observations, so their indices are
        // shifted by the count so far.
        const std::size_t offset = part.observations.size();
        for (const std::size_t k : flaggedHeights) part.flagged.push_back(offset + hs.used[k]);
        const std::size_t unknowns = hs.h.size();
        // As for the plane, explainers need a redundancy of two or more.
        auto explain = hs.rows.size() >= unknowns + 2
                           ? Explainers(hs.rows, hs.q, hs.tested, flaggedHeights, limit)
                           : std::vector<std::size_t>();
        for (std::size_t& k : explain) k = hs.used[k];
        bool resolved = false;
        if (explain.size() == 1) {
          heightOut[explain.front()] = true;
          HeightSolution again = SolveHeights(in, points, heightOut);
          if (again.ok && Flagged(again.tested, limit).empty()) {
            hs = std::move(again);
            resolved = true;
          } else {
            // If leaving it out does not clear the flags, it is put back and the first height
            // solution stands.
            heightOut[explain.front()] = false;
          }
        }
        part.heightsDoubtful = !resolved;
        // Explainers are reported as blunders even when the heights stay doubtful.
        for (const std::size_t k : explain) part.blunder.push_back(offset + k);
      }
      part.heightUnknowns = hs.h.size();
      part.heightRedundancy = hs.rows.size() > hs.h.size() ? hs.rows.size() - hs.h.size() : 0;
      part.sigma0Heights =
          part.heightRedundancy > 0 ? std::sqrt(hs.tested.vpv / part.heightRedundancy) : 0;
      const double mh = std::max(1.0, part.sigma0Heights);
      std::map<std::size_t, std::size_t> rowOf;
      for (std::size_t k = 0; k < hs.used.size(); ++k) rowOf[hs.used[k]] = k;
      // Every height observation is recorded; one without a row keeps no residual or test.
      for (std::size_t i = 0; i < in.heights.size(); ++i) {
        Observation o = in.heights[i].o;
        o.leftOut = heightOut[i];
        const auto it = rowOf.find(i);
        if (it != rowOf.end()) {
          o.residual = hs.rows[it->second].v;
          o.redundancy = hs.tested.redundancy[it->second];
          o.standardised = hs.tested.w[it->second];
        }
        part.observations.push_back(std::move(o));
      }
      // Stations without a propagated height get none.
      for (std::size_t k = 0; k < in.stations.size(); ++k) {
        const auto it = hs.column.find(in.stations[k]);
        if (it == hs.column.end()) continue;
        part.stations[k].h = hs.h[static_cast<std::size_t>(it->second)];
        part.stations[k].sh = mh * std::sqrt(hs.q(it->second, it->second));
      }
    }
  }

  // Traverses use the reduced observations and the approximate coordinates, so they do not depend
  // on the adjusted values.
  FindTraverses(part, in, points, network.setUps, options.limits);
  for (const Traverse& t : part.traverses) {
    // An interior station of a traverse reports its carried, unadjusted position as its
    // approximate one; on several traverses, the last one found wins.
    for (std::size_t k = 1; k + 1 < t.points.size(); ++k) {
      for (Station& st : part.stations) {
        if (st.name == t.points[k]) {
          st.approxX = t.unadjusted[k][0];
          st.approxY = t.unadjusted[k][1];
        }
      }
    }
  }
  // A part is accepted unless it has an unresolved blunder or a traverse over its limits, or the
  // options allow going on beyond them.
  const bool beyond = part.unresolved || std::any_of(part.traverses.begin(), part.traverses.end(),
                                                     [](const Traverse& t) { return t.overLimit; });
  part.accepted = !beyond || options.goOnBeyondLimits;
  return part;
}

}  // namespace

Adjustment Adjust(const Network& network, const Options& options) {
  Adjustment result;
  Points points;
  // Known points are added first, so a station with a control point's name stays that known point.
  for (const ControlPoint& c : network.known) {
    Point p;
    p.name = c.name;
    p.known = p.located = true;
    p.x = c.x;
    p.y = c.y;
    p.h = c.h;
    points.Add(std::move(p));
  }
  // Each other station gets the line of its first set-up.
  for (const SetUp& s : network.setUps) {
    if (points.Find(s.station) >= 0) continue;
    Point p;
    p.name = s.station;
    p.line = s.line;
    points.Add(std::move(p));
  }
  // Points of no coordinates that two set-ups or more shoot with a distance
  // tie them together.
  std::map<std::string, std::set<std::size_t>> shotFrom;
  for (std::size_t s = 0; s < network.setUps.size(); ++s) {
    for (const Sight& sight : network.setUps[s].sights) {
      if (sight.reading && sight.distance && points.Find(sight.target) < 0) {
        shotFrom[sight.target].insert(s);
      }
    }
  }
  for (const auto& [name, setUps] : shotFrom) {
    if (setUps.size() < 2) continue;
    Point p;
    p.name = name;
    p.tie = true;
    points.Add(std::move(p));
  }
  std::vector<Reduced> obs;
  for (std::size_t s = 0; s < network.setUps.size(); ++s) {
    // Reduction comes after every point exists, since it drops targets not in Points.
    Reduce(network.setUps[s], s, points, options.precision, obs);
  }
  std::vector<std::optional<double>> zeros;
  Locate(points, network.setUps, obs, zeros);

  // What the observations cannot place is reported; their sights go.
  const auto placed = [&](int p) { return points.all[static_cast<std::size_t>(p)].located; };
  for (const Point& p : points.all) {
    // Unplaced stations are reported; tie points are not.
    if (!p.known && !p.located && !p.tie) result.unsolved.push_back({p.name, p.line});
  }
  // Observations with an end that could not be placed are dropped.
  std::erase_if(obs, [&](const Reduced& r) { return !placed(r.from) || !placed(r.to); });
  // Observations between known points adjust nothing but the orientation.
  const auto isNew = [&](int p) { return !points.all[static_cast<std::size_t>(p)].known; };
  // A distance or height difference between two known points fixes nothing; directions between
  // them stay for the orientations.
  std::erase_if(obs, [&](const Reduced& r) {
    return r.o.kind != Kind::Direction && !isNew(r.from) && !isNew(r.to);
  });

  // Parts: new stations joined by an observation or a set-up.
  std::vector<int> parent(points.all.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Union-find root with path halving.
  const auto root = [&](int p) {
    while (parent[static_cast<std::size_t>(p)] != p) {
      p = parent[static_cast<std::size_t>(p)] =
          parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(p)])];
    }
    return p;
  };
  // Every new point a set-up's observations touch is joined with the first one it touched, so a
  // part is the new stations linked through common set-ups; a set-up touching none stays at -1 and
  // its observations join no part.
  std::vector<int> anchor(network.setUps.size(), -1);  // a new station each set-up reaches
  for (const Reduced& r : obs) {
    const std::size_t s = r.o.setUp;
    for (const int p : {r.from, r.to}) {
      if (!isNew(p)) continue;
      if (anchor[s] < 0) {
        anchor[s] = p;
      } else {
        parent[static_cast<std::size_t>(root(p))] = root(anchor[s]);
      }
    }
  }
  std::map<int, PartInput> parts;
  // Every placed new point, tie points included, is a station of its part.
  for (std::size_t p = 0; p < points.all.size(); ++p) {
    if (isNew(static_cast<int>(p)) && placed(static_cast<int>(p))) {
      parts[root(static_cast<int>(p))].stations.push_back(static_cast<int>(p));
    }
  }
  for (std::size_t s = 0; s < network.setUps.size(); ++s) {
    if (anchor[s] >= 0) parts[root(anchor[s])].setUps.push_back(s);
  }
  for (Reduced& r : obs) {
    if (anchor[r.o.setUp] < 0) continue;
    PartInput& in = parts[root(anchor[r.o.setUp])];
    (r.o.kind == Kind::HeightDifference ? in.heights : in.plane).push_back(std::move(r));
  }
  for (auto& [key, in] : parts) {
    if (in.stations.empty()) continue;
    // Parts are adjusted in the order of their root point's index, and a failed part adds its
    // stations to the unsolved list.
    auto part = AdjustPart(in, points, zeros, network, options, result.unsolved);
    if (part) result.parts.push_back(std::move(*part));
  }
  return result;
}

}  // namespace kavu::adjust
