// The adjustment report of made-up parts: each figure in its column and in
// its unit, and the words that say what became of a part.
#include "products/adjustment_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "core/text.h"

namespace kavu {
namespace {

using adjust::Kind;

// The report's lines in UTF-8, each with its runs of blanks made one.
std::vector<std::string> ReportLines(const adjust::Adjustment& adjustment) {
  adjust::Network network;
  network.setUps.push_back({"S", 1.5, {}, 7, {}});
  TextOut out;
  WriteAdjustmentReport(out, "job", network, adjustment, {});
  std::vector<std::string> lines = SplitLines(out.Buffer());
  for (std::string& line : lines) SplitFields(line = Trim(Tcvn3ToUtf8(line)));
  return lines;
}

adjust::Part MadePart() {
  adjust::Part part;
  part.setUps = {0};
  part.unknowns = 3;
  part.redundancy = 1;
  adjust::Station s;
  s.name = "S";
  s.approxX = 1000, s.approxY = 2000, s.x = 1000.01, s.y = 2000.02, s.h = 10.5;
  s.sx = 0.003, s.sy = 0.004, s.sh = 0.005;
  s.ellipse = {0.0061, 0.0022, 30.5};
  part.stations.push_back(s);
  part.orientations.push_back({0, "S", 12.5, 2.3});
  const auto add = [&](Kind kind, const char* to, double value, double sigma, double residual,
                       bool leftOut) {
    adjust::Observation o;
    o.kind = kind, o.from = "S", o.to = to, o.value = value, o.sigma = sigma;
    o.residual = residual, o.redundancy = 0.6, o.standardised = -1.1, o.line = 8;
    o.leftOut = leftOut;
    part.observations.push_back(o);
  };
  add(Kind::Direction, "A", 45.5, 5, 1.2, false);
  add(Kind::Distance, "A", 70.711, 0.0032, -0.0015, false);
  add(Kind::Distance, "B", 110.454, 0.0032, 1.0, true);
  part.flagged = {2};
  part.blunder = {2};
  return part;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::ranges::any_of(
      lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(AdjustmentReport, FiguresAndWhatBecameOfEachPart) {
  adjust::Adjustment adjustment;
  adjustment.parts.push_back(MadePart());
  // One candidate that did not make the rest agree, and the part held back.
  adjust::Part doubtful = MadePart();
  doubtful.observations[2].leftOut = false;
  doubtful.unresolved = true;
  doubtful.accepted = false;
  adjustment.parts.push_back(doubtful);
  const std::vector<std::string> lines = ReportLines(adjustment);
  const std::string unexplained = Trim(std::string(msg::kAdjUnexplained));
  const std::string heldBack = Trim(std::string(msg::kAdjHeldBack));
  const std::string oneOf = Trim(std::string(msg::kAdjOneOf));
  const struct {
    std::string text;
    bool shown;
  } cases[] = {
      // Station: approximate, adjusted, H, sx, sy, sh, the ellipse's major
      // and minor semi-axes and the major's bearing in D MM.
      {"S 1000.000 2000.000 1000.010 2000.020 10.500 0.003 0.004 0.005 0.006 0.002 30 30", true},
      {"S 7 12 30 00.0 2.3", true},  // the orientation's zero and its sigma
      // Direction in D MM SS.s and seconds, distance in metres and mm.
      {"45 30 00.0 5.0\" 1.2\" 0.60 -1.10 8", true},
      {"70.711 3.2 mm -1.5 mm 0.60 -1.10 8", true},
      {"110.454 3.2 mm 1000.0 mm -1.10 8 bỏ", true},
      // The plane's observations, the one left out not counted.
      {"Số trị đo: 2 ", true},
      {Trim(std::string(msg::kAdjLeftOut)) + " Cạnh S - B dòng 8", true},
      {unexplained, true},
      {oneOf, false},
      {heldBack, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Has(lines, c.text), c.shown) << c.text;
  // Each part's verdict once: the first part is neither unexplained nor
  // held back.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), unexplained), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), heldBack), 1);
}

}  // namespace
}  // namespace kavu
