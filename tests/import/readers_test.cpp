// The readers of raw instrument files on short recordings: units, the
// content tests, faces and rounds, the orientation forms, and the run's
// reading of an orientation by azimuth; the kinds of file and the names of a
// job's files.
#include "import/readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "import/dispatch.h"
#include "import/formats.h"
#include "import/observations.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kSecond = 1.0 / 3600;

TEST(ReaderUnits, AnglesAsInstrumentsWriteThem) {
  const struct {
    const char* text;
    AngleUnit unit;
    std::optional<double> degrees;
  } angles[] = {
      {"74.3901", AngleUnit::PackedDms, 74 + 39 / 60.0 + 1 / 3600.0},  // never 74°39'00.99"
      {" +18.58235 ", AngleUnit::PackedDms, 18 + 58 / 60.0 + 23.5 / 3600.0},
      {"-0.3000", AngleUnit::PackedDms, -0.5},
      {"74.6000", AngleUnit::PackedDms, std::nullopt},  // 60 minutes
      {"74.0060", AngleUnit::PackedDms, std::nullopt},  // 60 seconds
      {"100", AngleUnit::Gon, 90.0},
      {"1600", AngleUnit::Mil, 90.0},
      {"12.5", AngleUnit::Degrees, 12.5},
      {"12,5", AngleUnit::Degrees, std::nullopt},
      {"", AngleUnit::Gon, std::nullopt},
  };
  for (const auto& a : angles) {
    const std::optional<double> got = AngleDegrees(std::string_view(a.text), a.unit);
    ASSERT_EQ(got.has_value(), a.degrees.has_value()) << a.text;
    EXPECT_NEAR(got.value_or(0), a.degrees.value_or(0), 1e-9) << a.text;
  }
}

TEST(ReaderUnits, AzimuthWordsReadBack) {
  const struct {
    double degrees;
    const char* word;
  } words[] = {
      {0, "PV=0000000"},
      {344 + 30 / 60.0 + 51 * kSecond, "PV=3443051"},
      {18 + 58 / 60.0 + 23.5 * kSecond, "PV=0185823.5"},
      {359.99999999, "PV=0000000"},
  };
  for (const auto& w : words) {
    EXPECT_EQ(AzimuthWord(w.degrees), w.word);
    const std::optional<double> back = AzimuthOfWord(w.word);
    ASSERT_TRUE(back) << w.word;
    EXPECT_NEAR(std::remainder(*back - w.degrees, 360), 0, 0.05 * kSecond) << w.word;
  }
  for (const char* other : {"PV=", "PV=12a", "PV=3606000", "PV=0006000", "pv=0000000", "KC01"}) {
    EXPECT_FALSE(AzimuthOfWord(other)) << other;
  }
}

std::string Times(const std::string& line, int n) {
  std::string out;
  while (n-- > 0) out += line;
  return out;
}

// Each content test takes its own family's lines and none of the others'.
TEST(ReaderContent, EachFamilyIsToldFromTheOthers) {
  const struct {
    const char* family;
    std::string content;
  } samples[] = {
      {"gsi",
       "110001+00000850 21.322+28199190 22.322+09784250 31..00+00072875\r\n"
       "110002+00000851 21.322+27483760 22.322+09903080 31..00+00040636\r\n"},
      {"gsi", "*110001+0000000000000850 21.324+0000000001234560 22.324+0000000009000000\r\n"},
      {"gt7",
       "JOB,TEST\r\nUNITS M,D\r\nSTN 1001,0.000,\r\nXYZ 4000,2000,100\r\n"
       "SS 100,0.000,code\r\nSD 29.3901,87.4700,2.165\r\n"},
      {"rw5",
       "JB,NMjob\r\nMO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\nOC,OP1,N 1,E 1,EL1\r\n"
       "SS,OP1,FP2,AR12.4721,ZE87.0237,SD3.107000,--\r\n"},
      {"nikon",
       "CO,Nikon RAW data format V2.00\r\nST,1,,,,1.286,0.0000,0.0000\r\n"
       "SS,2,1.800,30.188,0.0000,88.5655,16:21:20,HC\r\n"},
      {"sdr", "00NMSDR33 V04-04.02\r\n02TP00010.000 0.000 0.000 1.500\r\n"},
      // As many other lines as records; the STX and ^Z of a download are no
      // lines; records after a few lines of something else.
      {"sdr", "00NMSDR33 V04-04.02\r\nhello world\r\n"},
      {"sdr", "\x02\r\n00NMSDR33 V04-04.02\r\n\x1a\r\n"},
      {"sdr", Times("JUNK LINE\r\n", 4) + Times("02TP00010.000 0.000 0.000 1.500\r\n", 6)},
      // A GSI block among as many lines of something else is no GSI file.
      {"none", "110001+00000850 21.322+28199190\r\nhello world\r\n"},
      // Record codes set off by a comma are a table's, not SDR records.
      {"none", "01TP,1,2\r\n02TP,3,4\r\n"},
      {"none", "Pt,E,N,H,Code\r\n1,100.0,200.0,10.0,A\r\n2,101.0,201.0,10.0,B\r\n"},
      {"none", ""},
  };
  for (const auto& s : samples) {
    SCOPED_TRACE(s.family);
    const std::string family = s.family;
    EXPECT_EQ(LooksLikeGsi(s.content), family == "gsi");
    EXPECT_EQ(LooksLikeGts7(s.content), family == "gt7");
    EXPECT_EQ(LooksLikeRw5(s.content), family == "rw5");
    EXPECT_EQ(LooksLikeNikon(s.content), family == "nikon");
    EXPECT_EQ(LooksLikeSdr(s.content), family == "sdr");
  }
}

