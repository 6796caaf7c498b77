// The run of a field book: the hand-checked products of every record kind,
// the stop, the run's form, what it keeps of each station. And records whose
// numbers cannot give a true point, each reported when it is read, counted
// and kept out of every product (numbers written whole), and the corners of
// the surveying rules, each worked out by hand from the rule, not taken from
// a run.
#include "run/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "products/reports.h"
#include "support.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;
using testing::CopyInto;
using testing::FileBytes;
using testing::FreshFolder;
using testing::RecordingHost;
using testing::WriteBytes;

const fs::path kEveryRecord = fs::path(KAVU_TEST_DATA) / "run" / "every-record";

RunOptions StateFor(const fs::path& file) {
  RunOptions options;
  options.file = file.string();
  options.seed = 7;
  return options;
}

// The run of a field book job.asc written into the folder, with these options.
RunResult RunBook(const fs::path& folder, const std::string& book, RunOptions options = {}) {
  fs::create_directories(folder);
  WriteBytes(folder / "job.asc", book);
  options.file = (folder / "job.asc").string();
  options.seed = 7;
  RecordingHost host;
  return ComputeJob(options, host);
}

// every-record/job.asc holds every record kind and every report line; its
// products were checked line by line by hand, the coordinates against an
// independent single-precision azimuth computation, the report's lines against
// the records they are about.
TEST(Run, EveryRecordKindGivesTheHandCheckedProducts) {
  const fs::path folder = FreshFolder();
  RunOptions st = StateFor(CopyInto(kEveryRecord / "job.asc", folder / "data"));
  st.products.fieldBook = st.products.coordinateText = st.products.controlListing = true;
  RecordingHost host;
  const RunResult result = ComputeJob(st, host);

  EXPECT_EQ(std::tuple(result.outcome, result.stations, result.bodyRecords, result.err,
                       result.unwritable.size()),
            std::tuple(RunOutcome::Completed, 6, 22, 16, 0u));
  for (const char* name : {"job.err", "job.cpv", "job.kc", "job.td1", "job.txt"})
    EXPECT_EQ(FileBytes(folder / "data" / name), FileBytes(kEveryRecord / "expected" / name))
        << name;
  EXPECT_EQ(FileBytes(folder / "TRIDO" / "job.asc"),
            FileBytes(kEveryRecord / "expected" / "TRIDO-job.asc"));
  for (const char* name : {"job.dxf", "job.sdo"}) EXPECT_FALSE(fs::exists(folder / "data" / name));
  // The run asks nothing; the window gets its title back and shows the
  // summary, the job's folder and kind, and the field book in the file box.
  EXPECT_FALSE(result.notice);
  EXPECT_EQ(host.titles.back(), msg::kProgramTitle);
  EXPECT_NE(SummaryText(result).find("Tổng số lỗi:  16\r"), std::string::npos);
  EXPECT_EQ(SummaryIcon(result), MsgIcon::Information);
  EXPECT_EQ(std::tuple(result.view.kind, result.view.folder, result.view.fileBox,
                       result.view.focusFileBox),
            std::tuple(0, (folder / "data" / "").string(), (folder / "data" / "job.asc").string(),
                       false));

  // Each line of the report leads to the record it is about, also where the
  // name the line reads is not that record's first field; the head and the
  // empty lines lead nowhere.
  const std::vector<std::string> report = SplitLines(FileBytes(folder / "data" / "job.err"));
  const std::vector<std::string> records = SplitLines(FileBytes(kEveryRecord / "job.asc"));
  const std::vector<std::uint32_t> lines = ErrorReportBookLines(result.survey);
  ASSERT_EQ(lines.size(), report.size());
  TextOut written;
  WriteErrorReport(written, result.survey);
  EXPECT_EQ(written.Buffer(), FileBytes(folder / "data" / "job.err"));
  const std::map<std::string_view, std::string_view> leads = {
      {"Diem: TR ", "TR KC1 1.5"},                  // a station record where an orientation was due
      {"Tram KC1 ", "X1 0 100.06 900000 1.5 KC2"},  // the orientation distance's record
      {"Diem: ZZZ ", "K2 1234530 60 900000 1.5 ZZZ KT"},
      {"Cac diem mia 41 ", "TR KC1 1.5"}};  // the station of the block not computed
  std::size_t found = 0;
  for (std::size_t i = 0; i < report.size(); ++i) {
    EXPECT_EQ(lines[i] == 0, i < 2 || report[i].empty()) << report[i];
    ASSERT_LE(lines[i], records.size()) << report[i];
    for (const auto& [lead, record] : leads) {
      if (!report[i].starts_with(lead)) continue;
      EXPECT_EQ(records[lines[i] - 1], record) << report[i];
      ++found;
    }
  }
  EXPECT_EQ(found, leads.size());
}

