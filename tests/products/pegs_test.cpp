// The peg file and the error report, by hand and from a seeded run.
#include "products/pegs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host.h"
#include "core/lines.h"
#include "core/station.h"
#include "core/tcvn3.h"
#include "products/reports.h"
#include "run/run.h"
#include "tests/products/product_files.h"

namespace kavu {
namespace {

using testing::Expected;
using testing::FileBytes;
using testing::FreshFolder;

// Control points: a name, X and Y longer than their columns (the name cut to
// 12, the numbers kept whole), a TCVN3 name, an empty and a negative height.
const std::vector<KnownPoint> kControl = {
    {"P1", "2345678.123", "567890.456", "12.5"},
    {"ABCDEFGHIJKLMN", "12345678.1234", "1234567.1234", ""},
    {"\xa7\xd3i1", "2345600", "567800.5", "-1.25"},
};

// A station with its pegs (records "1 reading distance zenith prism peg
// [note]") put into the survey by hand: the name of the first peg whose
// reading cannot be a DDDMMSS reading (it ends the station's block), or "".
std::string Station(Survey& survey, const std::string& tram, const std::string& dinhHuong,
                    const std::string& dong2, const std::vector<std::string>& pegs) {
  StationResult& station = survey.stations.emplace_back();
  station.station.name = tram;
  station.orientation.name = dinhHuong;
  station.checkRecord = dong2;
  const std::size_t first = survey.points.size();
  for (const std::string& record : pegs) {
    survey.AddPoint(record, PointKind::Peg, 0, 0).station =
        static_cast<std::uint32_t>(survey.stations.size() - 1);
  }
  const ComputedPoint* ending = FirstPegWithLongReading(survey, first);
  return ending != nullptr ? std::string(survey.Name(*ending)) : std::string();
}

// The head with heights; stations with and without pegs and check records, a
// long peg name, distance and zenith each still set off by a space, readings
// of 8 characters end a block; station lines without instrument height.
TEST(Pegs, HeadAndStationBlocks) {
  Survey survey;
  survey.known = kControl;
  survey.knownRead = kControl.size();
  TextOut out;
  WritePegFileHead(out, survey, true);
  EXPECT_EQ(Station(survey, "ST1", "DH1", "",
                    {"1 1234530 45.6 900000 1.5 M5",
                     "1 0 1234.567 0895959.5 1.45 CP1234567890123 COCGO"}),
            "");
  EXPECT_EQ(Station(survey, "ST1", "M5", "", {}), "");
  EXPECT_EQ(Station(survey, "M5", "ST1", "DKD2 KT2          1234530 100.25",
                    {"1 45 10.000 0900000 1.500 M6 N", "1 12345305 12 900000 1.5 M7",
                     "1 1 1 900000 1.5 M8"}),
            "M7");
  EXPECT_EQ(Station(survey, "M6", "M5", "DKD2 ST1          3595958 24.41",
                    {"1 123453.5 12 900000 1.5 M9"}),
            "M9");

  WritePegBlocks(out, survey);
  EXPECT_EQ(out.Buffer(), Expected("pegs/stations.cp"));
}

// A seeded run writes the sketch, pegs and drawing of a book with every line
// form: details of 5, 6 and 7 fields, pegs, check records with and without a
// reading (made up from the draw), a station with only an orientation
// distance record.
TEST(ProductsRun, SeededRunWritesSketchPegsAndDrawing) {
  const auto folder = FreshFolder();
  std::filesystem::copy_file(std::filesystem::path(KAVU_TEST_DATA) / "products/run/job.asc",
                             folder / "JOB.asc");
  RunOptions st;
  st.file = (folder / "JOB.asc").string();
  st.products = {.coordinateText = false, .sketch = true, .drawing = true, .pegs = true};
  st.heights = true;
  st.seed = 7;
  st.header = {Utf8ToTcvn3("Xã Hòa Bình, huyện Đông Anh"), "05", "SET 2C", "123456"};
  st.header[4] = Utf8ToTcvn3("Nguyễn Văn A");
  st.header[5] = Utf8ToTcvn3("Trần Thị B");
  st.header[6] = "06/12/2026";
  QuietHost host;
  const RunResult result = ComputeJob(st, host);
  ASSERT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_EQ(result.err, 1);  // the 13-character point name
  EXPECT_TRUE(result.unwritable.empty());
  for (const char* extension : {".sdo", ".cp", ".dxf"}) {
    EXPECT_EQ(FileBytes(folder / (std::string("JOB") + extension)),
              Expected(std::string("run/job") + extension))
        << extension;
  }
}

// The head and the empty lines concern no record; a line that goes with the
// one before it has no empty line of its own; a message holding line breaks
// takes a line of the report for each of its lines.
TEST(ErrorReportBookLines, OneForEachLineOfTheReport) {
  Survey survey;
  survey.AddReport("Diem: A nhap so lieu bi dinh", "A", 5);
  survey.AddReport("Cac diem mia 1     - 9     khong duoc tinh", "", 9, false);
  survey.AddReport("Diem B two\r\nlines", "B", 12);
  survey.AddReport("lone\rCR\nand LF", "C", 0);
  survey.AddReport("Diem D last", "D", 40);
  TextOut report;
  WriteErrorReport(report, survey);
  const std::vector<std::uint32_t> expected = {0, 0, 0, 5, 9, 0, 12, 12, 0, 0, 0, 0, 0, 40};
  EXPECT_EQ(ErrorReportBookLines(survey), expected);
  EXPECT_EQ(SplitLines(report.Buffer()).size(), expected.size()) << report.Buffer();
  EXPECT_EQ(ErrorReportBookLines(Survey{}), (std::vector<std::uint32_t>{0, 0}));
}

// A known point's listing line gives its height only with heights on.
TEST(ControlListingLine, TheHeightOnlyWithHeights) {
  for (const bool height : {true, false}) {
    const std::string line =
        ControlListingLine(Survey{}, {"K1", std::nullopt, "100.000", "200.000", "12.345", height});
    EXPECT_EQ(line.find("12.345") != std::string::npos, height) << line;
  }
}

}  // namespace
}  // namespace kavu
