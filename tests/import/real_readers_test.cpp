// The readers of the instrument families against what the instruments and
// data collectors computed themselves from the same real recordings
// (../shared/realdata and its expected/ tables).
#include <cmath>
#include <filesystem>
#include <map>
#include <ranges>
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
  // The report's lines from the one that starts with the heading on, each
  // trimmed and split into its fields.
  const auto after = [&](std::string_view head) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t at = report.find(Utf8ToTcvn3(head));
    EXPECT_NE(at, std::string::npos) << head << "\n" << report;
    for (std::string line : SplitLines(report.substr(std::min(at, report.size()))))
      rows.push_back(SplitFields(line = Trim(line)));
    return rows;
  };
  EXPECT_NEAR(Val(after(msg::kAdjFs)[0].at(2)), misclosure, 0.001);  // "fs = ..."
  // The carried coordinates, station by station; the last row is where 103
  // comes out.
  std::map<std::string, Xy> carried;
  std::string last;
  for (const auto& f : after(msg::kAdjCarried) | std::views::drop(1)) {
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
  EXPECT_FALSE(control.contains("1087") || control.contains("DKC1087"));
  std::string names = "104";
  for (int st = 105; st <= 121; ++st) names += " - " + std::to_string(st);
  EXPECT_NE(report.find(Utf8ToTcvn3(msg::kAdjTraverse) + names + " - 103\r\n"), std::string::npos);
  EXPECT_EQ(FileBytes(dir_ / "tops-rw5-survce-trav19leg.asc").find("DKC"), std::string::npos);
}

// The real recordings, each run on its own without a control file: its known
// points reach the field book, the points it shot again agree with its own
// coordinates, and what cannot be computed is reported.
struct Point {
  const char* name;
  double x, y;  // north, east
};

