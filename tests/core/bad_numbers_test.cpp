// Records whose numbers cannot give a true point: each is reported when it is
// read, counted, and kept out of every product; numbers are written whole.
// And the corners of the surveying rules, each worked out by hand from the
// rule, not taken from a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "run/run.h"
#include "support.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FreshFolder;
using testing::RecordingHost;
using testing::WriteBytes;

// Station KC1 oriented on KC2, 100 m due south of it.
const std::string kControl = "TR KC1 1000 1000 10\r\nTR KC2 900 1000 12\r\n";
const std::string kHead = kControl + "TR KC1 1.5\r\nDKD KC2\r\n";
const std::string kGood = "OK1 900000 10 900000 1.5\r\n";

struct Case {
  std::string what;
  std::string book;
  std::vector<std::string> lines;    // message lines of the error report, in order
  std::vector<std::string> present;  // texts some product holds
  std::vector<std::string> absent;   // texts no product holds
  int fdc = 1;
  double scale = 1000;
  int heightDecimals = 2;
};

std::string Name(const char* name) { return FixedWidth(name, 12); }

// A detail point BADPT with these numbers before a good one: reported with
// this message, kept out (and the texts absent with it), the good one kept.
Case BadDetail(const char* what, const std::string& numbers, const char* message,
               std::vector<std::string> absent = {"BADPT"}) {
  return {what,
          kHead + "BADPT " + numbers + "\r\n" + kGood,
          {"Diem BADPT        " + std::string(message)},
          {"OK1"},
          std::move(absent)};
}

// A book that is reported on nowhere, its products holding these texts.
Case Clean(const char* what, const std::string& book, std::vector<std::string> present = {"OK1"}) {
  return {what, book, {}, std::move(present), {}};
}

// A shot after KC1's set-up reported with this message line, at a scale.
Case Reported(const std::string& body, const std::string& message, double scale = 1000) {
  Case c{body, kHead + body, {message}, {}, {}};
  c.scale = scale;
  return c;
}

// Heights of two level shots at prism heights 0 and -1.25 from KC1 (H 10,
// instrument 1.5), in the coordinate text to the typed decimals, ties to even.
Case Heights(int decimals, std::vector<std::string> present) {
  Case c = Clean("heights", kHead + "A 0 10 900000 0\r\nB 0 10 900000 -1.25\r\n", {});
  for (const std::string& height : present) c.present.push_back(height + "  \r\n");
  c.heightDecimals = decimals;
  return c;
}

