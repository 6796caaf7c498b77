// Time of the adjustment of constructed networks of 1,000 set-ups (a program
// to run by hand, in the release build):
//
//   kavu_adjustment_bench [set-ups]
//
// Three shapes: free stations each on four known points of its own; one
// traverse between known points; a grid of stations each sighting its four
// neighbours, every eighth node a known point. Observations computed from
// the true stations with noise of a 5" total station, a fixed seed; the
// largest distance of an adjusted station from its truth is printed with the
// time, so that a fast wrong answer shows.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/adjustment.h"
#include "core/random.h"

namespace {

using namespace kavu::adjust;
using Clock = std::chrono::steady_clock;
constexpr double kPi = std::numbers::pi;

struct Truth {
  std::map<std::string, std::array<double, 2>> at;
};

class Field {
 public:
  explicit Field(std::uint64_t seed) : rng_(seed) {}

  double Gauss() {
    const double u = std::max(rng_.Next(), 1e-12), v = rng_.Next();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
  }

  Sight Shot(const std::array<double, 2>& from, const std::string& name,
             const std::array<double, 2>& to, double zero) {
    const Precision p;
    const double dx = to[0] - from[0], dy = to[1] - from[1];
    const double hd = std::hypot(dx, dy);
    double az = std::atan2(dy, dx) * 180 / kPi - zero + Gauss() * p.directionSeconds / 3600;
    Sight s;
    s.target = name;
    s.reading = std::fmod(az + 720, 360);
    s.zenith = 90;
    s.distance = hd + Gauss() * (p.distanceMm + p.distancePpm * hd / 1000) / 1000;
    return s;
  }

 private:
  kavu::SplitMix64 rng_;
};

std::string Name(const char* prefix, std::size_t k) { return prefix + std::to_string(k); }

// Each station 40 m inside a square of four known points of its own.
Network FreeStations(std::size_t n, Field& field, Truth& truth) {
  Network net;
  for (std::size_t k = 0; k < n; ++k) {
    const double x0 = 1000.0 * static_cast<double>(k % 40),
                 y0 = 1000.0 * static_cast<double>(k / 40);
    const std::array<double, 2> st{x0 + 43, y0 + 57};
    SetUp s{Name("S", k), 1.5, {}, k + 1};
    for (int c = 0; c < 4; ++c) {
      const std::array<double, 2> at{x0 + (c & 1) * 120.0, y0 + (c >> 1) * 110.0};
      const std::string name = Name("K", 4 * k + static_cast<std::size_t>(c));
      net.known.push_back({name, at[0], at[1], std::nullopt});
      s.sights.push_back(field.Shot(st, name, at, 11.0 * static_cast<double>(k % 30)));
    }
    truth.at[s.station] = st;
    net.setUps.push_back(std::move(s));
  }
  return net;
}

// A traverse of n set-ups from A (oriented on R) to C (closing on Q), legs of
// about 100 m on a winding line.
Network TraverseOf(std::size_t n, Field& field, Truth& truth) {
  std::vector<std::pair<std::string, std::array<double, 2>>> chain;
  for (std::size_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k);
    chain.push_back({Name("T", k), {100 * t, 60 * std::sin(t / 7)}});
  }
  chain.front().first = "A";
  chain.back().first = "C";
  Network net;
  const std::array<double, 2> r{-100, -80}, q{chain.back().second[0] + 90, 70};
  net.known.push_back({"R", r[0], r[1], std::nullopt});
  net.known.push_back({"Q", q[0], q[1], std::nullopt});
  net.known.push_back({"A", chain.front().second[0], chain.front().second[1], std::nullopt});
  net.known.push_back({"C", chain.back().second[0], chain.back().second[1], std::nullopt});
  for (std::size_t k = 0; k < n; ++k) {
    const auto& [name, at] = chain[k];
    const double zero = 13.0 * static_cast<double>(k % 27);
    SetUp s{name, 1.5, {}, k + 1};
    if (k == 0) {
      s.sights.push_back(field.Shot(at, "R", r, zero));
    } else {
      s.sights.push_back(field.Shot(at, chain[k - 1].first, chain[k - 1].second, zero));
    }
    if (k + 1 < n) {
      s.sights.push_back(field.Shot(at, chain[k + 1].first, chain[k + 1].second, zero));
    } else {
      s.sights.push_back(field.Shot(at, "Q", q, zero));
    }
    if (k != 0 && k + 1 != n) truth.at[name] = at;
    net.setUps.push_back(std::move(s));
  }
  return net;
}

