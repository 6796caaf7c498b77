// What a run is asked, typed, and the one reader of it from the form a person
// fills in, in the window's boxes or on the batch command's line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
};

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
};

// The options of a form, or the first box whose text cannot be read (the
// numbers' rules: see ReadRunNumbers).
struct RunOptionsRead {
  std::optional<RunOptions> options;
  TypedRunNumbersRead numbers;  // what the reading of the numbers found
};
RunOptionsRead ReadRunOptions(const RunForm& form);

}  // namespace kavu