const Case kCases[] = {
    BadDetail("distance nan", "900000 nan 900000 1.5", "so lieu khong phai so"),
    BadDetail("angle-only detail", "900000 0 900000 1.5", "khong co khoang cach"),
    BadDetail("angle-only peg", "900000 -0.000 900000 1.5 PEGX", "khong co khoang cach",
              {"BADPT", "PEGX"}),
    Clean("backsight without distance",
          kHead + "X1 0 0 900000 1.5 KC2\r\nX2 0 - 900000 1.5 KC2\r\n" + kGood),
    BadDetail("zenith 0", "900000 10 0 1.5", "nhap sai goc dung"),
    {"zenith 0 with heights off", kHead + "ZEN 900000 10 0 1.5\r\n", {}, {"ZEN"}, {}, 0},
    {"instrument height not a number",
     kControl + "TR KC1 abc\r\nDKD KC2\r\n" + kGood,
     {"Diem KC1          thieu chieu cao may"},
     {"TR " + Name("KC1") + " abc", "OK1"},
     {}},
    {"long names of control, station and orientation records",
     "TR CONTROLPOINT1 1000 1000 10\r\n" + kControl +
         "TR STATIONPOINT1 1.5\r\nDKD ORIENTPOINT12\r\n" + kGood,
     {"Diem CONTROLPOINT1 ten dai qua 12 ky tu", "Diem STATIONPOINT1 ten dai qua 12 ky tu",
      "Diem: STATIONPOINT khong co toa do", "Diem ORIENTPOINT12 ten dai qua 12 ky tu",
      "Diem: ORIENTPOINT1 khong co toa do", "Cac diem mia OK1   - OK1   khong duoc tinh"},
     {},
     {"OK1"}},
    {"long names of detail and peg",
     kHead + "DETAILNAME123 900000 10 900000 1.5\r\nP1 900000 20 900000 1.5 PEGNAME123456\r\n",
     {"Diem DETAILNAME123 ten dai qua 12 ky tu", "Diem PEGNAME123456 ten dai qua 12 ky tu"},
     {"DETAILNAME123", "TR PEGNAME12345"},
     {}},
    // The padded name "3" once matched inside the Y field of 1003's line.
    Clean("a name inside another's line is not taken for it",
          "TR 1003 1000 3\r\nTR 3 900 3\r\nTR 1003 1.5\r\nDKD 3\r\n" + kGood,
          {"TR " + Name("1003") + "1000", "TR " + Name("3") + "900"}),
    // An orientation point beyond 10 km (the edge: the station tests).
    {"orientation beyond 10 km",
     "TR KC1 1000 1000 10\r\nTR F 11000.5 1000 10\r\nTR KC1 1.5\r\nDKD F\r\n" + kGood,
     {"Diem: KC1          hoac F            SAI TOA DO!"},
     {"OK1"},
     {}},
    Clean("coordinates wider than their columns",
          "TR W1 12345678901.500 1000 12345678.5\r\nTR W2 12345678801.500 1000 12\r\n"
          "TR W1 1.5\r\nDKD W2\r\nOK1 1800000 10 900000 1.5\r\n",
          {"TR " + Name("W1") + "12345678901.500 1000       12345678.5",  // .kc, TRIDO
           "OK1   12345678911.500 1000.000  ",                            // .txt
           "OK1   12345678911.500    1000.000 12345678.500     1.500"}),  // .td1
    // The orientation distance measured again, off by as much as the
    // tolerance of the scale (2 m at 1:5000; the bands' edges are the station
    // tests'): reported.
    Reported("X1 0 102 900000 1.5 KC2\r\n" + kGood,
             "Tram KC1         " + Utf8ToTcvn3(msg::kOrientation) +
                 "KC2         Sai canh dinh huong DS=  2 ",
             5000),
    // 60 seconds reported, in a reading or a zenith; 59.9 seconds rounded for
    // the minutes only; 45 minutes 99.6 seconds, -0.4 carried into 46 minutes.
    Reported("S 1234560 10 900000 1.5\r\n", "Diem S            nhap sai phan giay"),
    Reported("S 0 10 0895960 1.5\r\n", "Diem S            nhap sai phan giay"),
    Clean("59.9 seconds", kHead + "S 1234559.9 10 900000 1.5\r\n", {}),
    Clean("99.6 seconds", kHead + "S 1234599.6 10 900000 1.5\r\n", {}),
    // 0 00 01.45 read as 1.5000... seconds (02, the even second), due south
    // of KC1 at 0.5 m.
    Clean("a fraction of a second", kHead + "A 1.45 0.5 900000 0.5\r\n",
          {"A         999.500    1000.000      11.000      .500\r\n",  // .td1
           "|A     |     .500 |     0 00 02  |"}),                     // .sdo
    Heights(2, {"       11.5", "      12.75"}),
    Heights(0, {"         12", "         13"}),
};

// The message lines of the error report, without its head and empty lines.
std::vector<std::string> ReportLines(const fs::path& path) {
  std::vector<std::string> lines = SplitLines(FileBytes(path));
  lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
  std::erase(lines, std::string());
  return lines;
}

TEST(BadNumbers, AreReportedOnceAndKeptOutOfEveryProduct) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = FreshFolder();
    fs::create_directories(folder / "data");
    WriteBytes(folder / "data" / "job.asc", c.book);
    RunOptions st;
    st.file = (folder / "data" / "job.asc").string();
    st.seed = 7;
    st.products.fieldBook = st.products.coordinateText = st.products.sketch = st.products.pegs =
        st.products.controlListing = true;
    st.heights = c.fdc == 1;
    st.numbers.scale = c.scale;
    st.numbers.heightDecimals = c.heightDecimals;
    RecordingHost host;
    const RunResult result = ComputeJob(st, host);
    ASSERT_EQ(result.outcome, RunOutcome::Completed);

    const std::vector<std::string> lines = ReportLines(folder / "data" / "job.err");
    EXPECT_EQ(lines, c.lines);
    long long skipped = 0;
    for (const std::string& line : lines) skipped += line.starts_with("Cac diem mia ") ? 1 : 0;
    EXPECT_EQ(result.err, static_cast<long long>(lines.size()) - skipped);

    std::string products;
    for (const char* name : {"job.txt", "job.kc", "job.td1", "job.cp", "job.sdo"})
      products += FileBytes(folder / "data" / name);
    products += FileBytes(folder / "TRIDO" / "job.asc");
    for (const std::string& text : c.present)
      EXPECT_NE(products.find(text), std::string::npos) << "missing: " << text;
    for (const std::string& text : c.absent)
      EXPECT_EQ(products.find(text), std::string::npos) << "present: " << text;
  }
}

}  // namespace
}  // namespace kavu
