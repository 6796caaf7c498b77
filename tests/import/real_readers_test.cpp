// The readers of the instrument families against what the instruments and
// data collectors computed themselves from the same real recordings
// (../shared/realdata and its expected/ tables).
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/tcvn3.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

namespace fs = std::filesystem;

double Distance(Xy a, Xy b) { return std::hypot(a.x - b.x, a.y - b.y); }

using RealReaders = RealRecordingTest;

// Every shot of the two set-ups with a station record (84-86) comes out
// where the instrument put it; the set-ups without one, and the shot of
// distance 0 whose 81-83 are 0/0/0, are reported and give no point. The free
// stations are where the instrument's own 84/85 put them.
TEST_F(RealReaders, LeicaGsi8ShotsOfRecordedStationsMatchTheInstrument) {
  Run(kReal / "tops-leica-gsi8-ertola.gsi", {"--txt", "--kc", "--seed", "1"});
  const auto points = Coordinates("tops-leica-gsi8-ertola.txt");
  std::size_t compared = 0;
  double largest = 0;
  for (const auto& row : Table(kReal / "expected/tops-leica-gsi8-ertola.instrument-coords.csv")) {
    const int line = std::stoi(row.at("line"));
    const bool recordedStation = (line >= 500 && line <= 524) || (line >= 532 && line <= 623);
    if (!recordedStation || row.at("kind") != "obs+coords") continue;
    const auto it = points.find(row.at("point"));
    ASSERT_NE(it, points.end()) << "line " << line;
    const double off = Distance(it->second, {Val(row.at("N_82or85")), Val(row.at("E_81or84"))});
    EXPECT_LE(off, 0.005) << "line " << line;
    largest = std::max(largest, off);
    ++compared;
  }
  EXPECT_EQ(compared, 117u);
  // Nothing from the set-ups without a record; a sight of the first recorded
  // set-up has no coordinates of the instrument's (STAZ03). The shot named
  // like the coordinate record STAZION1, 60 m from it, is a check on it,
  // reported, and no point.
  EXPECT_EQ(points.size(), compared + 1);
  EXPECT_FALSE(points.contains("STAZION1"));
  RecordProperty("largest_difference_m", std::to_string(largest));
  const std::string report = FileBytes(dir_ / "tops-leica-gsi8-ertola.err");
  EXPECT_NE(report.find("Cac diem do 1 - STAZ03 khong co ban ghi tram may"), std::string::npos);
  EXPECT_NE(report.find("Cac diem do 1100 - 1175 khong co ban ghi tram may"), std::string::npos);
  EXPECT_NE(report.find("Diem STAZION1 trung ten diem khong che"), std::string::npos);
  const auto control = Control("tops-leica-gsi8-ertola.kc");
  ExpectNear(control, "STAZLIB3", {465.244, 519.659}, 0.005);
  ExpectNear(control, "STAZLIB4", {445.059, 524.452}, 0.005);
}

// The file is named ss.test.rw5: its kind comes from its last extension.
TEST_F(RealReaders, Rw5SideShotsMatchTheJobsCoordinates) {
  Run(kReal / "jlong-rw5-survce-ss.test.rw5", {"--txt", "--seed", "1"});
  const auto points = Coordinates("jlong-rw5-survce-ss.txt");
  for (const auto& row : Table(kReal / "expected/jlong-rw5-survce-ss.test.crdb-coordinates.csv")) {
    const std::string& name = row.at("point");
    if (name != "2" && name != "3" && name != "4") continue;
    ExpectNear(points, name, {Val(row.at("N_m")), Val(row.at("E_m"))}, 0.002);
  }
  EXPECT_EQ(points.size(), 3u);
}

