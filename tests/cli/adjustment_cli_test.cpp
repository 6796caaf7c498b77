// The adjustment's precision and limits given on the command line: what they
// change in the adjustment report and the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/tcvn3.h"
#include "tests/cli/cli_support.h"
#include "tests/support.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;

using testing::Cli, testing::FileBytes, testing::FreshFolder, testing::Outcome;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// A traverse from B (oriented on A) through the new stations S1 and S2 to C
// (closing on D), one detail point a station. The readings and distances were
// computed from S1 (1050, 1350) and S2 (1000, 1500), rounded to the second and
// the millimetre; the reading to C at S2 was then made 12" too large, so the
// traverse misses its closing azimuth by 12" over four angles (within the
// 30" x root 4 = 60" of a 5" instrument, beyond 5" x root 4) and closes to
// about 1:51500 in length.
constexpr std::string_view kTraverse =
    "TR A 1000.000 1000.000 5\r\nTR B 1000.000 1200.000 5\r\n"
    "TR C 1040.000 1650.000 5\r\nTR D 1040.000 1850.000 5\r\n"
    "TR B 1.5\r\nDKD A\r\nA 0000000 200.000 0900000 1.5 A\r\n"
    "S1 1613354 158.114 0900000 1.5 S1 KT\r\n101 0450000 20.000 0900000 1.5\r\n"
    "TR S1 1.5\r\nDKD B\r\nB 0000000 158.114 0900000 1.5 B\r\n"
    "S2 2165212 158.114 0900000 1.5 S2 KT\r\n102 0450000 20.000 0900000 1.5\r\n"
    "TR S2 1.5\r\nDKD S1\r\nS1 0000000 158.114 0900000 1.5 S1\r\n"
    "C 1463813 155.242 0900000 1.5 C KT\r\n103 0450000 20.000 0900000 1.5\r\n"
    "TR C 1.5\r\nDKD S2\r\nS2 0000000 155.242 0900000 1.5 S2\r\n"
    "D 1945553 200.000 0900000 1.5 D KT\r\n104 0450000 20.000 0900000 1.5\r\n";

struct TraverseRun {
  Outcome outcome;
  std::string report, errors;  // NAME.bs and NAME.err, TCVN3
};

TraverseRun RunTraverse(const std::vector<std::string>& options) {
  const fs::path dir = FreshFolder();
  testing::WriteBytes(dir / "job.asc", std::string(kTraverse));
  std::vector<std::string> args{(dir / "job.asc").string(), "--seed", "1"};
  args.insert(args.end(), options.begin(), options.end());
  // The run first: a braced list is evaluated in order.
  return {Cli(args), FileBytes(dir / "job.bs"), FileBytes(dir / "job.err")};
}

bool Has(const std::string& text, std::string_view utf8) {
  return text.find(Utf8ToTcvn3(utf8)) != std::string::npos;
}

// The report states the precision it weighted with: a 2" instrument measuring
// distances to 1.5 mm gives directions and distances other a-priori sigmas
// than the default 5" and 3 mm + 2 ppm (the sigmas of the defaults: the
// adjustment's own tests).
TEST(CliAdjustment, TheStatedPrecisionWeightsTheObservations) {
  const TraverseRun standard = RunTraverse({});
  const TraverseRun precise =
      RunTraverse({"--direction-sd", "2", "--distance-sd", "1,5", "--distance-ppm", "0"});
  ASSERT_EQ(standard.outcome.code, kExitOk) << standard.outcome.err;
  ASSERT_EQ(precise.outcome.code, kExitOk) << precise.outcome.err;
  EXPECT_TRUE(Has(standard.report, "máy: hướng 5\", góc đứng 5\", cạnh 3 mm + 2 ppm\r\n"));
  EXPECT_TRUE(Has(precise.report, "máy: hướng 2\", góc đứng 5\", cạnh 1.5 mm + 0 ppm\r\n"));
  const std::string direction = "S2           C             Hướng        146 38 13.0";
  const std::string distance = "S2           C             Cạnh             155.242";
  EXPECT_TRUE(Has(precise.report, direction + "     2.0\"") &&
              Has(precise.report, distance + "   1.5 mm"))
      << precise.report;
}

// The 12" misclosure passes the default limits; a tighter angular or relative
// limit flags the traverse, and its stations go to the run only when asked.
TEST(CliAdjustment, ATighterLimitFlagsTheTraverse) {
  const struct {
    std::vector<std::string> options;
    bool misclosure, stationsUsed;
    std::string_view limits;  // the report's limits line
  } cases[] = {
      {{}, false, true, "chuẩn hoá 3; khép góc 30\" x căn(số góc); khép tương đối 1:4000\r\n"},
      {{"--angular-limit", "5"}, true, false, "; khép góc 5\" x"},
      {{"--relative-limit", "1:60000"}, true, false, "khép tương đối 1:60000\r\n"},
      {{"--angular-limit", "5", "--beyond-limits"},
       true,
       true,
       "1:4000; vượt giới hạn vẫn dùng trạm\r\n"},
      // Residuals beyond it that no single observation explains hold the
      // stations back too.
      {{"--residual-limit", "0,5"}, false, false, "chuẩn hoá 0.5;"},
  };
  for (const auto& c : cases) {
    const TraverseRun run = RunTraverse(c.options);
    const std::string what = ::testing::PrintToString(c.options);
    const bool errors = c.misclosure || !c.stationsUsed;
    EXPECT_EQ(run.outcome.code, errors ? kExitDataErrors : kExitOk) << what << run.outcome.err;
    EXPECT_TRUE(Has(run.report, c.limits)) << what << '\n' << run.report;
    EXPECT_EQ(Has(run.report, std::string(msg::kAdjOverLimit) + "\r\n"), c.misclosure) << what;
    EXPECT_EQ(Has(run.errors, "B-S1-S2-C" + std::string(msg::kMisclosureOver)), c.misclosure)
        << what;
    EXPECT_EQ(Has(run.errors, std::string(msg::kNotForDetail)), !c.stationsUsed) << what;
    // All four stations computed, or only B's block (S1 and S2 unknown).
    const std::string stations =
        std::string(msg::kTotalStations) + (c.stationsUsed ? " 4\n" : " 1\n");
    EXPECT_TRUE(Contains(run.outcome.out, stations)) << what << run.outcome.out;
    // The summary says what became of the new stations.
    const std::string adjusted = std::string(msg::kAdjSummary) + (c.stationsUsed ? "2" : "0") +
                                 std::string(msg::kAdjSummaryComputed) +
                                 (c.stationsUsed ? "0" : "2") + std::string(msg::kAdjSummaryNot);
    EXPECT_TRUE(Contains(run.outcome.out, adjusted)) << what << run.outcome.out;
    // A tight residual limit names the direction that carries the misclosure.
    EXPECT_EQ(Has(run.report, "nghi sai (|w| > 0.5):"), what.find("--residual") != what.npos);
  }
}

}  // namespace
}  // namespace kavu
