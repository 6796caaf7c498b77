// Free stations from instrument files through a whole run: the reader writes
// the field-book form of a free station, the run computes the station and its
// detail points; the real recordings beside the tree.
#include "run/field_stations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/tcvn3.h"
#include "import/observations.h"
#include "import/readers.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

constexpr double kPi = std::numbers::pi;

struct Named {
  const char* name;
  Xy at;
};

const Named kA{"A", {1000, 2000}}, kB{"B", {1120, 2060}}, kC{"C", {1010, 2180}};
const Xy kStation{1010, 2070};
const Xy k101{1030, 2090};
constexpr double kZero = 37.25;  // azimuth of the circle's zero, degrees

std::string Number(double value) { return Mask(value, "0.00000"); }

// A 16-column "08KI" record of a point and its height.
std::string Known(const std::string& name, Xy at) {
  return Rec("08KI", {{5, name}, {21, Number(at.x)}, {37, Number(at.y)}, {53, "10.000"}});
}

// Face I and, on known points, face II of a shot from the station: level
// sights (instrument and prism at one height over points of one height).
std::string Shots(const std::string& station, const std::string& target, Xy at, bool faceTwo) {
  double az = std::atan2(at.y - kStation.y, at.x - kStation.x) * 180 / kPi - kZero;
  az = std::fmod(az + 720, 360);
  const double distance = std::hypot(at.x - kStation.x, at.y - kStation.y);
  const auto face = [&](const char* code, const char* zenith, double reading) {
    return Rec(
        code,
        {{5, station}, {21, target}, {37, Number(distance)}, {53, zenith}, {69, Number(reading)}});
  };
  return face("09F1", "90.00000", az) +
         (faceTwo ? face("09F2", "270.00000", std::fmod(az + 180, 360)) : std::string());
}

using FieldStations = InstrumentRunTest;