// A stop asked for at the n-th time the run asks (from 1; 0 never), counting
// how often it asked.
struct StoppingHost : RecordingHost {
  explicit StoppingHost(int stopAt) : at(stopAt) {}
  bool Cancelled() override { return ++asked, at > 0 && asked >= at; }
  int at, asked = 0;
};

// The stop works until the products are put in place: asked for while they
// are written, it leaves every earlier product as it was; once they stand,
// the summary says it came too late. The summary lists the files written.
TEST(Run, StopWorksUntilTheProductsAreInPlace) {
  const fs::path folder = FreshFolder();
  const RunOptions st = StateFor(CopyInto(kEveryRecord / "job.asc", folder / "data"));
  const fs::path txt = folder / "data" / "job.txt";
  StoppingHost counter(0);  // how often a whole run asks
  ASSERT_EQ(ComputeJob(st, counter).outcome, RunOutcome::Completed);
  ASSERT_GE(counter.asked, 3);
  for (const int stopAt : {counter.asked - 1, counter.asked}) {
    const bool late = stopAt == counter.asked;  // else the products written, not yet in place
    WriteBytes(txt, "earlier\r\n");
    fs::remove(folder / "data" / "job.err");
    StoppingHost host(stopAt);
    const RunResult result = ComputeJob(st, host);
    EXPECT_EQ(result.outcome, late ? RunOutcome::Completed : RunOutcome::Cancelled);
    EXPECT_EQ(FileBytes(txt) == "earlier\r\n", !late);
    EXPECT_EQ(fs::exists(folder / "data" / "job.err"), late);
    EXPECT_EQ(result.notice ? result.notice->text : "", late ? "" : msg::kRunCancelled);
    if (late) {
      EXPECT_EQ(SummaryIcon(result), MsgIcon::Exclamation);
      const std::string summary = SummaryText(result);
      EXPECT_NE(summary.find(msg::kStopTooLate), std::string::npos) << summary;
      EXPECT_NE(summary.find(std::string(msg::kFilesWritten) + "\r"), std::string::npos);
      for (const char* name : {"job.err", "job.cpv", "job.txt"})
        EXPECT_NE(summary.find(std::string(msg::kWrittenIndent) + name + "\r"), std::string::npos)
            << name;
      EXPECT_EQ(result.written.size(), 3u);
    }
    for (const auto& entry : fs::directory_iterator(folder / "data"))
      EXPECT_FALSE(entry.path().string().ends_with(".kavu-tmp")) << entry.path();
  }
}

// The adjustment's boxes read with the typed numbers' rules: the defaults
// are a 5" total station's and the adjustment's own; a box that cannot be
// read, or reads 0 or less (the ppm may be 0), is named with its text, the
// run's own boxes first. (The batch command's options and the window's form
// try the other texts; the numbers' rules are the typed numbers' own.)
TEST(RunForm, TheAdjustmentsBoxesAreReadOrTheFirstRefusedNamed) {
  // The seven numbers in the order of the boxes.
  const auto values = [](const adjust::Options& o) {
    const adjust::Precision& p = o.precision;
    const adjust::Limits& l = o.limits;
    return std::vector<double>{p.directionSeconds,     p.zenithSeconds,
                               p.distanceMm,           p.distancePpm,
                               l.standardisedResidual, l.angularSecondsPerRootAngle,
                               l.relativeMisclosure};
  };
  const RunOptions standard = *ReadRunOptions(RunForm{}).options;
  EXPECT_EQ(values(standard.adjustment), values(adjust::Options{}));
  EXPECT_FALSE(standard.adjustment.goOnBeyondLimits);

  struct Case {
    TypedBox box;
    std::string text;
    std::optional<double> value;  // none: refused
  };
  const std::vector<Case> cases = {
      {TypedBox::DirectionSeconds, " 1,5 ", 1.5}, {TypedBox::DirectionSeconds, "5\"", {}},
      {TypedBox::ZenithSeconds, "-5", {}},        {TypedBox::ZenithSeconds, "", {}},
      {TypedBox::DistanceMm, "0,0", {}},          {TypedBox::DistancePpm, "0", 0},
      {TypedBox::ResidualLimit, "2.5", 2.5},      {TypedBox::AngularLimit, "1e2", {}},
      {TypedBox::RelativeLimit, "1/2500", 2500},  {TypedBox::RelativeLimit, "2:4000", {}},
      {TypedBox::RelativeLimit, "0", {}},
  };
  for (const Case& c : cases) {
    RunForm form;
    const std::size_t at = static_cast<std::size_t>(c.box) - 3;
    form.adjustment.*kAdjustmentBoxes[at].text = c.text;
    const RunOptionsRead read = ReadRunOptions(form);
    if (!c.value) {
      ASSERT_FALSE(read.options) << c.text;
      EXPECT_EQ(read.numbers.refused, c.box) << c.text;
      continue;
    }
    ASSERT_TRUE(read.options) << c.text;
    EXPECT_EQ(values(read.options->adjustment)[at], *c.value) << c.text;
  }
  // A refused run box comes first; the heights come with them. The common
  // control file only when asked for (an empty text kept: the run says it is
  // missing).
  RunForm form;
  form.adjustment.angularLimit = "3O";
  form.scale = "x";
  EXPECT_EQ(ReadRunOptions(form).numbers.refused, TypedBox::Scale);
  form = RunForm{};
  form.heights = false;
  form.controlFile = "kc.txt";
  EXPECT_FALSE(ReadRunOptions(form).options->adjustment.heights);
  EXPECT_FALSE(ReadRunOptions(form).options->controlFile);
  form.commonControl = true;
  EXPECT_EQ(ReadRunOptions(form).options->controlFile, "kc.txt");
  form.controlFile = "";
  EXPECT_EQ(ReadRunOptions(form).options->controlFile, "");
}

