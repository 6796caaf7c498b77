#include "products/sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "core/tcvn3.h"
#include "core/text.h"

namespace kavu {
namespace {

// A survey of one station on KC1.
Survey OneStation() {
  Survey survey;
  survey.stations.emplace_back().station.name = "KC1";
  return survey;
}

// The lines of the survey's sketch.
std::vector<std::string> SketchLines(const Survey& survey,
                                     const std::array<std::string, 7>& header) {
  TextOut out;
  WriteSketch(out, survey, header);
  return SplitLines(out.Buffer());
}

// The header lines of a sketch with one station, in UTF-8, from the sketch
// number's line to the surveyor's.
std::vector<std::string> HeaderLines(const std::array<std::string, 7>& utf8) {
  std::array<std::string, 7> header;
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = Utf8ToTcvn3(utf8[i]);
  std::vector<std::string> lines = SketchLines(OneStation(), header);
  for (std::string& line : lines) line = Tcvn3ToUtf8(line);
  return {lines.begin() + 1, lines.begin() + 6};
}

// The header texts of the batch command, longer than the form lets them be,
// cut as the form cuts them: a text that a label follows keeps a space before
// the label, every label keeps its column (the lengths count characters, one
// TCVN3 byte each).
TEST(Sketch, HeaderTextsAreCutToTheirWidthsAndASpaceBeforeTheNextLabel) {
  const std::vector<std::string> lines = HeaderLines(
      {"Xã Tân Phú, huyện Đông Sơn, tỉnh Thanh Hoá", "0123456", "LEICA TS06 PLUS R500",
       "123456789012345678901", "Trần Thị Bình Minh", "Trần Thị Bình Minh", "12/05/2004 sáng"});
  const std::vector<std::string> expected = {
      "Lược đồ số:012345               SO DO CHI TIET", "",
      "Điểm trạm đo: KC1             Khu đo: Xã Tân Phú, huyện Đông Sơn, tỉnh Thanh ",
      "1. Máy đo: LEICA TS06 PLUS R5 Số máy: 12345678901234567890",
      "2. Người đo: Trần Thị Bình Mi Người ghi: Trần Thị Bình Min Ngày đo:12/05/2004"};
  EXPECT_EQ(lines, expected);
}

// The detail rows of a station: every bar of the form in its column (1, 8,
// 19, 34, 48, 62, 77) for a name of up to five characters, the distance as a
// length, the angles as D MM SS, the note the words after the code, or the
// code of a reading of 0.
TEST(Sketch, DetailRowsKeepTheFormsColumns) {
  struct Row {
    const char *record, *distance, *reading, *zenith, *note;  // the note trimmed
  };
  const Row rows[] = {
      {"P1 1234530 12.5 900000 1.5", "12.500", "123 45 30", "90 00 00", ""},
      {"P2 0900000 -7.25 0850000 1.5", "7.250", "90 00 00", "85 00 00", ""},
      {"P3 0450000 3 0900000 1.5 NHA GOC", "3.000", "45 00 00", "90 00 00", "NHA GOC"},
      {"P4 0 5 0900000 1.5 B1", "5.000", "0 00 00", "90 00 00", "B1"},
  };
  Survey survey = OneStation();
  for (const Row& row : rows) {
    ComputedPoint& point = survey.AddPoint(row.record, PointKind::Detail, 0, 0);
    point.words = std::string_view(row.record).find("NHA") != std::string_view::npos;
  }
  const std::vector<std::string> lines = SketchLines(survey, {});
  for (const Row& row : rows) {
    const std::string name(
        std::string_view(row.record).substr(0, std::string_view(row.record).find(' ')));
    SCOPED_TRACE(row.record);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with("|" + name + " ");
    });
    ASSERT_NE(line, lines.end());
    ASSERT_EQ(line->size(), 77u) << *line;
    for (const std::size_t bar : {0, 7, 18, 33, 47, 61, 76}) EXPECT_EQ((*line)[bar], '|') << *line;
    const auto column = [&](std::size_t from, std::size_t to) {
      return Trim(std::string_view(*line).substr(from + 1, to - from - 1));
    };
    EXPECT_EQ(
        (std::array{column(7, 18), column(18, 33), column(33, 47), column(47, 61), column(61, 76)}),
        (std::array<std::string, 5>{row.distance, row.reading, row.zenith, "1.500", row.note}));
  }
}

// The form's closing row: the orientation distance in its column, blank
// for a station that an azimuth orients (no point, no distance to it).
TEST(Sketch, TheClosingRowGivesTheOrientationDistanceOrNone) {
  for (const std::optional<double> distance : {std::optional(123.4567), std::optional<double>()}) {
    Survey survey = OneStation();
    survey.stations.front().orientationDistance = distance;
    const std::vector<std::string> lines = SketchLines(survey, {});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Trim(std::string_view(lines[lines.size() - 2]).substr(8, 10)),
              distance ? "123.457" : "");
  }
}

}  // namespace
}  // namespace kavu