// Stations on a grid of 80 m, each sighting its four neighbours; every
// eighth node both ways a known point.
Network Grid(std::size_t n, Field& field, Truth& truth) {
  const std::size_t columns = 40, rows = (n + columns - 1) / columns;
  const auto name = [&](std::size_t i, std::size_t j) { return Name("G", i * columns + j); };
  const auto at = [](std::size_t i, std::size_t j) {
    return std::array<double, 2>{80.0 * static_cast<double>(i) + 3.0 * static_cast<double>(j % 3),
                                 80.0 * static_cast<double>(j) + 2.0 * static_cast<double>(i % 4)};
  };
  Network net;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      if (i % 8 == 0 && j % 8 == 0) net.known.push_back({name(i, j), at(i, j)[0], at(i, j)[1], {}});
    }
  }
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      SetUp s{name(i, j), 1.5, {}, i * columns + j + 1};
      const double zero = 7.0 * static_cast<double>((i + j) % 50);
      const int di[] = {-1, 1, 0, 0}, dj[] = {0, 0, -1, 1};
      for (int d = 0; d < 4; ++d) {
        const long ni = static_cast<long>(i) + di[d], nj = static_cast<long>(j) + dj[d];
        if (ni < 0 || nj < 0 || ni >= static_cast<long>(rows) || nj >= static_cast<long>(columns))
          continue;
        const auto ui = static_cast<std::size_t>(ni), uj = static_cast<std::size_t>(nj);
        s.sights.push_back(field.Shot(at(i, j), name(ui, uj), at(ui, uj), zero));
      }
      if (!(i % 8 == 0 && j % 8 == 0)) truth.at[s.station] = at(i, j);
      net.setUps.push_back(std::move(s));
    }
  }
  return net;
}

void Measure(const char* what, const Network& net, const Truth& truth) {
  const auto start = Clock::now();
  const Adjustment a = Adjust(net);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::size_t stations = 0, unknowns = 0;
  double worst = 0, sigma0 = 0;
  for (const Part& p : a.parts) {
    unknowns = std::max(unknowns, p.unknowns);
    sigma0 = std::max(sigma0, p.sigma0);
    for (const Station& s : p.stations) {
      const auto it = truth.at.find(s.name);
      if (it == truth.at.end()) continue;
      ++stations;
      worst = std::max(worst, std::hypot(s.x - it->second[0], s.y - it->second[1]));
    }
  }
  std::printf(
      "%-40s %5zu set-ups %5zu parts %5zu stations  largest part %5zu unknowns  "
      "max m0 %.2f  worst %.4f m  %.3f s\n",
      what, net.setUps.size(), a.parts.size(), stations, unknowns, sigma0, worst, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? std::stoul(argv[1]) : 1000;
  {
    Field field(1);
    Truth truth;
    const Network net = FreeStations(n, field, truth);
    Measure("free stations, four known points each", net, truth);
  }
  {
    Field field(2);
    Truth truth;
    const Network net = TraverseOf(n, field, truth);
    Measure("one traverse between known points", net, truth);
  }
  {
    Field field(3);
    Truth truth;
    const Network net = Grid(n, field, truth);
    Measure("grid network, neighbours sighted", net, truth);
  }
  return 0;
}