// A field book without a station record the loop can reach ends the run
// early; the window empties its file box and puts the focus there.
// Control points only, or a one-word "TR..." line that names no station.
TEST(Run, ABookWithoutStationsEmptiesTheFileBox) {
  for (const char* book : {"TR KC1 1000 2000 5\r\nTR KC2 1100 2000 5\r\n",
                           "TR KC1 1000 2000 5\r\nTR KC2 1100 2000 5\r\nTRKC1\r\nDKD KC2\r\n"
                           "1 900000 10 900000 1.5\r\n"}) {
    SCOPED_TRACE(book);
    const RunResult r = RunBook(FreshFolder(), book);
    EXPECT_EQ(std::tuple(r.outcome, r.view.fileBox, r.view.focusFileBox, r.view.kind),
              std::tuple(RunOutcome::StoppedEarly, "", true, 0));
  }
}

// What the run keeps of each station for the files of other programs: the
// azimuth to its orientation point, and a height only for a point given one.
TEST(Run, StationsKeepTheirAzimuthAndOnlyTheHeightsGiven) {
  // The control records of A and B; the station A oriented on B.
  const std::tuple<const char*, double, std::optional<double>, std::optional<double>> cases[] = {
      {"TR A 1000 1000\r\nTR B 900 1000 12", 180, std::nullopt, 12},
      {"TR A 1000 1000 10\r\nTR B 1000 1100", 90, 10, std::nullopt},
      {"TR A 1000 1000 10\r\nTR B 1100 900 8", 315, 10, 8}};
  for (const auto& [control, bearing, stationHeight, orientationHeight] : cases) {
    SCOPED_TRACE(control);
    const RunResult result =
        RunBook(FreshFolder(),
                std::string(control) + "\r\nTR A 1.5\r\nDKD B\r\n1 900000 10 900000 1.5\r\n");
    ASSERT_EQ(result.survey.stations.size(), 1u);
    const StationResult& station = result.survey.stations[0];
    EXPECT_NEAR(station.bearing, bearing, 1e-5);  // to a few hundredths of a second
    EXPECT_EQ(std::pair(station.station.h, station.orientation.h),
              std::pair(stationHeight, orientationHeight));
  }
}

// The adjustment report belongs to the run that wrote it: a later run of the
// job without a station to adjust takes it away with the products it replaces.
TEST(Run, TheAdjustmentReportGoesWithTheStationsItAdjusted) {
  const fs::path folder = FreshFolder();
  // A free station S on A and B, and a detail point from it.
  const RunResult first =
      RunBook(folder,
              "TR A 1000 2000 5\r\nTR B 1120 2060 5\r\nTR S 1.5\r\nDKD A\r\n"
              "A 0000000 70.711 0900000 1.5 A\r\nB 0925608 110.454 0900000 1.5 B KT\r\n"
              "101 1430748 28.284 0900000 1.5\r\n");
  ASSERT_EQ(first.outcome, RunOutcome::Completed);
  ASSERT_TRUE(fs::exists(folder / "job.bs"));
  ASSERT_EQ(RunBook(folder, FileBytes(kEveryRecord / "job.asc")).outcome, RunOutcome::Completed);
  EXPECT_FALSE(fs::exists(folder / "job.bs"));
}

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
    RunOptions st;
    st.products.fieldBook = st.products.coordinateText = st.products.sketch = st.products.pegs =
        st.products.controlListing = true;
    st.heights = c.fdc == 1;
    st.numbers.scale = c.scale;
    st.numbers.heightDecimals = c.heightDecimals;
    const RunResult result = RunBook(folder / "data", c.book, st);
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
