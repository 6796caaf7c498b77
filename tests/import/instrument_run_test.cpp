// Instrument files through a whole run: the example job of every kind, a
// coordinate checked against an azimuth and a reduced distance worked out
// here from the raw values; the real recordings beside the tree.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

const Xy kKc01{5000, 3000}, kKc02{5100, 3050}, kKc03{4950, 3120};
const Xy kGps01{2341520.412, 585310.227}, kGps02{2341688.905, 585402.618},
    kGps03{2341605.330, 585561.774}, kGps04{2341432.118, 585498.501};

double Degrees(double d, double m, double s) { return d + m / 60 + s / 3600; }

// A point shot with the circle reading `circle` when the orientation point
// was read at `circle0`; slope distance and zenith angle as recorded.
Xy Shot(Xy station, Xy orientation, double circle0, double circle, double slope, double zenith) {
  return Polar(station, orientation, circle - circle0,
               slope * std::sin(zenith * std::acos(-1.0) / 180));
}

using InstrumentRun = InstrumentRunTest;

TEST_F(InstrumentRun, ExampleJobsComputeToTheirShots) {
  struct Job {
    const char* file;
    bool control;        // the Topcom jobs take their control points from a common file
    std::size_t points;  // lines of the coordinate text file's names
    const char* name;
    Xy expected;
  };
  const Job jobs[] = {
      // 101 is shot before the backsight KC02 (read at 349.315051): turned.
      {"job-sdr.sdr", false, 6, "101",
       Shot(kKc01, kKc02, 349.315051, 15.880102, 50.0025, 89.427061)},
      // The backsight shots KC02 and KC01 check the orientation distances,
      // no points; 105 from KC03 on KC01.
      {"job-obs.obs", false, 6, "105",
       Shot(kKc03, kKc01, 351.11986495, 95.36989765, 50.00022500, 89.82811318)},
      // 103 twice, the second from KC02 on KC01, read at 194.56505118.
      {"job-set.set", false, 8, "103",
       Shot(kKc02, kKc01, 194.56505118, 224.30993247, 72.11369079, 90.49260855)},
      // 113 from GPS04 on GPS03 in whole seconds.
      {"job-idx.idx", true, 16, "113", Polar(kGps04, kGps03, Degrees(215, 57, 52), 89.659)},
      // 205 from GPS01, circle 0 00 02 on GPS04: 293 25 37 - 2"; the peg and
      // the orientation sights are no detail points.
      {"job-tcm.tcm", true, 9, "205", Polar(kGps01, kGps04, Degrees(293, 25, 35), 42.866)},
  };
  const std::filesystem::path examples = std::filesystem::path(KAVU_EXAMPLES) / "instruments";
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.file);
    std::vector<std::string> args{"--txt", "--seed", "1"};
    if (job.control) {
      args.insert(args.end(), {"--control-file", (examples / "job-idx-tcm-control.txt").string()});
    }
    EXPECT_EQ(Run(examples / job.file, args), kExitOk);
    const auto points = Coordinates(std::filesystem::path(job.file).stem().string() + ".txt");
    EXPECT_EQ(points.size(), job.points);
    // Readings through whole seconds, distances through millimetres.
    ExpectNear(points, job.name, job.expected, 0.002);
  }
}

}  // namespace
}  // namespace kavu::testing
