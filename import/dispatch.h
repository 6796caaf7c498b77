// Input check and conversion dispatch: the first stage of every run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"
#include "core/lines.h"
#include "import/formats.h"

namespace kavu {

// The names of a job, from the chosen file's path. Every product is named
// stem + its extension.
struct JobFiles {
  std::string chosen;     // the file to compute
  std::string folder;     // its folder, with the trailing separator
  std::string stem;       // the path up to the first "." of the file name
  std::string extension;  // between the first and second "." of the file name
  std::string tridoFolder;     // the folder's parent + "TRIDO" + separator
  std::string regeneratedBook;  // tridoFolder + the name up to its first "." + ".asc"
  // The kind its extension stands for. A name such as "ss.test.rw5", whose
  // first extension names no kind, takes the kind of its last one.
  int kind = kOtherKind;
};
// The names use the first and second "." of the file name.
JobFiles DeriveJobFiles(std::string_view path);

// What the window shows of the job once the input is checked: the job's
// folder in the lists with the kind's pattern, the kind, the file box (the
// field book computed; emptied and focused after a refused file).
struct JobView {
  std::optional<std::string> folder;
  std::optional<int> kind;
  std::optional<std::string> fileBox;
  bool focusFileBox = false;
};

// What the run is asked to read: the chosen file, a kind chosen over the one
// of its extension (-1: by the extension), the common control-point file.
struct BookRequest {
  std::string file;
  int kindOverride = -1;
  std::optional<std::string> controlFile;
};

// The field book to compute, and what the first stage found.
struct PreparedBook {
  std::optional<std::string> book;  // its bytes; none when the run must end
  std::optional<Notice> notice;     // why it must end
  JobFiles files;
  int kind = 0;  // of the chosen file
  // The files the run reads (chosen file, field book, common control file):
  // no product is written over one of them.
  std::vector<std::string> inputs;
  // What the conversion found in the instrument file itself, for the error
  // report.
  std::vector<std::string> conversionReport;
  // The converted field book, put in place or not (with the reason).
  std::vector<std::string> written, unwritable;
  JobView view;
};

// KTraFileSoLieu and the dispatch: checks the chosen file, derives the names,
// selects the kind from the extension (unless overridden), converts an
// instrument file, and switches the run to the field book. Only data files
// are read, and a converted field book never replaces a file the run reads.
// With a jobLock, the job's lock is taken before anything is written (a
// second run of the job is refused) and the temporary files of a killed run
// are removed.
PreparedBook CheckAndConvert(const BookRequest& request, FileLock* jobLock = nullptr);

}  // namespace kavu
