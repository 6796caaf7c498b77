#include "products/dxf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/station.h"
#include "core/text.h"
#include "products/codes.h"

namespace kavu {

namespace {

// A planar position as drawn: x the northing, y the easting, both to the mm.
struct Position {
  double x = 0, y = 0;
};

Position RoundedPosition(const std::string& textX, const std::string& textY) {
  return {RoundEven(Val(textX), 3), RoundEven(Val(textY), 3)};
}

// A computed point drawn where the coordinate text file puts it.
Position RoundedPosition(const ComputedPoint& point) {
  return {RoundEven(MillimetreValue(point.x), 3), RoundEven(MillimetreValue(point.y), 3)};
}

// The ASCII drawing file is written as pairs of lines: a group code, then its
// value. Group 10 is the drawing's x, which carries the easting Y; group 20
// carries the northing X. No entity carries a handle (group 5): readers give
// each entity its own, whereas one handle repeated on every control point
// makes a reader keep only the last of them.
class EntityWriter {
 public:
  explicit EntityWriter(TextOut& out) : out_(out), text_(out.Buffer()) {}

  void Pair(std::string_view code, std::string_view value) {
    text_.append(code).append("\r\n").append(value).append("\r\n");
    out_.WriteFull();
  }
  void Pair(std::string_view code, double value) {
    text_.append(code).append("\r\n");
    AppendReportNumber(text_, value);
    text_.append("\r\n");
    out_.WriteFull();
  }

  // A point, and its label half a label height north and east of it; a colour
  // of its own when one is given, else that of its layer.
  void Point(std::string_view layer, std::string_view colour, const Position& p) {
    Pair("  0", "POINT");
    Pair("  8", layer);
    if (!colour.empty()) Pair(" 62", colour);
    Pair(" 10", p.y);
    Pair(" 20", p.x);
  }
  void Label(std::string_view layer, std::string_view colour, const Position& p, double offset,
             std::string_view height, std::string_view name) {
    Pair("  0", "TEXT");
    Pair("  8", layer);
    if (!colour.empty()) Pair(" 62", colour);
    Pair(" 10", RoundEven(p.y + offset, 3));
    Pair(" 20", RoundEven(p.x + offset, 3));
    Pair(" 30", "0.0");
    Pair(" 40", height);
    Pair("  1", name);
    Pair(" 41", "0.8");
  }

 private:
  TextOut& out_;
  std::string& text_;
};

// The label heights of detail points and control points: a height out of
// range gives labels of height 0.
std::pair<std::string, std::string> LabelHeights(double& h) {
  if (!std::isfinite(h) || !std::isfinite(1.5 * h)) h = 0;
  return {ReportNumber(h), ReportNumber(1.5 * h)};
}

// A whole number of the drawing's tables, right-aligned in six places.
std::string Whole(int value) { return RString(std::to_string(value), 6); }

}  // namespace

void WriteDrawing(TextOut& out, const Survey& survey, double labelHeight) {
  double h = labelHeight;
  const auto [detailHeight, controlHeight] = LabelHeights(h);

  EntityWriter dxf(out);
  dxf.Pair(" 0", "SECTION");
  dxf.Pair("  2", "ENTITIES");

  for (const KnownPoint& point : survey.known) {
    dxf.Point("KC", "     1", RoundedPosition(point[1], point[2]));
  }
  for (const KnownPoint& point : survey.known) {
    const Position p = RoundedPosition(point[1], point[2]);
    dxf.Label("KC-ID", "     1", p, h / 2, controlHeight, TrimView(point[0]));
  }
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    const Position p = RoundedPosition(point);
    dxf.Label("DIEM_ID", "    3", p, h / 2, detailHeight, survey.Name(point));
    dxf.Point("DIEM", {}, p);
  }

  out.Line(" 0");
  out.Line("ENDSEC");
  out.Line(" 0");
  out.Line("EOF");
}

void WriteCodedDrawing(TextOut& out, const Survey& survey, double labelHeight,
                       const CodeTable& table) {
  double h = labelHeight;
  const auto [detailHeight, controlHeight] = LabelHeights(h);
  EntityWriter dxf(out);

  // The levels go with the layers as comments, for the office that turns the
  // drawing into its CAD's design file.
  const std::vector<const CodeStyle*> layers = table.Layers();
  for (const CodeStyle* style : layers) {
    dxf.Pair("999", "kavu layer " + style->layer + " level " + std::to_string(style->level));
  }
  dxf.Pair("  0", "SECTION");
  dxf.Pair("  2", "TABLES");
  dxf.Pair("  0", "TABLE");
  dxf.Pair("  2", "LTYPE");
  dxf.Pair(" 70", Whole(1));
  dxf.Pair("  0", "LTYPE");
  dxf.Pair("  2", "CONTINUOUS");
  dxf.Pair(" 70", Whole(0));
  dxf.Pair("  3", "Solid line");
  dxf.Pair(" 72", Whole(65));
  dxf.Pair(" 73", Whole(0));
  dxf.Pair(" 40", "0.0");
  dxf.Pair("  0", "ENDTAB");
  dxf.Pair("  0", "TABLE");
  dxf.Pair("  2", "LAYER");
  dxf.Pair(" 70", Whole(static_cast<int>(layers.size())));
  for (const CodeStyle* style : layers) {
    dxf.Pair("  0", "LAYER");
    dxf.Pair("  2", style->layer);
    dxf.Pair(" 70", Whole(0));
    dxf.Pair(" 62", Whole(style->colour));
    dxf.Pair("  6", "CONTINUOUS");
  }
  dxf.Pair("  0", "ENDTAB");
  dxf.Pair("  0", "ENDSEC");

  dxf.Pair("  0", "SECTION");
  dxf.Pair("  2", "ENTITIES");
  // The known points the run stood on or set out are drawn as stations, the
  // others as control points.
  std::vector<std::string_view> stations;
  for (const StationResult& station : survey.stations) stations.push_back(station.station.name);
  for (std::size_t i = survey.knownRead; i < survey.known.size(); ++i) {
    stations.push_back(TrimView(survey.known[i][0]));
  }
  for (const KnownPoint& point : survey.known) {
    const std::string_view name = TrimView(point[0]);
    const bool station = std::find(stations.begin(), stations.end(), name) != stations.end();
    const Position p = RoundedPosition(point[1], point[2]);
    dxf.Point(station ? table.station.layer : table.control.layer, {}, p);
    dxf.Label(table.label.layer, {}, p, h / 2, controlHeight, name);
  }
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    const PointView texts = survey.View(point);
    const Position p = RoundedPosition(point);
    dxf.Point(table.Of(texts.code).layer, {}, p);
    dxf.Label(table.label.layer, {}, p, h / 2, detailHeight, texts.name);
  }
  dxf.Pair("  0", "ENDSEC");
  dxf.Pair("  0", "EOF");
}

}  // namespace kavu
