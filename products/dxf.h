// The drawing exchange file (.dxf): control and detail points with their
// names, for a CAD program.
#pragma once

#include "core/lines.h"
#include "core/survey.h"
#include "products/codes.h"

namespace kavu {

// The drawing of the run's known points (those it read and its pegs) and
// detail points; labelHeight is the label height on the ground in metres
// (millimetres on paper times the scale denominator / 1000).
void WriteDrawing(TextOut& out, const Survey& survey, double labelHeight);

// The same drawing by point code: a layer table from the code table (each
// layer with its colour, its level in a comment at the head of the file);
// the known points on the station layer when the run stood on them or set
// them out, on the control layer otherwise; each detail point on its code's
// layer; every name on the label layer.
void WriteCodedDrawing(TextOut& out, const Survey& survey, double labelHeight,
                       const CodeTable& table);

}  // namespace kavu
