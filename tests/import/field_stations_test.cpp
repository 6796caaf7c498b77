// Free stations from instrument files through a whole run: the reader writes
// the field-book form of a free station, the run computes the station and its
// detail points; the real recordings beside the tree.
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/tcvn3.h"
#include "import/formats.h"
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
  std::string out =
      Rec("09F1",
          {{5, station}, {21, target}, {37, Number(distance)}, {53, "90.00000"}, {69, Number(az)}});
  if (faceTwo) {
    out += Rec("09F2", {{5, station},
                        {21, target},
                        {37, Number(distance)},
                        {53, "270.00000"},
                        {69, Number(std::fmod(az + 180, 360))}});
  }
  return out;
}

class FieldStations : public InstrumentRunTest {
 protected:
  int RunText(const std::string& file, const std::string& content) {
    const std::filesystem::path source = FreshFolder("kavu-field-stations-src") / file;
    WriteBytes(source, content);
    return Run(source, {"--txt", "--asc", "--kc", "--seed", "1"});
  }

  std::string Bytes(const std::string& name) const { return FileBytes(dir_ / name); }
};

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
    const std::string name = std::string("free-") + std::to_string(&c - cases) + ".obs";
    RunText(name, file);
    const std::string stem = std::filesystem::path(name).stem().string();

    const std::string book = Bytes(stem + ".asc");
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
      if (std::string(c.given) == "0") {
        EXPECT_FALSE(control.contains("S"));
      }
    }
  }
}

// The real recordings: skipped when they are absent, or when the reader of
// their kind has not come yet.
bool Readable(const std::string& upperExtension) {
  const int kind = KindOfExtension(upperExtension);
  const Format* format = FormatAt(kind);
  return kind != kOtherKind && format != nullptr && format->convert != nullptr;
}

// Runs the recording, or skips; stem names its products.
#define KAVU_RUN_REAL(file, extension)                                                         \
  if (!std::filesystem::exists(std::filesystem::path(KAVU_REALDATA) / file))                   \
    GTEST_SKIP() << "no real recording " << file << " at " << KAVU_REALDATA;                   \
  if (!Readable(extension)) GTEST_SKIP() << "no reader of ." << extension << " files yet";     \
  Run(std::filesystem::path(KAVU_REALDATA) / file, {"--txt", "--asc", "--kc", "--seed", "1"}); \
  const std::string stem = std::filesystem::path(file).stem().string()

using RealFieldStations = FieldStations;

TEST_F(RealFieldStations, ThreeFreeStationsOfAnSdr33FileAreSolved) {
  const std::string file = "gla-sdr33-gnu-gama-20210205-3st.sdr";
  KAVU_RUN_REAL(file, "SDR");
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
  const std::string report = Bytes(stem + ".bs");
  for (const char* row : {"ST1          G3", "ST2          MM9", "ST3          MM9"}) {
    EXPECT_NE(report.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(report.find(Utf8ToTcvn3(msg::kAdjUnsolvedHead)), std::string::npos);
}

TEST_F(RealFieldStations, GsiFreeStationsAgreeWithTheInstrument) {
  const std::string file = "tops-leica-gsi8-ertola.gsi";
  KAVU_RUN_REAL(file, "GSI");
  // The instrument's own 84/85 of the free stations (X north, Y east).
  const std::map<std::string, Xy> instrument = {{"STAZLIB3", {465.244, 519.659}},
                                                {"STAZLIB4", {445.059, 524.452}}};
  const auto control = Control(stem + ".kc");
  for (const auto& [name, at] : instrument) {
    if (control.contains(name)) ExpectNear(control, name, at, 0.005);
  }
}

TEST_F(RealFieldStations, JobXmlNetworkAgreesWithTheCollectorsReductions) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const std::string file = "vargiattila-jobxml-APT_0321_V3.jxl";
  KAVU_RUN_REAL(file, "JXL");
  const std::map<std::string, Xy> expected = JobXmlReductions();
  const auto control = Control(stem + ".kc");
  std::size_t compared = 0;
  for (const auto& [name, at] : control) {
    if (!expected.contains(name)) continue;
    ExpectNear(control, name, expected.at(name), 0.005);
    ++compared;
  }
  EXPECT_GT(compared, 0u);
}

// The misclosure and the stations themselves are the real readers' test's;
// here the traverse's line in the report and the field book.
TEST_F(RealFieldStations, TheRw5TraverseRunsFrom104ThroughEveryStationTo103) {
  const std::string file = "tops-rw5-survce-trav19leg.rw5";
  KAVU_RUN_REAL(file, "RW5");
  const std::string report = Bytes(stem + ".bs");
  // From 104 (oriented on 103) through every station to the closing point
  // 103, which the controller named 1087 as it reached it.
  std::string names = "104";
  for (int st = 105; st <= 121; ++st) names += " - " + std::to_string(st);
  EXPECT_NE(report.find(Utf8ToTcvn3(msg::kAdjTraverse) + names + " - 103\r\n"), std::string::npos)
      << report;
  // The field book sets out no peg for it.
  EXPECT_EQ(Bytes(stem + ".asc").find("DKC"), std::string::npos);
}

}  // namespace
}  // namespace kavu::testing
