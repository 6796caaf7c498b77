// The free stations and traverses of a field book, as the adjustment reads
// them from its records.
//
// The field book writes them in its own record forms, so that a reader that
// knows nothing of them reports what it cannot compute and misreads nothing:
//
//   TR G3  480933.048 1321472.798 0.000   known points
//   TR ST1 1.450                           a station no known point gives
//   DKD G3                                 oriented on a known point it sights
//                                          (or "DKD PV=0900000": by an azimuth)
//   G3  0000000  46.281  0833145 1.500 G3  the distance to it (a check "KT"
//                                          for a name too short for a peg's)
//   D1   354500  71.114  0884520 1.500 D1 KT   a sight on another known point
//   101 2135258  48.505  0734414 1.500     detail points as ever
//
// A traverse is a chain of such blocks: each station oriented on the one
// before (with the distance back to it), its sight on the next a record "KT"
// naming it, the first and last stations known points with a sight on
// another known point. Readings are the circle's, turned to read zero on the
// orientation point as everywhere in the book; a reading of face II (a zenith
// angle over 180 degrees) is meaned with face I. A station is new when no
// known point, no peg set out in the book and no "DKC" name gives it; its
// block takes part when it sights more than its orientation point, a known
// station's block when it sights a new station. The detail points of new
// stations' blocks shot from two of them or more tie them together (a free
// station that sees one known point only is placed through them).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/adjustment.h"
#include "core/records.h"
#include "core/survey.h"

namespace kavu {

// Whether a station record of the book names a station that is neither among
// the known points nor a peg: a quick look before the records are read.
bool MayHoldNewStations(std::string_view book, std::span<const KnownPoint> known);

// The network of the book's records; the known points as the run holds them
// (the first of a name counts, heights only where given).
adjust::Network ReadFieldNetwork(std::span<const Record> records,
                                 std::span<const KnownPoint> known);

}  // namespace kavu
