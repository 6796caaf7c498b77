// The drawing of the survey (DXF) and the field sketch of each station.
#include "products/dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/lines.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "products/codes.h"
#include "products/sketch.h"
#include "tests/products/product_files.h"

namespace kavu {
namespace {

using testing::Expected;

void AddPoint(Survey& survey, const std::string& name, double x, double y,
              PointKind kind = PointKind::Detail) {
  survey.AddPoint(kind == PointKind::Peg ? "1 0 1 900000 1 " + name : name + " 0 1 900000 1", kind,
                  x, y);
}

// The drawing of a survey at a label height, as its bytes.
std::string Drawing(const Survey& survey, double labelHeight) {
  TextOut out;
  WriteDrawing(out, survey, labelHeight);
  return out.Buffer();
}

// Labels 2 m high for details and 3 m for control points, 1 m north and east
// of them, x the easting; control points named in TCVN3, twice, in 12
// characters, with small or no numbers; pegs among the control points; no
// points; a label height out of range gives labels of height 0.
TEST(Dxf, ControlAndDetailPointsWithTheirLabels) {
  Survey survey;
  EXPECT_EQ(Drawing(survey, 2), Expected("dxf/no_points.dxf"));
  survey.known = {{"P1", "2345678.123", "567890.456", "12.5"},
                  {"\xa7\xd3i1", "2345600", "567800.5", ""},
                  {"P1", "2345678.123", "567890.456", "12.5"},
                  {"ABCDEFGHIJKL", "0.5", "-0.25", ""},
                  {"BAD", "abc", "", ""}};
  AddPoint(survey, "15", 2345678.123, 567890.456);
  AddPoint(survey, "", 2345700.001, 567900.999);
  AddPoint(survey, "C\xacng", -12.5, 7);
  AddPoint(survey, "ABCDEFGHIJKL", 1E3, 2E2);
  AddPoint(survey, "CP", 1, 2, PointKind::Peg);
  EXPECT_EQ(Drawing(survey, 2), Expected("dxf/control_and_detail.dxf"));

  Survey one;
  AddPoint(one, "7", 100.25, 200.75);
  for (const double height : {0.0, std::numeric_limits<double>::infinity(), 1.5e308}) {
    EXPECT_EQ(Drawing(one, height), Expected("dxf/height_not_a_number.dxf")) << height;
  }
}

// The entities of a drawing, each as its group codes (trimmed) and values.
std::vector<std::map<std::string, std::string>> Entities(const std::string& dxf) {
  std::vector<std::map<std::string, std::string>> entities;
  const std::vector<std::string> lines = SplitLines(dxf);
  for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
    const std::string code = Trim(lines[k]);
    if (code == "0") entities.emplace_back();
    if (!entities.empty()) entities.back().try_emplace(code, Trim(lines[k + 1]));
  }
  return entities;
}

// The drawing by code: the layer table counts its layers; the known points
// stood on or set out as pegs on the station layer, the others on the
// control layer; a detail point on its code's layer with its label of the
// detail height, a control point's label half as high again.
TEST(Dxf, CodedDrawingLayersAndLabels) {
  const CodeTableRead read = ReadCodeTable(
      "*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*NHAN TEN 7 9\n*KHAC KHAC 3 8\nR RANH 2 10\n");
  ASSERT_TRUE(read.table);
  Survey survey;
  survey.known = {
      {"K1", "1000", "500", "1"}, {"K2", "1100", "500", "1"}, {"PEG1", "1200", "500", "1"}};
  survey.knownRead = 2;
  survey.stations.emplace_back().station.name = "K1";
  survey.AddPoint("15 0 1 900000 1 R", PointKind::Detail, 1300, 500).words = true;
  TextOut out;
  WriteCodedDrawing(out, survey, 2, *read.table);

  std::map<std::string, std::string> layerOf, labelHeight;
  std::string layers;
  for (const auto& e : Entities(out.Buffer())) {
    if (e.contains("2") && e.at("2") == "LAYER" && e.contains("70")) layers = e.at("70");
    if (e.at("0") == "POINT") layerOf[e.at("20")] = e.at("8");
    if (e.at("0") == "TEXT") labelHeight[e.at("1")] = e.at("40");
  }
  EXPECT_EQ(layers, "5");
  EXPECT_EQ(layerOf, (std::map<std::string, std::string>{
                         {"1000", "TRAM"}, {"1100", "KC"}, {"1200", "TRAM"}, {"1300", "RANH"}}));
  EXPECT_EQ(labelHeight["15"], "2");
  EXPECT_EQ(labelHeight["K2"], "3");
}

// The lines of the sketch of one station on KC1 with these detail records.
std::vector<std::string> SketchLines(const std::array<std::string, 7>& header,
                                     const std::vector<std::string>& details = {}) {
  Survey survey;
  survey.stations.emplace_back().station.name = "KC1";
  for (const std::string& record : details) survey.AddPoint(record, PointKind::Detail, 0, 0);
  TextOut out;
  WriteSketch(out, survey, header);
  return SplitLines(out.Buffer());
}

// The header lines of a sketch with one station, in UTF-8, from the sketch
// number's line to the surveyor's.
std::vector<std::string> HeaderLines(const std::array<std::string, 7>& utf8) {
  std::array<std::string, 7> header;
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = Utf8ToTcvn3(utf8[i]);
  std::vector<std::string> lines = SketchLines(header);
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
  const std::vector<std::string> lines =
      SketchLines({}, {"P2 0900000 -7.25 0850000 1.5", "P4 0 5 0900000 1.5 B1"});
  for (const char* row :
       {"|P2    |    7.250 |    90 00 00  |   85 00 00  |      1.500  |              |",
        "|P4    |    5.000 |     0 00 00  |   90 00 00  |      1.500  | B1           |"})
    EXPECT_NE(std::ranges::find(lines, row), lines.end()) << row;
}

}  // namespace
}  // namespace kavu