TEST_F(FieldStations, AnSdrSetUpWithoutBacksightOnKnownPointsIsComputedAsAFreeStation) {
  struct Case {
    const char* what;
    const char* given;  // the station's own coordinate record: none, true, or a stand-in
    std::vector<Named> sighted;
    bool free;      // the book holds the free-station form
    bool computed;  // the station and its detail point are computed
  };
  const Case cases[] = {
      {"two known points, the station not given", "", {kA, kB}, true, true},
      {"three known points, the station given 0,0", "0", {kA, kB, kC}, true, true},
      // One known point, nothing else to place it: reported, never guessed;
      // the stand-in never reaches the book.
      {"one known point, the station given 0,0", "0", {kA}, true, false},
      // One known point and the station's own coordinates that its distance
      // bears out: the set-up stays as the reader always wrote it.
      {"one known point, the station given where it is", "true", {kA}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = Known("A", kA.at) + Known("B", kB.at) + Known("C", kC.at);
    if (std::string(c.given) == "0") file += Known("S", {0, 0});
    if (std::string(c.given) == "true") file += Known("S", kStation);
    file += Rec("02TP", {{5, "S"}, {69, "1.500"}}) + Rec("03NM", {{5, "1.500"}});
    for (const Named& k : c.sighted) file += Shots("S", k.name, k.at, true);
    file += Shots("S", "101", k101, false);
    const std::filesystem::path source =
        FreshFolder("kavu-field-stations-src") / ("free-" + std::to_string(&c - cases) + ".obs");
    WriteBytes(source, file);
    Run(source, {"--txt", "--asc", "--kc", "--seed", "1"});
    const std::string stem = source.stem().string();

    const std::string book = FileBytes(dir_ / (stem + ".asc"));
    EXPECT_EQ(book.find("\nTR S 1.500\r\nDKD A\r\n") != std::string::npos, c.free) << book;
    if (c.free) {
      EXPECT_FALSE(Control(stem + ".asc").contains("S")) << book;
      // Each known point besides the orientation's once as a sight on it,
      // faces meaned; the detail point once.
      for (std::size_t k = 1; k < c.sighted.size(); ++k) {
        const std::string kt = std::string(c.sighted[k].name) + " KT\r\n";
        EXPECT_NE(book.find(kt), std::string::npos) << kt;
        EXPECT_EQ(book.find(kt), book.rfind(kt)) << kt;
      }
      EXPECT_EQ(book.find("\n101 "), book.rfind("\n101 "));
    }
    const auto points = Coordinates(stem + ".txt");
    const auto control = Control(stem + ".kc");
    if (c.computed) {
      ExpectNear(control, "S", kStation, 0.002);
      ExpectNear(points, "101", k101, 0.002);
      EXPECT_TRUE(std::filesystem::exists(dir_ / (stem + ".bs")));
    } else {
      EXPECT_FALSE(points.contains("101"));
      EXPECT_TRUE(std::string(c.given) != "0" || !control.contains("S"));
    }
  }
}

// The real recordings, skipped when they are absent.
class RealFieldStations : public RealRecordingTest {
 protected:
  // Runs the recording; the stem that names its products.
  std::string RunReal(const std::string& file) {
    Run(kReal / file, {"--txt", "--asc", "--kc", "--seed", "1"});
    return std::filesystem::path(file).stem().string();
  }
};

TEST_F(RealFieldStations, ThreeFreeStationsOfAnSdr33FileAreSolved) {
  const std::string stem = RunReal("gla-sdr33-gnu-gama-20210205-3st.sdr");
  // The coordinates the instrument was given before it computed the
  // stations (ST1 0,0, ST3 222,1111) are no known points. ST1 and ST2 each see
  // two known points or more; ST3 sees MM9 only and is placed through the
  // points ST2 shot too.
  const auto book = Control(stem + ".asc"), control = Control(stem + ".kc");
  for (const char* st : {"ST1", "ST2", "ST3"}) {
    EXPECT_FALSE(book.contains(st)) << st;
    ASSERT_TRUE(control.contains(st)) << st;
    EXPECT_GT(control.at(st).x, 480000) << st;
  }
  // The known point shot again from the stations comes out where it is.
  const auto points = Coordinates(stem + ".txt");
  ExpectNear(points, "G3", {480933.0481, 1321472.7984}, 0.008);
  // The detail points of all three, ST3's among them.
  for (const char* p : {"M1", "M5", "G19", "M10"}) EXPECT_TRUE(points.contains(p)) << p;
  // Every observation's residual, against its field-book line.
  const std::string report = FileBytes(dir_ / (stem + ".bs"));
  for (const char* row : {"ST1          G3", "ST2          MM9", "ST3          MM9"}) {
    EXPECT_NE(report.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(report.find(Utf8ToTcvn3(msg::kAdjUnsolvedHead)), std::string::npos);
}

// The job's 24 set-ups on the keyed point 4, oriented there by a keyed
// azimuth, and on twelve new stations that sight one another: adjusted as one
// network. The collector reduced each station along one chain of backsights,
// and its coordinates miss the job's own distances by up to 17 mm (5 to 6),
// so they are met within the adjustment's ellipses, not to the millimetre;
// the observations themselves fit the adjusted stations better than their
// stated precision.
TEST_F(RealFieldStations, JobXmlNetworkIsAdjustedAndMeetsTheCollectorsReductions) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const std::string stem = RunReal("vargiattila-jobxml-APT_0321_V3.jxl");
  const std::map<std::string, Xy> expected = JobXmlReductions();
  ASSERT_EQ(expected.size(), 13u);
  const auto control = Control(stem + ".kc");
  std::map<std::string, double> major;  // the error ellipse's semi-axis, as reported
  double sigma0 = -1;
  for (std::string line : ReadLines(dir_ / (stem + ".bs")).value_or(std::vector<std::string>())) {
    const std::vector<std::string> f = SplitFields(line = Trim(Tcvn3ToUtf8(line)));
    if (f.size() >= 11 && expected.contains(f[0]) && f[1].find('.') != std::string::npos)
      major.try_emplace(f[0], Val(f[f.size() - 4]));
    if (sigma0 < 0 && f.size() >= 3 && f[f.size() - 3] == "m0") sigma0 = Val(f.back());
  }
  EXPECT_EQ(major.size(), 12u);  // every station but the keyed one
  EXPECT_TRUE(sigma0 > 0 && sigma0 < 1) << sigma0;
  double largest = 0;
  for (const auto& [name, at] : expected) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(control.contains(name));
    const double off = std::hypot(control.at(name).x - at.x, control.at(name).y - at.y);
    EXPECT_LE(off, name == "4" ? 0.005 : 3 * major[name]);
    largest = std::max(largest, off);
  }
  RecordProperty("largest_difference_m", std::to_string(largest));
  // The set-up that the keyed azimuth orients is listed with no orientation
  // distance (none was measured).
  const std::string listing = FileBytes(dir_ / (stem + ".cpv"));
  const std::size_t at = listing.find("PV=0900000");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(listing.substr(at, listing.find('\r', at) - at).find('.'), std::string::npos);
}

// The step between the book and the run, on books of exact level sights:
// what it gives the run as known points and what it reports.
struct Shot {
  std::string name;
  Xy at;
  bool check = true;  // a sight on a known point or a station ("KT"); else a detail point
  double error = 0;   // put into the reading, seconds
  double out = 0;     // put into the distance, metres
};

// A set-up on `at` oriented on its first shot, every shot with its distance.
std::string Block(const std::string& station, Xy at, const std::vector<Shot>& shots) {
  const auto azimuth = [&](Xy to) { return std::atan2(to.y - at.y, to.x - at.x) * 180 / kPi; };
  std::string out = "TR " + station + " 1.500\r\nDKD " + shots.front().name + "\r\n";
  for (const Shot& s : shots) {
    const double reading = azimuth(s.at) - azimuth(shots.front().at) + s.error / 3600;
    const long long tenths = std::llround(std::fmod(reading + 720, 360) * 36000);
    const double packed = tenths / 36000 * 10000 + tenths / 600 % 60 * 100 + tenths % 600 / 10.0;
    out += s.name + " " + Mask(packed, "0.0") + " " +
           Mask(std::hypot(s.at.x - at.x, s.at.y - at.y) + s.out, "0.000") + " 900000 1.500" +
           (&s == &shots.front() ? " " + s.name
            : s.check            ? " " + s.name + " KT"
                                 : "") +
           "\r\n";
  }
  return out;
}

const Xy kD{880, 2090};

struct Step {
  Survey survey;
  std::vector<KnownPoint> known;  // A, B, C, D, then what the step added
  std::string report;             // its lines, each ended by a newline
};

// The step on the book, the known points A to D given at height 10 but for
// the heights of C and D.
Step Compute(const std::string& book, double hc = 10, double hd = 10) {
  Step step;
  step.survey.book = book;
  for (const auto& [name, at, h] : {std::tuple{"A", kA.at, 10.0}, std::tuple{"B", kB.at, 10.0},
                                    std::tuple{"C", kC.at, hc}, std::tuple{"D", kD, hd}}) {
    step.known.push_back({name, Number(at.x), Number(at.y), Number(h)});
  }
  ComputeFieldStations(step.survey, step.known, true);
  for (const ReportEntry& e : step.survey.report) step.report += step.survey.TextOf(e) + "\n";
  return step;
}

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A free station's height goes to the run only when the net's heights agree;
// its plane coordinates all the same.
TEST(FieldStationsStep, ADoubtfulHeightIsWithheld) {
  const std::string book =
      Block("S", kStation, {{"A", kA.at}, {"B", kB.at}, {"C", kC.at}, {"D", kD}});
  for (const auto& [hc, hd, height] :
       {std::tuple{10.0, 10.0, "10.000"}, std::tuple{12.0, 7.0, ""}}) {
    const Step step = Compute(book, hc, hd);
    ASSERT_EQ(step.known.size(), 5u) << step.report;
    EXPECT_EQ(step.known[4], (KnownPoint{"S", "1010.000", "2070.000", height}));
    EXPECT_EQ(Count(step.report, msg::kHeightsDoubtful), *height ? 0u : 1u) << step.report;
  }
}

// What the step gives the run (the stations it adds to the known points, a
// tie point two free stations shoot never among them) and the lines it
// reports of each message. A free station with a distance half a metre out:
// with two known points nothing shows it up, with four it is left out. A
// traverse A-T1-T2-C (A oriented on D, C on B) with an error in T1's angle:
// one that either of T1's two directions explains (both named, no line of
// residuals unexplained), one beyond the misclosure's limit.
TEST(FieldStationsStep, WhatTheStepGivesTheRunAndReports) {
  const Xy t1{1180, 2220}, t2{1160, 2360};
  const auto traverse = [&](double error) {
    return Block("A", kA.at, {{"D", kD}, {"T1", t1}}) +
           Block("T1", t1, {{"A", kA.at}, {"T2", t2, true, error}}) +
           Block("T2", t2, {{"T1", t1}, {"C", kC.at}}) +
           Block("C", kC.at, {{"T2", t2}, {"B", kB.at}});
  };
  const Shot a{"A", kA.at}, b{"B", kB.at}, bOut{"B", kB.at, true, 0, 0.5}, c{"C", kC.at},
      d{"D", kD}, p101{"101", k101, false};
  const std::string_view messages[] = {msg::kLeftOutAgree, msg::kOneOf, msg::kUnexplained,
                                       msg::kMisclosureOver, msg::kNotForDetail};
  struct Case {
    const char* what;
    std::string book;
    std::vector<std::string> added;
    std::vector<std::size_t> reported;  // lines of each of the messages
  };
  const Case cases[] = {
      {"a free station", Block("S", kStation, {a, b, p101}), {"S"}, {0, 0, 0, 0, 0}},
      {"a distance out", Block("S", kStation, {a, bOut, p101}), {}, {0, 0, 1, 0, 1}},
      {"a distance out, seen", Block("S", kStation, {a, bOut, c, d}), {"S"}, {1, 0, 0, 0, 0}},
      {"two free stations tied",
       Block("S", kStation, {a, b, p101}) + Block("T", {1060, 2140}, {c, d, p101}),
       {"S", "T"},
       {0, 0, 0, 0, 0}},
      {"a traverse", traverse(0), {"T1", "T2"}, {0, 0, 0, 0, 0}},
      {"a traverse, an angle out", traverse(30), {}, {0, 2, 0, 0, 2}},
      {"a traverse over its limit", traverse(120), {}, {0, 2, 0, 1, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Step step = Compute(k.book);
    std::vector<std::string> added;
    for (std::size_t n = 4; n < step.known.size(); ++n) added.push_back(step.known[n][0]);
    EXPECT_EQ(added, k.added) << step.report;
    EXPECT_EQ(step.survey.adjusted.size(), k.added.size());
    std::vector<std::size_t> reported;
    for (const std::string_view m : messages) reported.push_back(Count(step.report, m));
    EXPECT_EQ(reported, k.reported) << step.report;
  }
}

// A recording of set-ups on the known A (oriented by a keyed azimuth, no
// second known point) and on two new stations: when the new stations sight
// one another and A again, the links hold a loop and the book takes the
// adjustment's form, the azimuth fixing the net's rotation; a chain that
// only goes out and back stays a chain of pegs.
TEST(FieldStationsStep, ANetOnOneKnownPointAndAnAzimuthIsAdjusted) {
  const Xy t1{1180, 2220}, t2{1160, 2360};
  const auto sight = [](Xy from, const std::string& name, Xy at, double zero) {
    kavu::Sight s;
    s.target = name;
    s.reading = Wrap360(std::atan2(at.y - from.y, at.x - from.x) * 180 / kPi - zero);
    s.zenith = 90;
    s.horizontal = std::hypot(at.x - from.x, at.y - from.y);
    s.targetHeight = 1.5;
    return s;
  };
  const auto setUp = [](const std::string& station, const std::string& backsight,
                        std::vector<kavu::Sight> shots) {
    kavu::SetUp su;
    su.station = station;
    su.instrumentHeight = 1.5;
    su.backsight = backsight;
    su.shots = std::move(shots);
    return su;
  };
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "the stations sight one another" : "out and back");
    Recording r;
    r.known.push_back({"A", {kA.at.x, kA.at.y, 10.0}});
    kavu::SetUp onA = setUp("A", "RO", {sight(kA.at, "T1", t1, 200)});
    onA.backsightAzimuth = 200;
    onA.backsightCircle = 0;
    if (loop) onA.shots.push_back(sight(kA.at, "T2", t2, 200));
    r.setUps = {onA, setUp("T1", "A", {sight(t1, "A", kA.at, 17), sight(t1, "T2", t2, 17)}),
                setUp("T2", "T1", {sight(t2, "T1", t1, 301)})};
    if (loop) r.setUps.back().shots.push_back(sight(t2, "A", kA.at, 301));
    const std::string book = WriteFieldBook(r).book;
    EXPECT_EQ(book.find("DKC") == std::string::npos, loop) << book;
    EXPECT_NE(book.find("DKD PV=2000000"), std::string::npos) << book;
    if (!loop) continue;
    // The distance back to a station of a short name is a check on it, never
    // a detail point of its name.
    for (const char* back : {"1.500 A\r\n", "1.500 T1\r\n"})
      EXPECT_EQ(book.find(back), std::string::npos) << book;
    const Step step = Compute(book);
    ASSERT_EQ(step.known.size(), 6u) << step.report;
    for (const auto& [k, at] : {std::pair{4, t1}, std::pair{5, t2}}) {
      EXPECT_NEAR(Val(step.known[k][1]), at.x, 0.001) << step.known[k][0];
      EXPECT_NEAR(Val(step.known[k][2]), at.y, 0.001) << step.known[k][0];
    }
  }
}

}  // namespace
}  // namespace kavu::testing