// The traverse closes on 103 (the controller's 1087, its foresight "CK.,103")
// and is adjusted: the stations carried with the angles and distances as
// measured are the controller's; the adjusted ones move by no more than the
// misclosure, which is the controller's 0.045 ft. The report names it from
// 104 (oriented on 103) through every station to 103; the field book sets
// out no peg for it.
TEST_F(RealReaders, Rw5TraverseReachesEveryStationThroughItsForesights) {
  Run(kReal / "tops-rw5-survce-trav19leg.rw5", {"--kc", "--asc", "--seed", "1"});
  const std::string report = FileBytes(dir_ / "tops-rw5-survce-trav19leg.bs");
  const double usFoot = 1200.0 / 3937.0, misclosure = 0.045 * usFoot;
  const std::string fs = Utf8ToTcvn3(msg::kAdjFs);
  const std::size_t fsAt = report.find(fs);
  ASSERT_NE(fsAt, std::string::npos) << report;
  std::string value = report.substr(fsAt + fs.size(), 20);
  EXPECT_NEAR(Val(SplitFields(value).front()), misclosure, 0.001);
  // The carried coordinates, station by station; the last row is where 103
  // comes out.
  std::map<std::string, Xy> carried;
  const std::string head = Utf8ToTcvn3(msg::kAdjCarried);
  const std::size_t headAt = report.find(head);
  ASSERT_NE(headAt, std::string::npos);
  std::string last;
  const std::vector<std::string> rows = SplitLines(report.substr(headAt));
  for (std::size_t k = 1; k < rows.size(); ++k) {
    std::string line = Trim(rows[k]);
    const std::vector<std::string> f = SplitFields(line);
    if (f.size() != 3 || !HasNumber(f[1])) break;
    carried[f[0] == "103" ? "1087" : f[0]] = {Val(f[1]), Val(f[2])};
    last = f[0];
  }
  EXPECT_EQ(last, "103");
  const auto control = Control("tops-rw5-survce-trav19leg.kc");
  std::size_t stations = 0;
  double largestCarried = 0, largestAdjusted = 0;
  for (const auto& row : Table(kReal / "expected/tops-rw5-survce-trav19leg.OC-stations.csv")) {
    const std::string& name = row.at("station");
    const Xy expected{Val(row.at("N_ussft")) * usFoot, Val(row.at("E_ussft")) * usFoot};
    ASSERT_TRUE(carried.contains(name)) << name;
    const double off = Distance(carried.at(name), expected);
    EXPECT_LE(off, 0.005) << name;
    largestCarried = std::max(largestCarried, off);
    if (name == "1087") continue;  // adjusted onto 103
    ASSERT_TRUE(control.contains(name)) << name;
    const double moved = Distance(control.at(name), expected);
    EXPECT_LE(moved, misclosure) << name;
    largestAdjusted = std::max(largestAdjusted, moved);
    ++stations;
  }
  EXPECT_GE(stations, 19u);
  RecordProperty("largest_carried_difference_m", std::to_string(largestCarried));
  RecordProperty("largest_adjusted_difference_m", std::to_string(largestAdjusted));
  // The closing point is the known 103, no station of its own.
  ASSERT_TRUE(control.contains("103"));
  EXPECT_NEAR(control.at("103").x, 50000 * usFoot, 0.001);
  EXPECT_FALSE(control.contains("1087"));
  EXPECT_FALSE(control.contains("DKC1087"));
  std::string names = "104";
  for (int st = 105; st <= 121; ++st) names += " - " + std::to_string(st);
  EXPECT_NE(report.find(Utf8ToTcvn3(msg::kAdjTraverse) + names + " - 103\r\n"), std::string::npos);
  EXPECT_EQ(FileBytes(dir_ / "tops-rw5-survce-trav19leg.asc").find("DKC"), std::string::npos);
}

// A file named .sdr that holds another make's comma-separated text is
// refused before anything is written, naming the file and the format.
TEST_F(RealReaders, ContentOfAnotherFormatIsRefused) {
  const fs::path file = dir_ / "geoeasy-ruide-group_1_obs.sdr";
  fs::copy_file(kReal / file.filename(), file);
  const Outcome o = Cli({"--txt", file.string()});
  EXPECT_EQ(o.code, kExitStopped);
  EXPECT_NE(o.err.find("SDR field book"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(file.filename().string()), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir_ / "geoeasy-ruide-group_1_obs.asc"));
}

// Every real recording ends its run: computed, reported or refused, never
// a crash; a recording of a family without a reader finds no field book.
TEST_F(RealReaders, EveryRecordingEndsItsRun) {
  for (const auto& entry : fs::directory_iterator(kReal)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path folder = dir_ / entry.path().stem();
    fs::create_directories(folder);
    fs::copy_file(entry.path(), folder / entry.path().filename());
    const Outcome o = Cli({"--txt", "--seed", "1", (folder / entry.path().filename()).string()});
    EXPECT_TRUE(o.code == kExitOk || o.code == kExitDataErrors || o.code == kExitStopped)
        << o.code << o.err;
  }
}

}  // namespace
}  // namespace kavu::testing
