#include "run/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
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

// The run of a field book job.asc written into the folder.
RunResult RunBook(const fs::path& folder, const std::string& book) {
  WriteBytes(folder / "job.asc", book);
  RecordingHost host;
  return ComputeJob(StateFor(folder / "job.asc"), host);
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

}  // namespace
}  // namespace kavu
