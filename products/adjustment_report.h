// The adjustment report (NAME.bs): the stations that the run computed from
// their observations, as a surveyor checks them.
//
// Its layout: a head (the job, the instrument's precision and the limits the
// run used, and whether a part beyond them still gave its stations); then
// each part of the network (the stations that share unknowns) with its counts
// (unknowns, observations, redundancy, iterations), the a-posteriori standard
// deviation of unit weight, a table of its stations (approximate and adjusted
// coordinates, standard deviations, error ellipse), a table of orientations
// and one of every observation (value, a-priori sigma, residual, redundancy
// share, standardised residual, field-book line), the observations named
// doubtful and the one left out, each traverse's misclosures with their
// limits and its coordinates carried as measured; last the stations that
// could not be computed and why. TCVN3, CR LF.
#pragma once

#include <string_view>

#include "core/adjustment.h"
#include "core/lines.h"

namespace kavu {

void WriteAdjustmentReport(TextOut& out, std::string_view job, const adjust::Network& network,
                           const adjust::Adjustment& adjustment, const adjust::Options& options);

}  // namespace kavu
