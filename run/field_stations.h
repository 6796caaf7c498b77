// The step between reading the field book and radiating its detail points:
// the stations the book does not give (free stations, traverses) computed by
// adjustment from their observations. The stations of an accepted part
// become known points of the run, as pegs do; what cannot be computed, the
// observations named doubtful and the misclosures beyond their limits go to
// the error report.
#pragma once

#include <string_view>
#include <vector>

#include "core/adjustment.h"
#include "core/lines.h"
#include "core/survey.h"

namespace kavu {

struct FieldStations {
  adjust::Options options;
  adjust::Network network;
  adjust::Adjustment adjustment;
  // Whether the book holds new stations at all (and the report is written).
  bool Any() const { return !network.setUps.empty(); }
};

// Reads the new stations of the survey's field book, adjusts them, reports
// in the survey and adds the accepted stations to the run's known points
// (and, with their error ellipses, to the survey's adjusted stations);
// heights only when the run computes them.
FieldStations ComputeFieldStations(Survey& survey, std::vector<KnownPoint>& known, bool heights,
                                   adjust::Options options = {});

// The summary's line of the step (UTF-8): the stations it gave the run, those
// it could not compute or held back, the observations it named doubtful;
// empty when the book holds no new station.
std::string FieldStationsSummary(const FieldStations& stations);

// The adjustment report of the step, named after the job (its path without
// the extension).
void WriteFieldStationsReport(TextOut& out, std::string_view stem, const FieldStations& stations);

}  // namespace kavu
