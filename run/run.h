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
#include "run/options.h"

namespace kavu {

enum class RunOutcome {
  NotStarted,    // the chosen file was refused (message box shown)
  StoppedEarly,  // the run ended before the station loop (message box shown)
  Completed,     // the products were written: the host shows the summary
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
  JobFiles files;                       // the job's names; chosen is the field book computed
  std::vector<std::string> inputs;      // the files the run read
  Survey survey;                        // what the run computed and reported
  JobView view;                         // what the window shows of the job afterwards
  // Why the run stopped before its end, for the person to read; none when it
  // came to its end.
  std::optional<Notice> notice;
  ReferenceSystem referenceSystem;  // the job's, as the summary names it
  std::string adjustment;           // the summary's line of the adjusted stations, or empty
};

// The summary's lines (UTF-8), without the empty line and the question: the
// counts and times, the reference system, the adjusted stations.
std::vector<std::string> SummaryLines(const RunResult& result);

// The summary box of a completed run (UTF-8, lines ended by a lone CR): the
// summary's lines, the products that could not be written, a stop that came
// too late, the files written (named from the job's folder), the question
// whether to go on; and its icon, a warning when something went wrong.
std::string SummaryText(const RunResult& result);
MsgIcon SummaryIcon(const RunResult& result);

// The run of the job options ask for: it asks host its questions, shows it
// how far it has come and asks it whether to stop; it returns what it did.
RunResult ComputeJob(const RunOptions& options, Host& host);

}  // namespace kavu