TEST_F(RealReaders, EachComputesOnItsOwn) {
  struct Case {
    const char* file;
    std::vector<Point> known = {};  // coordinate records as the field book must hold them
    std::vector<Point> shot = {};   // computed points and the file's coordinates of them
    std::vector<const char*> reported = {}, never_reported = {};
    // Lines the converted field book holds (trimmed), and names the
    // coordinate text file must not list.
    std::vector<const char*> book = {}, not_computed = {};
    int computed = -1;      // the coordinate text file's names, when counted
    double within = 0.005;  // of the file's coordinates of the points shot
  };
  const std::vector<Point> stlev = {{"STLEV", 15102.106, 6594.363},
                                    {"KRYSHA", 14783.699, 6463.655}};
  const std::vector<const char*> fits = {"KHAC TOA DO", "khong co toa do"};
  const Case cases[] = {
      {.file = "barnes-example.sdr",
       .known = {{"DKC0001", 0, 0}, {"DKC0003", -14.791761, -168.03557}},
       // The first set-up's backsight 9999 has no coordinates anywhere.
       .reported = {"Diem: DKC9999      khong co toa do",
                    "Cac diem mia 9999  - 1027  khong duoc tinh"},
       // Every backsight shot with a distance fits the coordinates.
       .never_reported = {"Sai canh dinh huong", "KHAC TOA DO"}},
      // 101 and 102 shot again as 1011 and 1012 (the backsight never under
      // its own name: the circle reading of 07KI turns the set-up).
      {.file = "geoeasy-focus6-1.sdr",
       .known = {{"101", -4.347, -6.794}, {"202", -2.422, 4.773}},
       .shot = {{"1011", -4.347, -6.794}, {"1012", -0.172, -6.773}},
       .never_reported = fits},
      // The angle-only shot on the backsight KRYSHA is its orientation
      // distance record (nothing to check), no point without distance.
      {.file = "geoeasy-20151125.obs",
       .known = stlev,
       .never_reported = {"KHAC TOA DO", "khong co toa do", "khong co khoang cach"},
       .book = {"KRYSHA        00000    0.000   801608 0.00000000 KRYSHA"},
       .not_computed = {"KRYSHA"}},
      {.file = "geoeasy-sdr33-20151204.sdr",
       .known = stlev,
       .never_reported = {"KHAC TOA DO", "khong co toa do", "khong co khoang cach"},
       .book = {"KRYSHA        00000    0.000   801709 0.00000000 KRYSHA"},
       .not_computed = {"KRYSHA"}},
      // The backsight OR has no coordinates: the set-up is reported. Its
      // shot carries its name as the other shots on a backsight do.
      {.file = "tops-pr-sokkia_sdr33_polar.sdr",
       .known = {{"STZTEMP", 0, 0}, {"1", 19.914, 9.217}, {"33", 10.289, 11.174}},
       .reported = {"Diem: OR           khong co toa do"},
       .book = {"OR            00000    0.000   851345  1.530 OR"}},
      {.file = "geoeasy-20151130.set", .known = stlev, .never_reported = fits},
      // No observation at all: its known points only, and the run stops.
      {.file = "tops-sokkia_sdr33.set",
       .known = {{"00000031", 509.97, 937.274}, {"00000020", 506.797, 915.514}}},
      // The side shots where the job's published coordinates put them.
      {.file = "geoeasy-topcon-gpt7000-jkv.gts7",
       .shot = {{"100", 2000.573, 4002.086},
                {"101", 1999.604, 4003.217},
                {"102", 1999.628, 4002.790}}},
      // All three stations have the first one's coordinates: the two that
      // only share them are reported, none of their shots computed.
      {.file = "south-nts350-sample.dat",
       .reported = {"Tram S3 trung toa do voi diem dinh huong S2: khong duoc tinh",
                    "Tram S4 trung toa do voi tram S2: khong duoc tinh"},
       .computed = 0},
      // The side shots where the job's coordinates put them; the file is
      // named ss.test.rw5: its kind comes from its last extension.
      {.file = "jlong-rw5-survce-ss.test.rw5",
       .shot = {{"2", 125.638181, 124.633332},
                {"3", 122.972846, 122.865774},
                {"4", 120.047749, 119.02918}},
       .computed = 3,
       .within = 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Run(kReal / c.file, {"--txt", "--asc", "--seed", "1"});
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    const std::map<std::string, Xy> known = Control(stem + ".asc");
    for (const Point& p : c.known) ExpectNear(known, p.name, {p.x, p.y}, 1e-6);
    const std::string book = FileBytes(dir_ / (stem + ".asc"));
    for (const char* line : c.book) {
      EXPECT_NE(book.find(std::string("\n") + line + "\r\n"), std::string::npos) << line;
    }
    const auto points = Coordinates(stem + ".txt");
    for (const Point& p : c.shot) ExpectNear(points, p.name, {p.x, p.y}, c.within);
    for (const char* name : c.not_computed) EXPECT_FALSE(points.contains(name)) << name;
    EXPECT_TRUE(c.computed < 0 || points.size() == std::size_t(c.computed)) << points.size();
    const std::string report = FileBytes(dir_ / (stem + ".err"));
    for (const char* line : c.reported) {
      EXPECT_NE(report.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    }
    for (const char* text : c.never_reported) {
      EXPECT_EQ(report.find(text), std::string::npos) << text;
    }
  }
}

// Every real recording ends its run: computed, reported or refused, never
// a crash; a recording of a family without a reader finds no field book. A
// file named .sdr that holds another make's comma-separated text is refused
// before anything is written, naming the file and the format.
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
    if (entry.path().filename() == "geoeasy-ruide-group_1_obs.sdr") {
      EXPECT_EQ(o.code, kExitStopped);
      EXPECT_NE(o.err.find("SDR field book"), std::string::npos) << o.err;
      EXPECT_NE(o.err.find(entry.path().filename().string()), std::string::npos) << o.err;
      EXPECT_FALSE(fs::exists(folder / "geoeasy-ruide-group_1_obs.asc"));
    }
  }
}

}  // namespace
}  // namespace kavu::testing