// A GTS-7 set-up on A oriented on B.
const std::string kGts7Head =
    "UNITS M,D\r\nSTN A,1.500,\r\nXYZ 2000,1000,10\r\nBKB B,90.0000,0.0000\r\n"
    "XYZ 2100,1000,10\r\n";
// Face I on point 1, then the face II line of the second round.
std::string Gts7Pair(const std::string& faceTwo) {
  return kGts7Head + "SS 1,1.300,\r\nSD 30.0000,90.0000,10.000\r\nSS 1,1.300,\r\n" + faceTwo +
         "\r\n";
}
// An RW5 job in a length unit: K2 100 units north of K1, a level shot of
// 10000 units with instrument and prism 5 units up.
std::string Rw5Feet(const char* unit) {
  return std::string("MO,AD0,") + unit +
         ",SF1.00000000,AU0\r\nSP,PNK1,N 1000,E 2000,EL10\r\nSP,PNK2,N 1100,E 2000,EL10\r\n"
         "OC,OPK1\r\nLS,HI5,HR5\r\nBK,OPK1,BPK2,BS0.0000,BC0.0000\r\n"
         "SS,OPK1,FPP,AR90.0000,ZE90.0000,SD10000.000\r\n";
}

// A Nikon set-up with its vertical angles read from the zenith or the
// horizon, one shot deleted.
std::string NikonZeroVa(const char* zero) {
  return std::string("CO,Angle Units: DDDMMSS\r\nCO,Coord Order: ENZ\r\n") +
         "MP,1,,200.000,100.000,5.000,ST\r\nCO,Zero VA: " + zero +
         "\r\nST,1,,,,1.400,0.0000,0.0000\r\n*SS,2,1.500,30.000,0.0000,1.0000,16:13:53,X\r\n"
         "SS,2,1.500,30.000,0.0000,1.0000,16:13:53,HC\r\nSS,3,1.500,30.000,10.0000,89.0000,"
         "TREE\r\n";
}

