// The converters against what was worked out by hand: the golden files of
// the SDR, Sokkia, SET, Topcom keyword and column files, converted byte for
// byte; short recordings of the rules the golden files do not hold; the
// converters' corners, each through a whole batch run in a folder of its own
// (the lines its products must hold, and no error report); and made-up
// recordings, one per header declaration, each run without a control file:
// the point P must land where an azimuth and a distance from the known points
// put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "import/converters.h"
#include "import/formats.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSdr20 = "00NMSDR20     V03-05    01-Jan-24 08:00 111111\r\n";
const std::string kSdr33 = "00NMSDR33     V04-04.02 01-Jan-24 08:00 111111\r\n";

// Records of the 4-column layout: 10-character numbers after 4-character
// identifiers.
std::string N(const std::string& text) { return text + std::string(10 - text.size(), ' '); }
std::string Known(const std::string& id, const std::string& x, const std::string& y,
                  const std::string& description = "") {
  return Rec("08KI", {{5, id}, {9, N(x)}, {19, N(y)}, {29, N("10.000")}, {49, description}});
}
std::string Station(const std::string& id, const std::string& x = "", const std::string& y = "",
                    const std::string& description = "") {
  const std::string h = x.empty() ? "" : "10.000";
  return Rec("02TP",
             {{5, id}, {9, N(x)}, {19, N(y)}, {29, N(h)}, {39, N("1.500")}, {49, description}});
}
std::string Backsight(const std::string& station, const std::string& target) {
  return Rec("07TP", {{5, station}, {9, target}});
}
// A level shot (zenith 90) with its slope distance and circle reading.
std::string Shot(const std::string& station, const std::string& target, const std::string& slope,
                 const std::string& reading) {
  return Rec("09F1",
             {{5, station}, {9, target}, {13, N(slope)}, {23, N("90.0000")}, {33, N(reading)}});
}

// The same records in the 16-column layout: every field right-aligned in 16.
std::string W(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }
std::string WideShot(const std::string& target, const std::string& slope,
                     const std::string& reading) {
  return Rec(
      "09F1",
      {{5, W("KC01")}, {21, W(target)}, {37, W(slope)}, {53, W("90.0000")}, {69, W(reading)}});
}

// The wide scene: station KC01 (5000, 3000), backsight KC02 100 m north of
// it, the prism at 1.5 m; P shot 90 degrees clockwise from KC02 at 50 m, so
// due east at (5000, 3050), H 10 + 1.5 - 1.5. The backsight's distance is
// blank: an angle-only sight.
std::string WideScene(const std::string& header) {
  std::string file = header;
  for (const auto& [id, x] : {std::pair{"KC01", "5000.000"}, std::pair{"KC02", "5100.000"}}) {
    file += Rec("08KI", {{5, W(id)}, {21, W(x)}, {37, W("3000.000")}, {53, W("10.000")}});
  }
  return file + Rec("02TP", {{5, W("KC01")}, {69, W("1.500")}}) +
         Rec("07TP", {{5, W("KC01")}, {21, W("KC02")}}) + Rec("03NM", {{5, "1.500"}}) +
         WideShot("KC02", "", "10.0000") + WideShot("P", "50.000", "100.0000");
}

struct Case {
  const char* file;  // its extension picks the kind
  std::string bytes;
  // Product (".asc" the converted book, "TRIDO" the regenerated one) and a
  // whole line it must hold.
  std::vector<std::pair<std::string, std::string>> shown;
  std::vector<std::string> not_computed = {};  // names the .txt must not list
  std::string control = {};  // a common control-point file, when the file has no known points
};

