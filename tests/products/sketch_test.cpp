#include "products/sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// Detail rows: the distance as a length, the angles as D MM SS, the code of
// a reading of 0 as the note. (Every column and note of the form: the seeded
// run's sketch, pegs_test.)
TEST(Sketch, DetailRowsGiveTheDistanceAsALengthAndTheCodeOfReadingZero) {
  Survey survey = OneStation();
  survey.AddPoint("P2 0900000 -7.25 0850000 1.5", PointKind::Detail, 0, 0);
  survey.AddPoint("P4 0 5 0900000 1.5 B1", PointKind::Detail, 0, 0);
  const std::vector<std::string> lines = SketchLines(survey, {});
  for (const char* row :
       {"|P2    |    7.250 |    90 00 00  |   85 00 00  |      1.500  |              |",
        "|P4    |    5.000 |     0 00 00  |   90 00 00  |      1.500  | B1           |"})
    EXPECT_NE(std::ranges::find(lines, row), lines.end()) << row;
}

}  // namespace
}  // namespace kavu
