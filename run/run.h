// One computation run: from the compute button to the summary.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/survey.h"
#include "import/dispatch.h"

namespace kavu {

// A check box counts as ticked only in state 1 (2 is the grayed third state).
inline bool Ticked(int state) { return state == 1; }

// What a run is asked, as the window's controls hold it.
struct RunOptions {
  std::string txtfile;           // the chosen file's path, native
  int fasc = 0;                  // regenerated field book and companion file
  int ftd = 1;                   // coordinate text file
  int fdc = 1;                   // detail heights
  int fsdo = 2;                  // field sketch (grayed until clicked)
  int fdxf = 2;                  // drawing file (grayed until clicked)
  int fcp = 0;                   // auxiliary-peg file
  int fkc = 0;                   // control-coordinate file
  int ckKC = 0;                  // control points from the common file
  std::string TyleTXT = "1000";  // map scale denominator, as typed
  std::string Htxt = "2.0";      // label height in mm, as typed
  std::string txtSoleDC = "2";   // decimals of heights, as typed
  std::string txtFKC;            // common control-point file, native path
  // The seven texts of the header form (TCVN3): survey area, sketch number,
  // instrument, instrument number, surveyor, recorder, survey date.
  std::array<std::string, 7> nhapsdo{};
  // A fixed seed for the generator (batch use); without it, the clock.
  std::optional<std::uint64_t> seed;
  // A kind chosen by the user over the one of the extension (batch use), or -1.
  int kindOverride = -1;
};

enum class RunOutcome {
  NotStarted,    // the chosen file was refused (message box shown)
  StoppedEarly,  // the run ended before the station loop (message box shown)
  Completed,     // the summary was shown
  Cancelled,     // the user stopped the station loop: nothing written (message box shown)
};

struct RunResult {
  RunOutcome outcome = RunOutcome::NotStarted;
  int stations = 0;
  long long bodyRecords = 0;
  std::int32_t err = 0;
  std::string startTime, endTime;       // HH:MM:SS
  std::vector<std::string> unwritable;  // products that could not be written, with the reason
  std::vector<std::string> written;     // products put in place, in the order of the summary
  bool stopTooLate = false;             // a stop asked for once the products were in place
  MsgAnswer answer = MsgAnswer::Ok;     // the answer to the closing question
  JobFiles files;                       // the job's names; chosen is the field book computed
  std::vector<std::string> inputs;      // the files the run read
  Survey survey;                        // what the run computed and reported
};

// The summary's lines (UTF-8), without the empty line and the question.
std::vector<std::string> SummaryLines(const RunResult& result);

// The run of the job options ask for, the window behind host.
RunResult ComputeJob(const RunOptions& options, Host& host);

}  // namespace kavu