TEST(ConverterCases, ProductsOfEachCorner) {
  const Case cases[] = {
      // Lines ending in a tab have an empty last field: the points 10 m due
      // west of A, every word after the prism height keeping its blank.
      {"tabs.asc",
       "TR A 1000.000 1000.000 10.000\r\nTR B 900.000 1000.000 10.000\r\nTR A 1.500\r\nDKD B\r\n"
       "P1 0900000 10.000 0900000 1.5\t\r\nP2 0900000 10.000 0900000 1.5\tN\t\r\n",
       {{".td1", "P1       1000.000     990.000      10.000     1.500 "},
        {".td1", "P2       1000.000     990.000      10.000     1.500 N "},
        {".txt", "P1    1000.000    990.000            10  "},
        {".txt", "P2    1000.000    990.000            10 N "},
        {"TRIDO", "P1 0900000 10.000 0900000 1.5 "},
        {"TRIDO", "P2 0900000 10.000 0900000 1.5 N "}}},
      // With a common control file the book's own control points are passed
      // over: A and B stand where the file puts them, no conflict reported.
      {"own-control.asc",
       "TR A 5000.000 5000.000 10.000\r\nTR B 4900.000 5000.000 10.000\r\nTR A 1.500\r\nDKD B\r\n"
       "P1 0900000 10.000 0900000 1.5\r\n",
       {{".txt", "P1    1000.000    990.000            10  "}},
       {},
       "TR A 1000.000 1000.000 10.000\r\nTR B 900.000 1000.000 10.000\r\n"},
      // The set-up on 0012, listed without description, describes itself as
      // TRAM, 0013's name: it stays DKC0012, 20 due south of it at 50 m.
      {"setup-description.sdr",
       kSdr20 + Known("0013", "500.000", "600.000", "TRAM") + Known("0012", "100.000", "200.000") +
           Known("0014", "100.000", "300.000", "BS1") +
           Station("0012", "100.000", "200.000", "TRAM") + Backsight("0012", "0014") +
           Rec("03NM", {{5, "1.500"}}) + Shot("0012", "0014", "100.000", "0.0000") +
           Shot("0012", "0020", "50.000", "90.0000"),
       {{".asc", "TR DKC0012 1.500"}, {".txt", "20    50.000      200.000            10  "}}},
      // An angle-only backsight (blank distance) has nothing to check and is
      // not reported as a point without distance.
      {"angle-only-backsight.sdr",
       WideScene(kSdr33),
       {{".txt", "P     5000.000    3050.000           10  "}},
       {"KC02"}},
      // Face pairs, one face without distance and the other negative: |SD sin
      // Z| of the one that has it. P east of S at 50 m, Q north at 30 m.
      {"face-pairs.idx",
       "STN_ID \"S\"\r\nINST_HT 1.5;\r\n\r\n\r\n1,\"B\",1,0,90,100,1.5\r\n"
       "2,\"P\",1,90,90,,1.5\r\n3,\"P\",1,270,270,-50,1.5\r\n"
       "4,\"Q\",1,180,270,-30,1.5\r\n5,\"Q\",1,0,90,0,1.5\r\nEND SLOPE\r\n",
       {{".txt", "P     1000.000    1050.000           10  "},
        {".txt", "Q     1030.000    1000.000           10  "}},
       {},
       "TR S 1000 1000 10\r\nTR B 1100 1000 10\r\n"},
      // The identifier "538 " is the point 538 computed at (1000, 1050): the
      // set-up on it is DKC538, found among the computed points.
      {"padded-id.sdr",
       kSdr20 + Known("0001", "1000.000", "1000.000") + Known("0002", "1100.000", "1000.000") +
           Station("0001") + Backsight("0001", "0002") + Rec("03NM", {{5, "1.500"}}) +
           Shot("0001", "0002", "100.000", "0.0000") + Shot("0001", "538 ", "50.000", "90.0000") +
           Station("538 ") + Backsight("538 ", "0001") + Shot("538 ", "0001", "50.000", "0.0000") +
           Shot("538 ", "0600", "20.000", "90.0000"),
       {{".asc", "TR DKC538 1.500"}, {".txt", "600   1020.000    1050.000           10  "}}},
      // A control point without height keeps its blank column; a prism
      // height of 7 characters is set off from the zenith, and a shot without
      // description keeps the blank before it.
      {"blank-fields.sdr",
       kSdr20 + Rec("08KI", {{5, "0001"}, {9, N("1000.000")}, {19, N("1000.000")}}) +
           Known("0002", "1100.000", "1000.000") + Station("0001") + Backsight("0001", "0002") +
           Rec("03NM", {{5, "1.47400"}}) + Shot("0001", "0002", "100.000", "0.0000") +
           Shot("0001", "0020", "50.000", "90.0000"),
       {{".asc", "TR DKC0001    1000.000    1000.000           "},
        {".asc", "20     900000   50.000   900000 1.47400 "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path folder = FreshFolder("kavu-converter-cases") / fs::path(c.file).stem() / "data";
    fs::create_directories(folder);
    const fs::path file = folder / c.file;
    WriteBytes(file, c.bytes);
    std::vector<std::string> args{file.string(), "--asc", "--txt", "--seed", "1"};
    if (!c.control.empty()) {
      WriteBytes(folder / "control.txt", c.control);
      args.insert(args.end(), {"--control-file", (folder / "control.txt").string()});
    }
    Cli(args);

    const std::string stem = file.stem().string();
    auto product = [&](const std::string& kind) {
      return FileBytes(kind == "TRIDO" ? folder.parent_path() / "TRIDO" / (stem + ".asc")
                                       : folder / (stem + kind));
    };
    for (const auto& [kind, line] : c.shown) {
      EXPECT_NE(("\n" + product(kind)).find("\n" + line + "\r\n"), std::string::npos)
          << kind << ": '" << line << "'\n"
          << product(kind);
    }
    const std::string txt = product(".txt");
    for (const std::string& name : c.not_computed) {
      EXPECT_EQ(("\n" + txt).find("\n" + name + " "), std::string::npos) << name << "\n" << txt;
    }
    EXPECT_FALSE(fs::exists(folder / (stem + ".err"))) << product(".err");  // nothing to report
  }
}

// Each converter's golden file, every quirk of its kind in it, converted as
// the kind list's row of its kind converts it, against the book checked by
// hand.
TEST(Converters, MatchHandCheckedBooksByteForByte) {
  const struct {
    const char* file;
    int kind;
  } cases[] = {
      // Every record code and quirk (08CO and 08KI of one id, padded ids,
      // blocks without orientation, the backsight found through its
      // description or observed twice, prism heights before any); .gre files
      // (kind 7) read alike.
      {"sdr/codes.sdr", 1},
      {"sdr/codes.sdr", 7},
      // Keyed-in and set-up points, a point before its backsight, a backsight
      // name over its column, a blank distance, a backsight never observed.
      {"obs/codes.obs", 2},
      // Observations before and set-ups without observations, an orientation
      // before any prism height, long targets and lines, the 360 wrap, a
      // shot without identifier named by its code cut to 12.
      {"set/codes.set", 3},
      // Header lines, faces 1 and 2, heights and prisms as written, names
      // with blanks, blocks without END SLOPE; each block turned to its first
      // shot.
      {"idx/quirks.idx", 5},
      // The header line, set-ups in a row or last, number-0 lines that orient,
      // blank zenith, distance, prism and height, readings over 360 and turned
      // across 0, TCVN3 descriptions.
      {"tcm/quirks.tcm", 6},
  };
  for (const auto& c : cases) {
    const std::string file = c.file;
    EXPECT_EQ(FormatAt(c.kind)->convert({TestData(file), c.kind, {}}).book,
              TestData(file.substr(0, file.size() - 3) + "asc"))
        << file << " as kind " << c.kind;
  }
}

// An observation line: point number in 26-31, reading in 32-35 and 37-40,
// zenith in 41-44 and 46-49, distance 59-67, prism 68-73, description 75-84.
std::string Obs(std::string_view number, std::string_view deg, std::string_view mmss,
                std::string_view desc = "") {
  return std::string(31 - number.size(), ' ') + std::string(number) +
         std::string(4 - deg.size(), ' ') + std::string(deg) + " " + std::string(mmss) +
         "  90 0000            10.000  1.50 " + std::string(desc);
}

TEST(Converters, ShortRecordingsOfTheirRules) {
  std::string run_together = Obs("8", "90", "0000", "ABC");
  run_together[73] = '*';
  const struct {
    Conversion (*convert)(std::string_view);
    std::string file, book;
  } cases[] = {
      // Degrees, minutes and seconds: Q at 45.3000 is 45 30 00. P's two faces,
      // 0 10 00 and 179 50 00 at zenith 270 (359 50 00), straddle 0: their mean
      // is 0 00 00, not 180.
      {ConvertIdx,
       "ANGULAR DMS\nSTN_ID \"S\"\nINST_HT 1.5;\n\n\n1,\"B\",1,0,90,10,0\n"
       "2,\"Q\",1,45.3000,90,10,0\n3,\"P\",1,0.1000,90,10,0\n4,\"P\",1,179.5000,270,10,0\n",
       "TR S  1.5 \r\nDKD B\r\nB        00000   10.000   900000      0\r\n"
       "Q       453000   10.000   900000      0\r\nP        00000   10.000   900000      0\r\n"},
      // Gon and feet as declared: the backsight B at 0 and P at 100 gon (90
      // degrees) on face 1, 10 ft (3.048 m) at a zenith of 100 gon; R on face 2
      // at 350 and 320 gon (315 and 288 degrees, reduced to 135 and 72), then
      // on face 1 at 150 and 79.9 gon (135 and 71.91 degrees): the mean zenith
      // 71 57 18 turns the 10 ft slope into 2.898 m. Instrument and prism
      // heights are in feet too.
      {ConvertIdx,
       "ANGULAR GON\nLINEAR FEET\nSTN_ID \"S\"\nINST_HT 5;\n\n\n1,\"B\",1,0,100,10,1\n"
       "2,\"P\",1,100,100,10,1\n3,\"R\",1,350,320,10,1\n4,\"R\",1,150,79.9,10,1\n",
       "TR S  1.524 \r\nDKD B\r\nB        00000    3.048   900000  .3048\r\n"
       "P       900000    3.048   900000  .3048\r\nR      1350000    2.898   715718  .3048\r\n"},
      // 360 00 00 turns to 0; a reading of 0 00 05 still orients, and 90 00 00
      // then turns to 89 59 55; column 74, run into, is no part of the
      // description.
      {ConvertTcm,
       "h\nA\n" + Obs("0", "0", "0000", "DC05") + "\n" + Obs("7", "360", "0000") + "\nB\n" +
           Obs("1", "0", "0005", "DC06") + "\n" + run_together,
       "TR A 0.0\r\nDKD DC05\r\n0              0    10.000    900000    1.50 DC05\r\n"
       "7          00000    10.000    900000    1.50 \r\nTR B 0.0\r\nDKD DC06\r\n"
       "1          00005    10.000    900000    1.50 DC06\r\n"
       "8         895955    10.000    900000    1.50 ABC\r\n"},
      // Lines shorter than the columns read: a set-up without height, an
      // observation with nothing after its point number.
      {ConvertTcm, "h\nS\n                         12",
       "TR S 0.0\r\nDKD \r\n12             0       0.0               0.0 \r\n"},
      // The header line read as none, though an observation follows it; not
      // numbers: readings without a value become "0" (and orient), the
      // distance and prism texts are copied.
      {ConvertTcm,
       "h\n" + std::string(25, ' ') + "     9 abc defg hij klmn" + std::string(9, ' ') +
           "    x.yz   abc",
       "DKD \r\n9              0      x.yz         0     abc \r\n"},
      // A .gre file is an SDR recording, its numbers filling their columns up
      // to the next: 1234 at zenith 89.5 is 1233.953 m, 45 turned to the
      // backsight at 45.5 wraps to 359 30 00; heights kept as recorded; a
      // description of two characters names no point, nor renames a listed
      // backsight.
      {[](std::string_view gre) {
         return FormatAt(7)->convert({gre, 7, {}});
       },
       "08KI0001  1000.000  1000.0000000010.00          KC1\r\n"
       "08KI0002   900.000  1000.0000000010.00          K2\r\n"
       "02TP0001                                   1.500\r\n07TP    0002\r\n"
       "09F1    000200000001000090.000000000045.50MOC5\r\n03NM000001.500\r\n"
       "09F1    000300000012340089.500000000000045\r\n",
       "TR KC1    1000.000    1000.000 0000010.00\r\nTR DKC0002     900.000    1000.000 "
       "0000010.00\r\n"
       "TR KC1 1.500\r\nDKD DKC0002\r\nDKC0002    00000  100.000   900000    0.0 DKC0002\r\n"
       "3     3593000 1233.953   893000 000001.500 \r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.convert(c.file).book, c.book) << c.file;
  EXPECT_EQ(ConvertIdx("ANGULAR RAD\n").report,
            std::vector<std::string>{"Khong hieu khai bao cua File: ANGULAR RAD"});
}

// The scene: station A (0001), backsight B (0002), the circle reading 30 on
// B; P (0003) is shot 50 degrees clockwise from B at 40 m horizontal, zenith 88.
const Xy kA{1000, 2000};
const Xy kB{1100, 2050};
constexpr double kCircleOnB = 30, kTurn = 50, kZenith = 88;
const Xy kP = Polar(kA, kB, kTurn, 40);
// The slope distance recorded for a horizontal one at the zenith kZenith.
double Slope(double horizontal) { return horizontal / std::sin(kZenith * std::acos(-1.0) / 180); }

// How a recording states its values.
struct Dialect {
  const char* instrument = "SDR20";
  const char* digits = "111111";  // the unit digits closing "00NM"
  int width = 4;                  // identifier columns
  const char* job = nullptr;      // a "10NM" record, when there is one
  double per_degree = 1;          // angle units per degree
  double per_metre = 1;           // length units per metre
  bool east_north = false;
  bool counter_clockwise = false;
};

std::string Number(double value, std::size_t width) {
  std::string s = Mask(value, "0.00000000");
  s.resize(std::min(s.size(), width - 1), ' ');  // one blank keeps fields apart
  s.resize(width, ' ');
  return s;
}

// An SDR-family recording of the scene in a dialect: the known points, the
// set-up on A with its backsight record, the prism height, the shots of B and P.
std::string Recording(const Dialect& d) {
  const bool wide = d.width == 16;
  const std::size_t n = wide ? 16 : 10;
  auto id = [&](const std::string& name) {
    return wide ? std::string(16 - name.size(), ' ') + name : name;
  };
  auto len = [&](double metres) { return Number(metres * d.per_metre, n); };
  auto angle = [&](double degrees) { return Number(degrees * d.per_degree, n); };
  auto reading = [&](double degrees) {
    return angle(d.counter_clockwise ? 360 - degrees : degrees);
  };
  // Columns: identifier, X, Y, H, instrument height; target, slope, zenith,
  // reading; the backsight's circle reading.
  const std::size_t c[] = {5, wide ? 21u : 9u, wide ? 37u : 19u, wide ? 53u : 29u,
                           wide ? 69u : 39u};
  const std::size_t t = wide ? 21 : 9, sd = wide ? 37 : 13, z = wide ? 53 : 23, ha = wide ? 69 : 33;

  std::string file =
      Rec("00NM" + std::string(d.instrument) + "     V03-05    01-Jan-24 08:00 " + d.digits, {});
  if (d.job != nullptr) file += Rec("10NM" + std::string(d.job), {});
  for (const auto& [name, p] : {std::pair{"0001", kA}, std::pair{"0002", kB}}) {
    const auto [x, y] = d.east_north ? std::pair{p.y, p.x} : std::pair{p.x, p.y};
    file += Rec("08KI", {{c[0], id(name)}, {c[1], len(x)}, {c[2], len(y)}, {c[3], len(10)}});
  }
  file += Rec("02TP", {{c[0], id("0001")}, {c[4], len(1.5)}});
  file += Rec("07TP", {{c[0], id("0001")}, {t, id("0002")}, {z, reading(kCircleOnB)}});
  file += Rec("03NM", {{5, len(1.5)}});
  for (const auto& [target, slope, circle] :
       {std::tuple{"0002", Slope(std::hypot(kB.x - kA.x, kB.y - kA.y)), kCircleOnB},
        std::tuple{"0003", Slope(40), kCircleOnB + kTurn}}) {
    file += Rec("09F1", {{5, id("0001")},
                         {t, id(target)},
                         {sd, len(slope)},
                         {z, angle(kZenith)},
                         {ha, reading(circle)}});
  }
  return file;
}

using RecordingRules = InstrumentRunTest;

TEST_F(RecordingRules, HeaderDeclarationsAreHonoured) {
  struct Declared {
    const char* file;  // its extension picks the kind
    Dialect dialect;
    const char* p_name;  // the name P gets in the field book
    const char* report = nullptr;
  };
  const Declared cases[] = {
      {"gon.sdr", {.digits = "211111", .per_degree = 400.0 / 360}, "3"},
      {"mil.sdr", {.digits = "311111", .per_degree = 6400.0 / 360}, "3"},
      {"feet.sdr", {.digits = "121111", .per_metre = 1 / 0.3048}, "3"},
      {"east-north.sdr", {.digits = "111121", .east_north = true}, "3"},
      {"counter-clockwise.sdr", {.digits = "111112", .counter_clockwise = true}, "3"},
      {"wide-by-job-record.sdr", {.width = 16, .job = "JOB1            1"}, "0003"},
      {"wide-by-sdr33.gre", {.instrument = "SDR33", .width = 16}, "0003"},
      {"narrow-by-job-record.obs", {.width = 4, .job = "JOB1            4"}, "3"},
      // An unknown declaration is reported, and the rest computed.
      {"unknown.sdr",
       {.digits = "413111"},
       "3",
       "\r\n\r\nKhong hieu khai bao cua File: 00NMSDR20     V03-05    01-Jan-24 08:00 413111\r\n"},
  };
  for (const Declared& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path made = FreshFolder("kavu-recordings") / c.file;
    WriteBytes(made, Recording(c.dialect));
    EXPECT_EQ(Run(made, {"--txt", "--seed", "1"}), c.report ? kExitDataErrors : kExitOk);
    const std::string stem = made.stem().string();
    ExpectNear(Coordinates(stem + ".txt"), c.p_name, kP);
    const std::string report = FileBytes(dir_ / (stem + ".err"));
    EXPECT_TRUE(c.report == nullptr || report.find(c.report) != std::string::npos) << report;
  }
}

}  // namespace
}  // namespace kavu::testing
