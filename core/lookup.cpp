/*
 * Finds the points that station, orientation and check records name, and keeps the run's
 * control-point listing and control points up to date as it does. PointLookup holds the known
 * points read so far, plus the pegs and detail points that become known. It indexes them by
 * trimmed name lazily, catching up with new rows only when a name is looked up. Find searches the
 * known points, then, for a name starting with "DKC", the run's detail points. It returns a
 * LookedUp whose conflicts and match count ReportLookup turns into report lines, and AddPeg makes
 * a set-out peg a known point.
 */
#include "core/lookup.h"

#include <cmath>
#include <optional>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/station.h"
#include "core/text.h"

namespace kavu {

std::string ControlLine(const std::string& name12, const std::string& x11, const std::string& y10,
                        const std::string* z10) {
  // Without a height the record gets an empty height text and the column layout without a height
  // column.
  return FormatRecord(ControlRecord(name12, x11, y10, z10 != nullptr ? *z10 : std::string()),
                      layout::ControlColumns(layout::kListedControl, z10 != nullptr));
}

namespace {

// The positions of name in a table, in order; nameOf gives a row's trimmed
// name, or nothing for a row that is not looked up.
template <typename Row, typename Index, typename NameOf>
const std::vector<std::size_t>& Positions(const std::vector<Row>& table, Index& index,
                                          std::string_view name, NameOf nameOf) {
  // A table shorter than what was indexed, as after its rows were taken away, makes the index
  // start over.
  if (index.done > table.size()) index = {};
  // Only rows added since the last lookup are indexed, so a lookup costs the new rows and one map
  // search.
  for (; index.done < table.size(); ++index.done) {
    const std::optional<std::string_view> key = nameOf(table[index.done]);
    if (key) index.positions[std::string(*key)].push_back(index.done);
  }
  // A name with no rows gets a shared empty list, so a reference can be returned in every case.
  static const std::vector<std::size_t> kNone;
  const auto found = index.positions.find(std::string(name));
  return found == index.positions.end() ? kNone : found->second;
}

// The first match's coordinates, from its texts, to the millimetre.
void TakeCoordinates(LookedUp& found) {
  found.x = RoundEven(Val(found.textX), 3);
  found.y = RoundEven(Val(found.textY), 3);
  found.h = RoundEven(Val(found.textZ), 3);
}

}  // namespace

const std::vector<std::size_t>& PointLookup::KnownPositions(std::string_view name) {
  // Known points are indexed by their first column, trimmed.
  return Positions(known_, knownIndex_, name, [](const KnownPoint& point) {
    return std::optional<std::string_view>(TrimView(point[0]));
  });
}

const std::vector<std::size_t>& PointLookup::DetailPositions(std::string_view name,
                                                             const Survey& survey) {
  return Positions(survey.points, detailIndex_, name, [&survey](const ComputedPoint& point) {
    // Only detail points are indexed and any other kind is left out, so "DKC" names reach detail
    // points only.
    return point.kind() == PointKind::Detail
               ? std::optional<std::string_view>(survey.Name(point))
               : std::nullopt;
  });
}

void PointLookup::List(Survey& survey, std::string_view name, const LookedUp& found,
                       std::optional<std::size_t> point) {
  // A known point's entry carries its coordinate texts; a detail point's entry carries only its
  // index into survey.points.
  ControlListing entry{std::string(name), point, {}, {}, {}, heights_};
  if (!point) {
    entry.x = found.textX;
    entry.y = found.textY;
    entry.z = found.textZ;
  }
  listedNames_.emplace(name);
  survey.controlListing.push_back(std::move(entry));
}

LookedUp PointLookup::Find(std::string_view field, Survey& survey) {
  LookedUp found;
  const std::string name12 = FixedWidth(field, kNameWidth);
  // The name is compared trimmed, so a field cut to 12 characters with trailing spaces matches the
  // index keys.
  const std::string wanted = Trim(name12);
  bool firstHasHeight = false;
  std::size_t first = 0;
  for (const std::size_t position : KnownPositions(wanted)) {
    const KnownPoint& point = known_[position];
    ++found.matches;
    found.textX = NumberWidth(point[1], 11);
    found.textY = NumberWidth(point[2], 10);
    found.textZ = NumberWidth(point[3], 10);
    // Each name is listed once, on its first match among the known points.
    if (!listedNames_.contains(wanted)) List(survey, wanted, found, std::nullopt);
    // The first match gives the coordinates and the position, from 1, that later matches are
    // compared with.
    if (found.matches == 1) {
      TakeCoordinates(found);
      firstHasHeight = !TrimView(found.textZ).empty();
      first = position + 1;
      continue;
    }
    const double x = RoundEven(Val(found.textX), 3);
    const double y = RoundEven(Val(found.textY), 3);
    // A later match off by more than the tolerance in X or Y conflicts: with a tolerance of 0.05,
    // a first X of 100.000 and another of 100.080 give dx = -0.08.
    if (std::fabs(found.x - x) > tolerance_ || std::fabs(found.y - y) > tolerance_) {
      found.conflicts.push_back(
          {first, position + 1, RoundEven(found.x - x, 2), RoundEven(found.y - y, 2)});
    }
  }
  // A point computed earlier in the run, named "DKC" + its name.
  if (std::string_view(wanted).starts_with("DKC")) {
    for (const std::size_t position : DetailPositions(std::string_view(wanted).substr(3), survey)) {
      const ComputedPoint& point = survey.points[position];
      ++found.matches;
      found.textX = NumberWidth(NorthingText(point.x), 11);
      found.textY = NumberWidth(EastingText(point.y), 10);
      found.textZ = NumberWidth(HeightText(point.z), 10);
      if (found.matches == 1) {
        TakeCoordinates(found);
        firstHasHeight = !TrimView(found.textZ).empty();
      }
      known_.push_back({name12, found.textX, found.textY, found.textZ});
      List(survey, wanted, found, position);
    }
  }
  // The known points the run used, each once, in the order of first use.
  if (found.found() && controlNames_.emplace(wanted).second) {
    SurveyPoint used{wanted, found.x, found.y, std::nullopt};
    if (firstHasHeight && heights_) used.h = found.h;
    survey.control.push_back(std::move(used));
  }
  return found;
}

void PointLookup::AddPeg(std::string_view field, std::size_t index, Survey& survey) {
  const std::string name12 = FixedWidth(field, kNameWidth);
  const ComputedPoint& point = survey.points[index];
  // The peg's coordinates become texts of the known-point widths, so it is found like any other
  // known point; index must lie inside survey.points.
  known_.push_back({name12, NumberWidth(NorthingText(point.x), 11),
                    NumberWidth(EastingText(point.y), 10), NumberWidth(HeightText(point.z), 10)});
  const std::string name = Trim(name12);
  listedNames_.insert(name);
  // A peg is listed with its height whatever the heights setting.
  survey.controlListing.push_back({name, index, {}, {}, {}, true});
}

void ReportLookup(Survey& survey, std::string_view field, const LookedUp& found,
                  std::size_t line) {
  const std::string name12 = FixedWidth(field, kNameWidth);
  // Each conflict names both positions, counted from 1, and the differences in X and Y.
  for (const LookedUp::Conflict& conflict : found.conflicts) {
    survey.AddReport(std::string(msg::kPoint) + name12 + std::string(msg::kAtLine) +
                         ReportNumber(static_cast<double>(conflict.first)) +
                         std::string(msg::kAnd) +
                         ReportNumber(static_cast<double>(conflict.other)) +
                         std::string(msg::kDifferentCoordinates) + std::string(msg::kDX) +
                         ReportNumber(conflict.dx) + std::string(msg::kDY) +
                         ReportNumber(conflict.dy),
                     name12, line);
  }
  // A name with no match gets one report that it has no coordinates.
  if (!found.found()) {
    survey.AddReport(std::string(msg::kPointColon) + name12 + std::string(msg::kNoCoordinates),
                     name12, line);
  }
}

}  // namespace kavu
