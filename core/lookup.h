// Looking up a station, orientation or check point among the known points of
// a run (the control points it read, the pegs it set out) and its detail
// points (named "DKC" + the detail point's name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/survey.h"

namespace kavu {

// A line of the control-point listing: "TR " + name + X + " " + Y
// (+ " " + H), with one space after a name that fills its 12 columns.
std::string ControlLine(const std::string& name12, const std::string& x11, const std::string& y10,
                        const std::string* z10);

// What a lookup found: how often the name is there, the coordinates of its
// first match (to the millimetre; the height 0 without one) and the texts of
// its last, padded to 11, 10 and 10 columns (a longer text whole); and each
// further known point of the name whose coordinates are off the first's by
// more than the tolerance.
struct LookedUp {
  int matches = 0;
  double x = 0, y = 0, h = 0;
  std::string textX, textY, textZ;
  struct Conflict {
    std::size_t first = 0, other = 0;  // positions in the known points, from 1
    double dx = 0, dy = 0;             // the first's less the other's, to the centimetre
  };
  std::vector<Conflict> conflicts;

  bool found() const { return matches != 0; }
};

class PointLookup {
 public:
  // Coordinates of one name that differ by more than tolerance conflict;
  // with heights, the control points keep theirs.
  PointLookup(double tolerance, bool heights) : tolerance_(tolerance), heights_(heights) {}

  // A known point read from the field book or the control-point file.
  void Add(KnownPoint point) { known_.push_back(std::move(point)); }
  std::size_t KnownCount() const { return known_.size(); }
  // The known points, once the lookups are done.
  std::vector<KnownPoint> TakeKnown() { return std::move(known_); }

  // Looks up the point a record names (its field, cut to 12 characters): a
  // known point, or a detail point of this run as "DKC" + its name, which
  // becomes a known point. The survey's control-point listing gets the
  // point's line the first time it is found (a detail point's each time), its
  // control points the point the first time.
  LookedUp Find(std::string_view field, Survey& survey);

  // The peg survey.points[index], named by field, set out: a known point for
  // the rest of the run, listed with its height and note.
  void AddPeg(std::string_view field, std::size_t index, Survey& survey);

 private:
  // The positions of each trimmed name in a table, brought up to date with
  // the table when a point is looked up.
  struct NameIndex {
    std::unordered_map<std::string, std::vector<std::size_t>> positions;
    std::size_t done = 0;
  };
  const std::vector<std::size_t>& KnownPositions(std::string_view name);
  const std::vector<std::size_t>& DetailPositions(std::string_view name, const Survey& survey);
  void List(Survey& survey, std::string_view name, const LookedUp& found,
            std::optional<std::size_t> point);

  double tolerance_;
  bool heights_;
  std::vector<KnownPoint> known_;
  NameIndex knownIndex_, detailIndex_;
  std::unordered_set<std::string> listedNames_;   // in the control-point listing
  std::unordered_set<std::string> controlNames_;  // in the survey's control points
};

// The report lines of a lookup about the record at line: the conflicts of the
// name, or that it has no coordinates.
void ReportLookup(Survey& survey, std::string_view field, const LookedUp& found, std::size_t line);

}  // namespace kavu
