/*
 * Writes the adjustment report line by line through TextOut. WriteAdjustmentReport prints the head
 * with the precision and limits. For each part it then writes a counts block, the stations,
 * orientations and observations tables, the blunder notes and each traverse, and finally the
 * unsolved stations. Fixed-width tables come from Row, which lays texts into the Col arrays
 * declared at the top. Headings and messages pass through Utf8ToTcvn3 while names and numbers go
 * in unchanged. Numbers are formatted by the Mask-based helpers Metres, Plain, Dms and Dm.
 */
#include "products/adjustment_report.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/tcvn3.h"
#include "core/text.h"

namespace kavu {
namespace {

using adjust::Kind;

// A column of a table: its width, and whether its texts stand to the right.
struct Col {
  // A minimum width: a longer text is never cut and pushes the rest of the row to the right.
  std::size_t width;
  bool right;
};

// Twelve columns matching the twelve texts WriteStations passes: name, approximate X and Y,
// adjusted X and Y, height, sx, sy, sh, ellipse major, minor and bearing. WriteTraverse fills only
// the first three.
constexpr Col kStationCols[] = {{12, false}, {14, true}, {13, true}, {15, true},
                                {13, true},  {10, true}, {7, true},  {7, true},
                                {7, true},   {7, true},  {7, true},  {8, true}};
// Station, set-up line, orientation zero and its sigma in seconds.
constexpr Col kOrientationCols[] = {{12, false}, {6, true}, {14, true}, {7, true}};
// From, to, kind, value, sigma, residual, redundancy share, standardised residual and field-book
// line.
constexpr Col kObservationCols[] = {{12, false}, {13, false}, {9, false}, {14, true}, {8, true},
                                    {11, true},  {6, true},   {7, true},  {6, true}};

// The texts laid out in the columns, two spaces in front, set off by at
// least a space.
std::string Row(std::span<const Col> cols, const std::vector<std::string>& texts) {
  // The leading space plus the separator added before the first column gives the two-space indent.
  // Cols {12,left} and {6,right} with "A" and "42" give two spaces, "A", eleven spaces, one space,
  // then "    42".
  std::string line = " ";
  // Stops at the shorter of the two lists, so a short texts list simply leaves the remaining
  // columns out.
  for (std::size_t k = 0; k < cols.size() && k < texts.size(); ++k) {
    line += ' ';
    const std::string& t = texts[k];
    const std::size_t pad = t.size() < cols[k].width ? cols[k].width - t.size() : 0;
    if (cols[k].right) line.append(pad, ' ');
    line += t;
    if (!cols[k].right) line.append(pad, ' ');
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Headings are converted to TCVN3 and then laid out exactly like data rows, so they align with
// them.
std::string Head(std::span<const Col> cols, std::span<const std::string_view> labels) {
  std::vector<std::string> texts;
  for (const std::string_view label : labels) texts.push_back(Utf8ToTcvn3(label));
  return Row(cols, texts);
}

std::string T(std::string_view utf8) { return Utf8ToTcvn3(utf8); }

// A number without the point its mask leaves when the fraction is empty.
std::string Plain(double x, std::string_view mask) {
  // A value that the mask "0.##" writes as "3." comes out as "3".
  std::string text = Mask(x, mask);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string Metres(double x) { return Mask(x, "0.000"); }

// Degrees as D MM SS.s.
std::string Dms(double degrees, int decimals = 1) {
  // Works on the absolute value and rounds it half-to-even to whole tenths of a second (36000 per
  // degree) or to whole seconds (3600 per degree).
  const double unit = decimals == 1 ? 36000 : 3600;
  double whole = RoundEvenWhole(std::fabs(degrees) * unit);
  const double full = 360 * unit;
  // A value that rounds up to a full circle wraps to zero: 359.99999 at one decimal gives 12960000
  // tenths, which becomes 0.
  if (whole >= full) whole -= full;
  // With decimals other than 1 this holds whole seconds, and perSecond is 1.
  const auto tenths = static_cast<long long>(whole);
  const long long perSecond = decimals == 1 ? 10 : 1;
  const long long seconds = tenths / perSecond;
  // The minus sign appears only for a non-zero rounded value, so -0.00001 prints "0 00 00.0". 12.5
  // degrees gives 450000 tenths and 45000 seconds, hence "12 30 00.0".
  std::string text = (degrees < 0 && tenths != 0 ? "-" : "") + std::to_string(seconds / 3600) +
                     " " + Mask(static_cast<double>((seconds / 60) % 60), "00") + " " +
                     Mask(static_cast<double>(seconds % 60), "00");
  if (decimals == 1) text += "." + std::to_string(tenths % 10);
  return text;
}

// Degrees as D MM.
std::string Dm(double degrees) {
  // Rounds to whole minutes and wraps at 21600: 359.999 prints "0 00", and 45.5 gives 2730
  // minutes, printed "45 30".
  const auto minutes = static_cast<long long>(RoundEvenWhole(degrees * 60)) % (360 * 60);
  return std::to_string(minutes / 60) + " " + Mask(static_cast<double>(minutes % 60), "00");
}

std::string_view KindText(Kind kind) {
  switch (kind) {
    case Kind::Direction:
      return msg::kAdjDirection;
    case Kind::Distance:
      return msg::kAdjDistanceKind;
    case Kind::HeightDifference:
      return msg::kAdjHeightKind;
  }
  // Reached only for a value outside the three kinds, which yields an empty text.
  return {};
}

std::string ValueText(const adjust::Observation& o) {
  return o.kind == Kind::Direction ? Dms(o.value) : Metres(o.value);
}
// A direction's in seconds, a length's in millimetres.
std::string SmallText(const adjust::Observation& o, double value) {
  // A residual of 0.0042 m prints "4.2 mm". Direction values are taken as already being in
  // seconds.
  return o.kind == Kind::Direction ? Mask(value, "0.0") + "\"" : Mask(value * 1000, "0.0") + " mm";
}

// Identifies an observation in the blunder notes by its kind, both points and its field-book line.
std::string Named(const adjust::Observation& o) {
  return T(KindText(o.kind)) + " " + o.from + " - " + o.to + T(msg::kAdjLineWord) +
         std::to_string(o.line);
}

void WriteStations(TextOut& out, const adjust::Part& part) {
  out.Line(T(msg::kAdjStationsHead));
  out.Line(Head(kStationCols, msg::kAdjStationColumns));
  for (const adjust::Station& s : part.stations) {
    // An absent height or height sigma leaves a blank column so the later columns keep their
    // places.
    std::string line =
        Row(kStationCols,
            {s.name, Metres(s.approxX), Metres(s.approxY), Metres(s.x), Metres(s.y),
             s.h ? Metres(*s.h) : "", Metres(s.sx), Metres(s.sy), s.sh ? Metres(*s.sh) : "",
             Metres(s.ellipse.major), Metres(s.ellipse.minor), Dm(s.ellipse.bearing)});
    // The tie mark is appended after the trimmed row, outside the columns.
    if (s.tie) line += T(msg::kAdjTieMark);
    out.Line(line);
  }
}

void WriteOrientations(TextOut& out, const adjust::Network& network, const adjust::Part& part) {
  out.Line(T(msg::kAdjOrientationsHead));
  out.Line(Head(kOrientationCols, msg::kAdjOrientationColumns));
  for (const adjust::Orientation& o : part.orientations) {
    // o.setUp indexes network.setUps, so it must be a valid index for the network passed in. The
    // column shows that set-up's field-book line.
    out.Line(Row(kOrientationCols, {o.station, std::to_string(network.setUps[o.setUp].line),
                                    Dms(o.zero), Mask(o.sigmaSeconds, "0.0")}));
  }
}

void WriteObservations(TextOut& out, const adjust::Part& part) {
  out.Line(T(msg::kAdjObservationsHead));
  out.Line(Head(kObservationCols, msg::kAdjObservationColumns));
  for (const adjust::Observation& o : part.observations) {
    // A left-out observation shows no redundancy share, and an absent standardised residual leaves
    // that column blank.
    std::string line =
        Row(kObservationCols,
            {o.from, o.to, T(KindText(o.kind)), ValueText(o), SmallText(o, o.sigma),
             SmallText(o, o.residual), o.leftOut ? "" : Mask(o.redundancy, "0.00"),
             o.standardised ? Mask(*o.standardised, "0.00") : "", std::to_string(o.line)});
    // The left-out mark is appended after the trimmed row.
    if (o.leftOut) line += T(msg::kAdjLeftOutMark);
    out.Line(line);
  }
}

void WriteBlunders(TextOut& out, const adjust::Part& part, const adjust::Options& options) {
  // A part with no flagged observations gets no notes at all, even when its blunder list is not
  // empty.
  if (part.flagged.empty()) return;
  out.Line(T(msg::kAdjFlagged) + Plain(options.limits.standardisedResidual, "0.##") +
           T(msg::kAdjFlaggedEnd));
  for (const std::size_t k : part.flagged) out.Line("    " + Named(part.observations[k]));
  // This branch runs only for a resolved part whose heights are not doubtful and that has at least
  // one candidate; it names the candidates actually left out. Otherwise two or more candidates are
  // listed as possibilities, and zero or one gives the unexplained note.
  if (!part.unresolved && !part.heightsDoubtful && !part.blunder.empty()) {
    for (const std::size_t k : part.blunder) {
      if (part.observations[k].leftOut) {
        out.Line(T(msg::kAdjLeftOut) + Named(part.observations[k]) + T(msg::kAdjLeftOutEnd));
      }
    }
  } else if (part.blunder.size() > 1) {
    out.Line(T(msg::kAdjOneOf));
    for (const std::size_t k : part.blunder) out.Line("    " + Named(part.observations[k]));
  } else {
    out.Line(T(msg::kAdjUnexplained));
  }
}

void WriteTraverse(TextOut& out, const adjust::Traverse& t) {
  std::string names;
  for (const std::string& p : t.points) names += (names.empty() ? "" : " - ") + p;
  out.Line(T(msg::kAdjTraverse) + names);
  // Without an angular misclosure, a no-closing-azimuth note replaces the angular line.
  if (t.angularSeconds) {
    out.Line(T(msg::kAdjAngularMisclosure) + Mask(*t.angularSeconds, "0.0") + T(msg::kAdjAngles) +
             std::to_string(t.angles) + T(msg::kAdjAnglesLimit) +
             Mask(t.angularLimitSeconds, "0.0") + "\")");
  } else {
    out.Line(T(msg::kAdjNoClosingAzimuth));
  }
  std::string linear = T(msg::kAdjLinear) + Metres(t.fx) + T(msg::kAdjFy) + Metres(t.fy) +
                       T(msg::kAdjFs) + Metres(t.linear) + T(msg::kAdjLength) + Metres(t.length);
  // When Relative gives no value, the text says the traverse closes exactly instead of printing a
  // ratio.
  if (const auto relative = t.Relative()) {
    linear += T(msg::kAdjRelative) + Mask(*relative, "0");
  } else {
    linear += T(msg::kAdjClosesExactly);
  }
  out.Line(linear);
  if (t.overLimit) out.Line(T(msg::kAdjOverLimit));
  out.Line(T(msg::kAdjCarried));
  // Stops at the shorter of points and unadjusted. Rows reuse the station columns but fill only
  // name, X and Y.
  for (std::size_t k = 0; k < t.points.size() && k < t.unadjusted.size(); ++k) {
    out.Line(
        Row(kStationCols, {t.points[k], Metres(t.unadjusted[k][0]), Metres(t.unadjusted[k][1])}));
  }
}

std::string_view TroubleText(adjust::Trouble why) {
  switch (why) {
    case adjust::Trouble::TooFewObservations:
      return msg::kAdjTooFew;
    case adjust::Trouble::Singular:
      return msg::kAdjSingular;
    case adjust::Trouble::NoConvergence:
      return msg::kAdjNoConvergence;
  }
  return {};
}

}  // namespace

void WriteAdjustmentReport(TextOut& out, std::string_view job, const adjust::Network& network,
                           const adjust::Adjustment& adjustment, const adjust::Options& options) {
  const adjust::Precision& p = options.precision;
  const adjust::Limits& l = options.limits;
  out.Line(T(msg::kAdjTitle));
  out.Line(T(msg::kAdjRule));
  out.Line(T(msg::kAdjJob) + std::string(job));
  out.Line(T(msg::kAdjPrecision) + Plain(p.directionSeconds, "0.##") + T(msg::kAdjZenith) +
           Plain(p.zenithSeconds, "0.##") + T(msg::kAdjDistance) + Plain(p.distanceMm, "0.##") +
           " mm + " + Plain(p.distancePpm, "0.##") + T(msg::kAdjPpm));
  out.Line(T(msg::kAdjLimits) + Plain(l.standardisedResidual, "0.##") + T(msg::kAdjAngular) +
           Plain(l.angularSecondsPerRootAngle, "0.##") + T(msg::kAdjPerRoot) +
           Plain(l.relativeMisclosure, "0") +
           (options.goOnBeyondLimits ? T(msg::kAdjGoOnBeyond) : std::string()));
  // Parts are numbered from 1 in the report.
  for (std::size_t k = 0; k < adjustment.parts.size(); ++k) {
    const adjust::Part& part = adjustment.parts[k];
    std::string names;
    for (const adjust::Station& s : part.stations) names += (names.empty() ? "" : ", ") + s.name;
    out.Line("");
    out.Line(T(msg::kAdjPart) + std::to_string(k + 1) + T(msg::kAdjPartStations) + names);
    std::size_t plane = 0;
    // Only directions and distances that were not left out are counted; height differences appear
    // in the separate heights line.
    for (const adjust::Observation& o : part.observations) {
      plane += o.kind != Kind::HeightDifference && !o.leftOut ? 1 : 0;
    }
    out.Line(T(msg::kAdjCounts) + std::to_string(part.unknowns) + T(msg::kAdjObservations) +
             std::to_string(plane) + T(msg::kAdjRedundancy) + std::to_string(part.redundancy) +
             T(msg::kAdjIterations) + std::to_string(part.iterations));
    out.Line(T(msg::kAdjSigma0) + Mask(part.sigma0, "0.00"));
    // The heights line appears only for a part with height unknowns.
    if (part.heightUnknowns > 0) {
      out.Line(T(msg::kAdjHeights) + std::to_string(part.heightUnknowns) +
               T(msg::kAdjHeightsRedundancy) + std::to_string(part.heightRedundancy) +
               T(msg::kAdjHeightsSigma0) + Mask(part.sigma0Heights, "0.00"));
    }
    out.Line("");
    WriteStations(out, part);
    out.Line("");
    WriteOrientations(out, network, part);
    out.Line("");
    WriteObservations(out, part);
    // No blank line comes before the notes, because WriteBlunders may write nothing.
    WriteBlunders(out, part, options);
    for (const adjust::Traverse& t : part.traverses) {
      out.Line("");
      WriteTraverse(out, t);
    }
    // Both held-back notes follow the traverses, and both can appear for the same part.
    if (part.heightsDoubtful) out.Line(T(msg::kAdjHeightsHeldBack));
    if (!part.accepted) out.Line(T(msg::kAdjHeldBack));
  }
  // The unsolved section, with its leading blank line, is written only when some station could not
  // be computed.
  if (!adjustment.unsolved.empty()) {
    out.Line("");
    out.Line(T(msg::kAdjUnsolvedHead));
    for (const adjust::Unsolved& u : adjustment.unsolved) {
      out.Line("  " + u.station + T(msg::kAdjLineWord) + std::to_string(u.line) +
               T(TroubleText(u.why)));
    }
  }
}

}  // namespace kavu
