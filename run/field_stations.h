// The step between reading the field book and radiating its detail points:
// the stations the book does not give (free stations, traverses) computed by
// adjustment from their observations. The stations of an accepted part
// become known points of the run, as pegs do; what cannot be computed, the
// observations named doubtful and the misclosures beyond their limits go to
// the error report.
#pragma once

#include "core/adjustment.h"
#include "core/lines.h"
#include "core/state.h"

namespace kavu {

struct FieldStations {
  adjust::Options options;
  adjust::Network network;
  adjust::Adjustment adjustment;
  // Whether the book holds new stations at all (and the report is written).
  bool Any() const { return !network.setUps.empty(); }
};

// Reads the book's new stations, adjusts them, reports and adds the accepted
// stations to the run's known points (st.MangKhongChe); heights only when
// the run computes them.
FieldStations ComputeFieldStations(RunState& st, adjust::Options options = {});

// The adjustment report of the step, named after the job.
void WriteFieldStationsReport(TextOut& out, const RunState& st, const FieldStations& stations);

}  // namespace kavu
