// The station loop of a run: each station block of the working copy read in
// turn, its station and orientation looked up, its body records computed
// into the survey and what is wrong with them reported there.
#pragma once

#include <cstddef>

#include "core/host.h"
#include "core/lookup.h"
#include "core/random.h"
#include "core/survey.h"

namespace kavu {

struct StationLoopSettings {
  bool heights = true;  // the points' heights are wanted
  bool pegs = false;    // the peg file is written (a peg's reading is checked for it)
  bool sketch = false;  // the field sketch is written (its texts are kept)
  double tolerance = 0.05;  // of the orientation distance, in metres
};

struct StationCounts {
  int stations = 0;          // computed
  long long bodyRecords = 0;  // read in the computed stations
  bool cancelled = false;    // the person stopped the loop before its end
};

// Computes the working copy (the workingLines lines of survey.book that are
// neither blank nor control records) into survey, looking points up in
// lookup, drawing from rng. The loop asks host before each station whether to
// stop, and shows how far it has come.
StationCounts ComputeStations(Survey& survey, PointLookup& lookup, SplitMix64& rng,
                              const StationLoopSettings& settings, std::size_t workingLines,
                              Host& host);

}  // namespace kavu
