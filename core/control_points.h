// Control points and the working copy of the field book.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"
#include "core/survey.h"

namespace kavu {

// The known points a run reads and the size of its working copy, the rest
// of the field book.
struct ControlPoints {
  std::vector<KnownPoint> known;  // name, X, Y, H (no H with heights off)
  std::size_t workingLines = 0;   // none without a station record the loop can reach
  std::size_t stationRecords = 0;  // the working copy's records that begin a station
};

// Reads the control points from the field book's bytes, or from the common
// control-point file when one is named (the book's own are then passed
// over), and counts the lines of the working copy. A name longer than 12
// characters is reported in the survey. The message that ends the run when
// the common file cannot be read.
std::optional<Notice> ReadControlPoints(std::string_view fieldBook,
                                        const std::optional<std::string>& commonFile,
                                        bool heights, Host& host, Survey& survey,
                                        ControlPoints& read);

// Whether a line of the field book belongs to the working copy (neither blank
// nor a control record); its surrounding spaces removed, normalised into line
// and split into fields.
bool WorkingLine(std::string_view raw, std::string& line, std::vector<std::string_view>& fields);

}  // namespace kavu
