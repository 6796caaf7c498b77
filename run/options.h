// What a run is asked, typed, and the one reader of it from the form a person
// fills in, in the window's boxes or on the batch command's line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/adjustment.h"
#include "core/exports.h"
#include "core/typed_numbers.h"

namespace kavu {

// The products a run is asked to write besides the error report and the
// station listing (which it writes when it finds errors).
struct ProductChoice {
  bool fieldBook = false;       // the regenerated field book (TRIDO) and its companion .td1
  bool coordinateText = true;   // .txt
  bool sketch = false;          // the field sketch .sdo
  bool drawing = false;         // .dxf
  bool pegs = false;            // the auxiliary-peg file .cp
  bool controlListing = false;  // the control-coordinate file .kc
};

// A run's job and settings, every number read.
struct RunOptions {
  std::string file;  // the chosen file's path, native
  int kind = -1;     // a kind chosen over the one of the extension, or -1
  ProductChoice products;
  bool heights = true;  // the detail points' heights
  TypedRunNumbers numbers;
  // The common control-point file, when the control points come from it
  // (as typed: an empty text ends the run with its message).
  std::optional<std::string> controlFile;
  // The seven texts of the field sketch's header (TCVN3): survey area, sketch
  // number, instrument, instrument number, surveyor, recorder, survey date.
  std::array<std::string, 7> header{};
  // A fixed seed for the generator; without it, the clock.
  std::optional<std::uint64_t> seed;
  // The job's reference system, the files for other programs and the
  // drawing by code.
  ExportRequest exports;
  // The instrument's stated precision and the limits the free stations and
  // traverses are adjusted and tested with (heights as the run's).
  adjust::Options adjustment;
};

// The adjustment's boxes as typed, their defaults those of a 5" total
// station: a direction and a zenith angle of 5", a distance of 3 mm + 2 ppm;
// standardised residuals up to 3, an angular misclosure up to 30" times the
// square root of the angles, a linear one up to 1:4000.
struct AdjustmentForm {
  std::string directionSeconds = "5", zenithSeconds = "5";
  std::string distanceMm = "3", distancePpm = "2";
  std::string residualLimit = "3", angularLimit = "30", relativeLimit = "4000";
  bool goOnBeyondLimits = false;
};

// The adjustment's typed boxes in the order of TypedBox, each with its text.
struct AdjustmentBox {
  TypedBox box;
  std::string AdjustmentForm::*text;
};
inline constexpr std::array<AdjustmentBox, 7> kAdjustmentBoxes{{
    {TypedBox::DirectionSeconds, &AdjustmentForm::directionSeconds},
    {TypedBox::ZenithSeconds, &AdjustmentForm::zenithSeconds},
    {TypedBox::DistanceMm, &AdjustmentForm::distanceMm},
    {TypedBox::DistancePpm, &AdjustmentForm::distancePpm},
    {TypedBox::ResidualLimit, &AdjustmentForm::residualLimit},
    {TypedBox::AngularLimit, &AdjustmentForm::angularLimit},
    {TypedBox::RelativeLimit, &AdjustmentForm::relativeLimit},
}};

// The form of a run as a person fills it in: the choices, and the numbers and
// the control file as typed.
struct RunForm {
  std::string file;
  int kind = -1;
  ProductChoice products;
  bool heights = true;
  std::string scale = "1000", textHeight = "2.0", heightDecimals = "2";
  bool commonControl = false;
  std::string controlFile;
  std::array<std::string, 7> header{};
  std::optional<std::uint64_t> seed;
  ExportRequest exports;  // its reference system already read
  AdjustmentForm adjustment;
};

// The adjustment's boxes read: each a typed number above 0 (the ppm may be
// 0: an instrument stated as a few millimetres alone), the relative limit
// also as "1:4000" or "1/4000"; or the first box refused, with its text.
struct AdjustmentRead {
  std::optional<adjust::Options> options;
  TypedBox refused = TypedBox::DirectionSeconds;
  std::string text;
};
AdjustmentRead ReadAdjustmentForm(const AdjustmentForm& form);

// The options of a form, or the first box whose text cannot be read (the
// numbers' rules: see ReadRunNumbers and ReadAdjustmentForm).
struct RunOptionsRead {
  std::optional<RunOptions> options;
  // What the reading found: the refused box and its text, also when it is
  // one of the adjustment's.
  TypedRunNumbersRead numbers;
};
RunOptionsRead ReadRunOptions(const RunForm& form);

}  // namespace kavu