// The book of each family's short recording: every line listed in it once,
// as many lines as counted, and the report holding the text (or empty).
TEST(FieldBookWriter, LinesOfEachFamily) {
  const char* const disagree = "cac lan do lech nhau";
  const struct {
    Conversion (*convert)(const InstrumentFile&);
    std::string recording;
    std::vector<const char*> lines;
    std::size_t size = 0;            // the book's lines, when counted
    const char* reported = nullptr;  // a text of the report; none: nothing reported
  } cases[] = {
      // GSI words: the unit in each word's sixth character (gon, tenths of a
      // millimetre, international feet), 87 in force until changed, dashes as
      // no height, 82 the northing, a station of a code block.
      {ConvertGsi,
       "410001+00000002 42....+0000STN1 43....+00001500\r\n"
       "110001+0000000B 21.322+00000000 22.322+10000000 31..00+00005000\r\n"
       "*110002+0000000000000007 21.324+0000000001234560 22.324+0000000009000000 "
       "31..06+0000000000123456 87..10+0000000000001700\r\n"
       "110003+00000008 21.322+10000000 22.322+10000000 31..00+00010000\r\n"
       "110004+00000009 81..00+00001000 82..00+00002000 83..00+000-----\r\n"
       "110005+00000010 81...1+10000000 82...1+20000000\r\n",
       {"TR 9 2.000 1.000", "TR 10 6096.000 3048.000", "TR STN1 1.500", "DKD B",
        "7 123456 12.346 900000 1.700", "8 900000 10.000 900000 1.700"}},
      // A .gre file of a recorder that writes GSI words is read as GSI (the
      // SDR records of older ones are read in the golden books).
      {FormatAt(7)->convert,
       "110009+00000009 81..00+00001000 82..00+00002000\r\n",
       {"TR 9 2.000 1.000"}},
      // GTS-7: the zenith of an HD line from its horizontal and height
      // distances, a slope of a millimetre as no distance, the code in the
      // third field; rounds on one target at two target heights stay two
      // records; B given twice is one point.
      {ConvertGts7,
       kGts7Head + "SS 2,1.300,\r\nHD 45.0000,10.000,1.000\r\nSS 3,1.300,\r\n" +
           "SD 60.0000,90.0000,0.001\r\nSS 4,1.300,CA\r\nSD 120.0000,90.0000,5.000\r\n" +
           "SS 1,1.300,\r\nSD 30.0000,90.0000,10.000\r\nSS 1,1.500,\r\n" +
           "SD 30.0000,90.0000,10.000\r\nBS B,1.300,\r\nXYZ 2100,1000,10\r\n" +
           "SS 5,1.300,\r\nSD 10.0000,90.0000,5.000\r\n",
       {"2 450000 10.000 841721.9 1.300", "3 600000 0.000 900000 1.300",
        "4 1200000 5.000 900000 1.300 CA", "1 300000 10.000 900000 1.300",
        "1 300000 10.000 900000 1.500", "5 100000 5.000 900000 1.300",
        "TR B 1000.000 2100.000 10.000"}},
      // Face II reduced to face I, the pair written once as its mean; a pair
      // 100" or 5 cm apart is reported and written one by one.
      {ConvertGts7, Gts7Pair("SD 210.0002,270.0000,10.000"), {"1 300001 10.000 900000 1.300"}, 5},
      {ConvertGts7,
       Gts7Pair("SD 210.0100,270.0000,10.000"),
       {"1 300000 10.000 900000 1.300", "1 300100 10.000 900000 1.300"},
       6,
       disagree},
      {ConvertGts7,
       Gts7Pair("SD 210.0002,270.0000,10.050"),
       {"1 300000 10.000 900000 1.300", "1 300002 10.050 900000 1.300"},
       6,
       disagree},
      // Lengths in the feet each recording declares, international or US
      // survey feet: 10000 ft of slope at a level sight, the prism 5 ft up.
      {ConvertGts7,
       "UNITS F,D\r\nSTN A,5.000,\r\nXYZ 1000,2000,10\r\nBKB B,0.0000,0.0000\r\n"
       "XYZ 1000,2100,10\r\nSS P,5.000,\r\nSD 90.0000,90.0000,10000.000\r\n",
       {"P 900000 3048.000 900000 1.524", "TR A 1.524"}},
      {ConvertRw5, Rw5Feet("UN2"), {"P 900000 3048.006 900000 1.524", "TR K1 1.524"}},
      {ConvertRw5, Rw5Feet("UN0"), {"P 900000 3048.000 900000 1.524", "TR K1 1.524"}},
      {ConvertNikon,
       "CO,Dist Units: US Feet\r\nCO,Angle Units: DDDMMSS\r\nMP,K1,,1000,2000,10\r\n"
       "MP,K2,,1100,2000,10\r\nST,K1,,K2,,5,0.0000,0.0000\r\n"
       "SS,P,5,10000,90.0000,90.0000,10:00:00,\r\n",
       {"P 900000 3048.006 900000 1.524", "TR K1 1.524"}},
      // Nikon's F1 and F2 sights on the backsight are its two faces: meaned,
      // they give the orientation distance record at reading 0 and zenith 90.
      {ConvertNikon,
       "CO,Dist Units: Metres\r\nCO,Angle Units: DDDMMSS\r\nMP,K1,,1000,2000,10\r\n"
       "MP,BSP,,1100,2000,10\r\nST,K1,,BSP,,1.5,0.0000,0.0000\r\n"
       "F1,BSP,1.5,100.000,0.0000,90.0000,10:00:00,\r\n"
       "F2,BSP,1.5,100.000,180.0000,270.0000,10:00:01,\r\n",
       {"BSP 00000 100.000 900000 1.500 BSP", "TR K1 1.500"}},
      // The vertical angle as declared, the coordinates in the order declared
      // (ENZ), a deleted record passed over, the code after the time or in
      // its place.
      {ConvertNikon,
       NikonZeroVa("Zenith"),
       {"TR 1 100.000 200.000 5.000", "2 00000 0.524 10000 1.500 HC",
        "3 100000 29.995 890000 1.500 - TREE"},
       5},
      {ConvertNikon, NikonZeroVa("Horizon"), {"2 00000 29.995 890000 1.500 HC"}},
      // RW5: a backsight of known coordinates orients as ever; an azimuth
      // without one gets the azimuth form; a foresight to a later set-up
      // becomes its peg, its reading to the whole second (a longer one would
      // end the peg file's block). Q9, sighted without a distance only, is
      // where the controller put it; K2 stands due north of K1, as the
      // azimuth says.
      {ConvertRw5,
       "MO,AD0,UN1,SF1.00000000,AU0\r\n"
       "SP,PNK1,N 1000,E 2000,EL10\r\nSP,PNK2,N 1100,E 2000,EL10\r\n"
       "OC,OP K1,N 1000,E 2000,EL10\r\nLS,HI1.500,HR1.300\r\n"
       "BK,OPK1,BPK2,BS0.0000,BC0.0000\r\n"
       "SS,OPK1,FP6,AL90.0000,ZE90.0000,SD20.000\r\n"
       "SS,OPK1,FP7,DL30.0000,ZE90.0000,SD20.000\r\n"
       "SS,OPK1,FP8,AR45.0000,VA5.0000,SD20.000\r\n"
       "SS,OPK1,FPQ9,AR10.0000,ZE90.0000\r\n"
       "TR,OPK1,FPT1,AR90.00001,ZE90.0000,SD50.000\r\n"
       "OC,OPT1\r\nBK,OPT1,BPX9,BS123.4500,BC10.0000\r\n"
       "SS,OPT1,FP5,AR20.0000,ZE90.0000,SD10.000,--kerb\r\n"
       "OC,OPQ9,N 1200,E 2000,EL10\r\nBK,OPQ9,BPK1,BS180.0000,BC0.0000\r\n"
       "SS,OPQ9,FP11,AR0.0000,ZE90.0000,SD5.000\r\n",
       {"DKD K2", "6 2700000 20.000 900000 1.300", "7 1500000 20.000 900000 1.300",
        "8 450000 19.924 850000 1.300", "TR Q9 1200.000 2000.000 10.000",
        "T1 900000 50.000 900000 1.300 DKCT1", "TR DKCT1 1.500", "DKD PV=1234500 X9",
        "5 100000 10.000 900000 1.300 - kerb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recording);
    const Conversion conversion = c.convert({c.recording, 0, {}});
    const std::vector<std::string> lines = BookLines(conversion);
    for (const char* line : c.lines) EXPECT_EQ(std::ranges::count(lines, line), 1) << line;
    EXPECT_TRUE(c.size == 0 || lines.size() == c.size) << conversion.book;
    const std::string report = Joined(conversion.report);
    EXPECT_EQ(c.reported ? report.find(c.reported) != std::string::npos : report.empty(), true)
        << report;
  }
}

// Traverses built from stations placed by construction, the readings and
// distances computed from them: one that closes on other known points, one
// that closes through a check shot's name (the point the next set-up
// occupies), a loop back on its first station, and an open one.
class ConstructedTraverse : public InstrumentRunTest {
 protected:
  // D.MMSSss, to a hundredth of a second.
  static std::string Packed(double degrees) {
    const long long h = std::llround(std::fmod(degrees + 720, 360) * 360000);
    return Mask(h / 360000 + h / 6000 % 60 / 100.0 + h % 6000 / 1e6, "0.000000");
  }
  static double Azimuth(Xy from, Xy to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
  }
  // A set-up on `at` oriented on `back`, its shots on the targets.
  static std::string SetUp(const std::string& station, Xy at, const std::string& back, Xy b,
                           const std::vector<std::pair<std::string, Xy>>& shots,
                           const std::string& note = "") {
    std::string out = "OC,OP" + station + "\r\nLS,HI1.500,HR1.500\r\nBK,OP" + station + ",BP" +
                      back + ",BS,BC0.0000\r\nBD,OP" + station + ",FP" + back +
                      ",AR0.0000,ZE90.0000,SD" +
                      Mask(std::hypot(b.x - at.x, b.y - at.y), "0.0000") + "\r\n";
    for (const auto& [name, to] : shots) {
      out += "FD,OP" + station + ",FP" + name + ",AR" + Packed(Azimuth(at, to) - Azimuth(at, b)) +
             ",ZE90.0000,SD" + Mask(std::hypot(to.x - at.x, to.y - at.y), "0.0000") +
             (name == "9001" ? note : "") + "\r\n";
    }
    return out;
  }
};

TEST_F(ConstructedTraverse, ClosedOnesAreAdjustedOpenOnesChainPegs) {
  const Xy k1{1000, 2000}, k2{1000, 1800}, t1{1050, 2150}, t2{1020, 2300}, k3{1080, 2420},
      k4{1200, 2420};
  const std::string head =
      "MO,AD0,UN1,SF1.00000000,AU0\r\nSP,PNK1,N 1000,E 2000,EL10\r\n"
      "SP,PNK2,N 1000,E 1800,EL10\r\nSP,PNK3,N 1080,E 2420,EL10\r\nSP,PNK4,N 1200,E 2420,EL10\r\n" +
      SetUp("K1", k1, "K2", k2, {{"T1", t1}}) + SetUp("T1", t1, "K1", k1, {{"T2", t2}});
  const struct {
    const char* what;
    std::string rest;  // T2's set-up and what follows
    bool closed;
  } cases[] = {
      {"closes on K3, oriented on K4 there",
       SetUp("T2", t2, "T1", t1, {{"K3", k3}}) + SetUp("K3", k3, "T2", t2, {{"K4", k4}}), true},
      {"closes on K3 through a check shot's name, written without its dot",
       SetUp("T2", t2, "T1", t1, {{"9001", k3}}, ",--CK,K3") +
           SetUp("9001", k3, "T2", t2, {{"K4", k4}}),
       true},
      {"a loop back on K1", SetUp("T2", t2, "T1", t1, {{"K1", k1}}), true},
      {"open: nothing to close on", SetUp("T2", t2, "T1", t1, {{"P5", {1000, 2300}}}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stem = "trav" + std::to_string(&c - cases);
    const fs::path file = FreshFolder("kavu-" + stem) / (stem + ".rw5");
    WriteBytes(file, head + c.rest);
    Run(file, {"--asc", "--kc", "--seed", "1"});
    const std::string book = FileBytes(dir_ / (stem + ".asc"));
    EXPECT_EQ(book.find("DKC") == std::string::npos, c.closed) << book;
    EXPECT_EQ(fs::exists(dir_ / (stem + ".bs")), c.closed);
    const std::map<std::string, Xy> control = Control(stem + ".kc");
    const std::string prefix = c.closed ? "" : "DKC";
    ExpectNear(control, prefix + "T1", t1, 0.002);
    ExpectNear(control, prefix + "T2", t2, 0.002);
    EXPECT_FALSE(control.contains("9001"));
    if (c.closed) {
      // The sight back on each station with its distance, the foresight a check.
      EXPECT_NE(book.find("T1 1.500\r\nDKD K1\r\n"), std::string::npos) << book;
      EXPECT_NE(book.find(" T2 KT\r\n"), std::string::npos) << book;
    }
  }
}

// ST 4's backsight azimuth on 1 is the reverse of the azimuth 1 -> 4 that
// the shot from 1 gives.
using RealNikon = RealRecordingTest;

TEST_F(RealNikon, BacksightAzimuthAgreesWithTheShot) {
  const Recording r = ReadNikon(Real("tops-nikon-dtm330.raw"));
  std::optional<double> from1, backsight4;
  for (const kavu::SetUp& su : r.setUps) {
    for (const Sight& shot : su.shots) {
      if (su.station == "1" && shot.target == "4") {
        from1 = shot.reading - su.backsightCircle.value_or(0) + su.backsightAzimuth.value_or(0);
        EXPECT_NEAR(*shot.zenith, 91 + 48 / 60.0 + 48 / 3600.0, 1e-9);  // a zenith
      }
    }
    if (su.station == "4") backsight4 = su.backsightAzimuth;
  }
  ASSERT_TRUE(from1 && backsight4);
  EXPECT_NEAR(std::remainder(*from1 + 180 - *backsight4, 360), 0, kSecond);
}

// The run orients a station of the azimuth form by its azimuth, and looks
// nothing up for it.
using AzimuthOrientation = InstrumentRunTest;

TEST_F(AzimuthOrientation, TheRunComputesFromTheAzimuth) {
  const fs::path book = FreshFolder("kavu-azimuth-book") / "az.asc";
  WriteBytes(book,
             "TR A 1000.000 2000.000 10.000\r\nTR A 1.500\r\nDKD PV=0900000 B\r\n"
             "P1 0000000 10.000 0900000 1.500\r\nP2 0900000 10.000 0900000 1.500\r\n"
             "TR Z 1.500\r\nDKD PV=0000000\r\nP3 0000000 10.000 0900000 1.500\r\n");
  EXPECT_EQ(Run(book, {"--txt", "--kc", "--seed", "1"}), kExitDataErrors);  // Z is not known
  const auto points = Coordinates("az.txt");
  ExpectNear(points, "P1", {1000, 2010});
  ExpectNear(points, "P2", {990, 2000});
  EXPECT_FALSE(points.contains("P3"));
  const std::string report = FileBytes(dir_ / "az.err");
  EXPECT_EQ(report.find("PV="), std::string::npos) << report;
  EXPECT_EQ(FileBytes(dir_ / "az.kc").find("PV="), std::string::npos);
}

// The kinds keep their indices and names (settings and scripts store the
// index), their patterns and extensions; only those names and indices read.
// The families added after the first ten follow them, every extension of a
// row leading to it.
TEST(Formats, TheKindsKeepTheirIndicesPatternsAndExtensions) {
  const struct {
    const char* name;
    const char* pattern;
    std::vector<std::string> extensions;
  } kinds[] = {
      {"asc", "*.asc", {"ASC"}}, {"sdr", "*.sdr", {"SDR"}},
      {"obs", "*.obs", {"OBS"}}, {"set", "*.set", {"SET"}},
      {"raw", "*.raw", {"RAW"}}, {"idx", "*.idx", {"IDX"}},
      {"tcm", "*.tcm", {"TCM"}}, {"gre", "*.gre", {"GRE"}},
      {"dn7", "*.dn7", {"DN7"}}, {"other", "*.*", {}},
      {"gsi", "*.gsi", {"GSI"}}, {"gt7", "*.gt7 *.gts7 *.700 *.dat", {"GT7", "GTS7", "700", "DAT"}},
      {"rw5", "*.rw5", {"RW5"}}, {"job", "*.job", {"JOB"}},
      {"jxl", "*.jxl", {"JXL"}},
  };
  ASSERT_EQ(Formats().size(), std::size(kinds));
  for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k) {
    const auto& kind = kinds[k];
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(FormatIndexOf(kind.name), k);
    EXPECT_EQ(FormatIndexOf(std::to_string(k)), k);
    EXPECT_EQ(PatternOfKind(k), kind.pattern);
    EXPECT_TRUE(FormatAt(k)->listText.ends_with("[" + std::string(kind.pattern) + "]"));
    for (const std::string& extension : kind.extensions) EXPECT_EQ(KindOfExtension(extension), k);
    // Every instrument family past the first ten is read and tested by content.
    EXPECT_TRUE(k < 10 || (FormatAt(k)->convert && FormatAt(k)->recognises));
  }
  const std::string beyond = std::to_string(Formats().size());
  for (const std::string refused : {"", "-1", "SDR", "sdr ", "1x", "auto", beyond.c_str()}) {
    EXPECT_EQ(FormatIndexOf(refused), std::nullopt) << refused;
  }
  for (const char* other : {"", "sdr", "TXT", "ASC2", "GT", "GTS"}) {
    EXPECT_EQ(KindOfExtension(other), 9) << other;
  }
  EXPECT_EQ(PatternOfKind(42), "*.*");
}

// The manual page and the README name every format by its number and name.
TEST(Formats, TheManualAndTheReadmeNameEveryFormat) {
  const std::string manual = FileBytes(KAVU_SOURCE "/packaging/kavu-cli.1");
  const std::string readme = FileBytes(KAVU_SOURCE "/README.md");
  int index = 0;
  for (const Format& format : Formats()) {
    const std::string entry = std::to_string(index++) + " " + std::string(format.name);
    EXPECT_NE(manual.find(entry), std::string::npos) << entry;
    EXPECT_NE(readme.find(entry), std::string::npos) << entry;
  }
}

// The names of a path, native on each system: on Windows with drive letters
// and backslashes (the system's absolute path gives the TRIDO folder).
TEST(DeriveJobFiles, ProductsAreNamedAfterTheFileNameOnly) {
  struct Case {
    const char *path, *folder, *stem, *extension, *tridoFolder, *regeneratedBook;
  };
  const Case cases[] = {
#ifdef _WIN32
      // A dot in a folder name does not rename the products.
      {"D:\\Đo vẽ\\My.Data\\Job1.v2.ASC", "D:\\Đo vẽ\\My.Data\\", "D:\\Đo vẽ\\My.Data\\Job1", "v2",
       "D:\\Đo vẽ\\TRIDO\\", "D:\\Đo vẽ\\TRIDO\\Job1.asc"},
      // Forward slashes are separators too.
      {"C:/data/survey/job1.sdr", "C:/data/survey/", "C:/data/survey/job1", "sdr",
       "C:\\data\\TRIDO\\", "C:\\data\\TRIDO\\job1.asc"},
      // At the drive root the folder has no parent: TRIDO goes into it.
      {"C:\\job1.asc", "C:\\", "C:\\job1", "asc", "C:\\TRIDO\\", "C:\\TRIDO\\job1.asc"},
      // A UNC path keeps its server and share; at the share's root TRIDO goes
      // into it.
      {"\\\\server\\Đo vẽ\\Xã 1\\job1.asc", "\\\\server\\Đo vẽ\\Xã 1\\",
       "\\\\server\\Đo vẽ\\Xã 1\\job1", "asc", "\\\\server\\Đo vẽ\\TRIDO\\",
       "\\\\server\\Đo vẽ\\TRIDO\\job1.asc"},
      {"//server/share/data/job1.sdr", "//server/share/data/", "//server/share/data/job1", "sdr",
       "\\\\server\\share\\TRIDO\\", "\\\\server\\share\\TRIDO\\job1.asc"},
      {"\\\\server\\share\\job1.asc", "\\\\server\\share\\", "\\\\server\\share\\job1", "asc",
       "\\\\server\\share\\TRIDO\\", "\\\\server\\share\\TRIDO\\job1.asc"},
#else
      // A dot in a folder name does not rename the products.
      {"/data/My.Data/Job1.v2.ASC", "/data/My.Data/", "/data/My.Data/Job1", "v2", "/data/TRIDO/",
       "/data/TRIDO/Job1.asc"},
      // At the root the folder has no parent: TRIDO goes into it.
      {"/job1.asc", "/", "/job1", "asc", "/TRIDO/", "/TRIDO/job1.asc"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const JobFiles job = DeriveJobFiles(c.path);
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{job.chosen, job.folder, job.stem, job.extension, job.tridoFolder,
                     job.regeneratedBook}),
              (Names{c.path, c.folder, c.stem, c.extension, c.tridoFolder, c.regeneratedBook}));
  }
}

// The kind is the first extension's; a name whose first extension names no
// kind ("ss.test.rw5", a data collector's habit) takes its last one's.
TEST(DeriveJobFiles, TheKindComesFromTheFirstExtensionThatNamesOneOrIsChosen) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"job.gsi", 10},       {"job.GSI.bak", 10}, {"ss.test.rw5", 12},
               {"a.b.c", kOtherKind}, {"job", kOtherKind}, {"job.txt.asc", 0}};
  for (const auto& c : cases) EXPECT_EQ(DeriveJobFiles(c.name).kind, c.kind) << c.name;
  // A kind chosen over the extension's: job.dat (a GTS-7 name) read as the
  // field book it is.
  const fs::path file = FreshFolder() / "job.dat";
  WriteBytes(file, "TR A 1 2 3\r\n");
  const PreparedBook prepared = CheckAndConvert({file.string(), 0, {}});
  EXPECT_EQ(std::tuple(prepared.kind, prepared.book),
            std::tuple(0, std::optional<std::string>("TR A 1 2 3\r\n")));
}

}  // namespace
}  // namespace kavu::testing
