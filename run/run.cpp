#include "run/run.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/control_points.h"
#include "core/lookup.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/station.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "import/dispatch.h"
#include "products/codes.h"
#include "products/dxf.h"
#include "products/gis.h"
#include "products/pegs.h"
#include "products/reports.h"
#include "products/sketch.h"
#include "run/field_stations.h"
#include "run/station_loop.h"

namespace kavu {
namespace {

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[16];
  const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return std::string(text, length);
}

// The files of one run: the job's names, the files it reads, the products
// it keeps open through the station loop, and what it could and could not
// write.
struct RunFiles {
  JobFiles names;
  std::vector<std::string> inputs;  // no product is written over one of them
  std::vector<std::string> unwritable;
  std::vector<std::string> written;
  TextOut errFile;  // error report .err, written from survey.report at the end
  TextOut cpvFile;  // station listing .cpv
  TextOut sdoFile;  // field sketch .sdo
  TextOut cpFile;   // auxiliary-peg file .cp

  // The refusal to write the product at path when it would replace a file
  // the run reads (the path and the words saying so), or nothing.
  std::optional<std::string> OverInput(const std::string& path) const {
    for (const std::string& input : inputs) {
      if (WouldReplace(path, input)) return path + std::string(msg::kProductIsInput);
    }
    return std::nullopt;
  }

  // A file that cannot be opened is named at the end of the run, and only
  // when it was to be written (the error report only when there are errors).
  void OpenKept(TextOut& file, const std::string& path) {
    if (const auto refused = OverInput(path)) {
      unwritable.push_back(*refused);
      return;
    }
    file.open(path);
  }

  // A run that stops early leaves every product as it was.
  void AbandonKept() {
    for (TextOut* file : {&errFile, &cpvFile, &sdoFile, &cpFile}) file->abandon();
  }

  // Removes a file the run wrote earlier, never one it reads.
  void Remove(const std::string& path) const {
    for (const std::string& input : inputs) {
      if (WouldReplace(path, input)) return;
    }
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(path), ignored);
  }
};

// A product of the run: written on one of two threads, then put in place in
// the order the summary names what could not be written.
struct Product {
  TextOut own;              // a product opened at the end of the run
  TextOut* kept = nullptr;  // or a file kept open through the run
  std::function<void(TextOut&)> write;
  std::string failure;                 // its name in the summary when it cannot be written
  std::optional<std::string> refused;  // it would replace a file the run reads
  bool commit = true;                  // a kept file is put in place only when it was opened
  bool wanted = true;                  // a kept file that the run was asked to write
  std::size_t weight = 0;              // its share of the writing

  TextOut& File() { return kept != nullptr ? *kept : own; }
};

Product KeptProduct(TextOut& file, bool wanted, std::size_t weight,
                    std::function<void(TextOut&)> write) {
  Product product;
  product.kept = &file;
  product.wanted = wanted;
  product.commit = file.is_open();
  product.failure = Utf8FromPath(file.path());
  product.weight = weight;
  product.write = std::move(write);
  return product;
}

Product NewProduct(const RunFiles& files, const std::string& path, std::size_t weight,
                   std::function<void(TextOut&)> write) {
  Product product;
  product.refused = files.OverInput(path);
  if (!product.refused) product.own.open(path);
  product.failure = path;
  product.weight = weight;
  product.write = std::move(write);
  return product;
}

// Writes every product, shared out by weight among this thread and two
// others (while one waits for the disk, two keep both cores busy): the
// heaviest first, each to the writer with the least to write. Each writes
// only its own files, reading the run's result.
void WriteProducts(std::vector<Product>& products) {
  std::vector<Product*> order;
  for (Product& product : products) {
    if (!product.refused) order.push_back(&product);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Product* a, const Product* b) { return a->weight > b->weight; });
  constexpr std::size_t kWriters = 3;
  std::array<std::vector<Product*>, kWriters> shares;
  std::array<std::size_t, kWriters> load{};
  for (Product* product : order) {
    const auto least =
        static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    shares[least].push_back(product);
    load[least] += product->weight + 1;
  }
  const auto write = [](const std::vector<Product*>& share) {
    for (Product* product : share) {
      TextOut& file = product->File();
      if (product->write) product->write(file);
      file.finish();
    }
  };
  std::jthread second(write, std::cref(shares[1]));
  std::jthread third(write, std::cref(shares[2]));
  write(shares[0]);
}

// The result of a run that ends, with what it wrote so far and what the
// window shows of the job.
RunResult Finish(RunOutcome outcome, RunFiles& files, Survey& survey, const JobView& view,
                 std::optional<Notice> notice = std::nullopt) {
  RunResult result;
  result.outcome = outcome;
  result.notice = std::move(notice);
  result.view = view;
  result.err = survey.Errors();
  result.unwritable = files.unwritable;
  result.written = files.written;
  result.files = files.names;
  result.inputs = files.inputs;
  result.survey = std::move(survey);
  return result;
}

}  // namespace

std::vector<std::string> SummaryLines(const RunResult& result) {
  std::vector<std::string> lines = {
      std::string(msg::kTotalStations) + SignedCount(result.stations),
      std::string(msg::kTotalPoints) + SignedCount(result.bodyRecords),
      std::string(msg::kTotalErrors) + SignedCount(result.err),
      std::string(msg::kStarted) + result.startTime,
      std::string(msg::kEnded) + result.endTime,
  };
  if (!result.referenceSystem.None()) {
    lines.push_back(std::string(msg::kReferenceSystem) +
                    ReferenceSystemLabel(result.referenceSystem));
  }
  if (!result.adjustment.empty()) lines.push_back(result.adjustment);
  return lines;
}

RunResult ComputeJob(const RunOptions& options, Host& host) {
  SplitMix64 rng = options.seed ? SplitMix64(*options.seed) : SplitMix64::FromClock();
  const std::string startTime = TimeOfDay();
  RunFiles files;
  Survey survey;
  const TypedRunNumbers& numbers = options.numbers;
  const ProductChoice& asked = options.products;
  const bool heights = options.heights;
  const std::optional<std::string>& controlFile = options.controlFile;

  FileLock jobLock;
  PreparedBook prepared = CheckAndConvert({options.file, options.kind, controlFile}, &jobLock);
  files.names = prepared.files;
  files.inputs = prepared.inputs;
  files.written = prepared.written;
  files.unwritable = prepared.unwritable;
  if (!prepared.book) {
    return Finish(RunOutcome::NotStarted, files, survey, prepared.view, prepared.notice);
  }
  JobView view = prepared.view;
  // The survey keeps the field book's bytes: its points' records stand there.
  survey.book = std::move(*prepared.book);
  prepared.book.reset();
  const std::string& stem = files.names.stem;

  // Every product goes to a temporary file and replaces the earlier one only
  // when the run has come to its end, after all that it reads was read.
  if (asked.pegs) files.OpenKept(files.cpFile, stem + ".cp");
  if (asked.sketch) files.OpenKept(files.sdoFile, stem + ".sdo");
  files.OpenKept(files.errFile, stem + ".err");
  for (const std::string& line : prepared.conversionReport) survey.AddReport(line, {}, 0);
  files.OpenKept(files.cpvFile, stem + ".cpv");
  WriteStationListingHeader(files.cpvFile);
  ControlPoints control;
  if (const std::optional<Notice> notice =
          ReadControlPoints(survey.book, controlFile, heights, host, survey, control)) {
    files.AbandonKept();
    return Finish(RunOutcome::StoppedEarly, files, survey, view, notice);
  }
  // Free stations and traverses: computed before the stations are walked.
  const FieldStations fieldStations =
      ComputeFieldStations(survey, control.known, heights, options.adjustment);
  const double tolerance = DistanceTolerance(numbers.scale);
  PointLookup lookup(tolerance, heights);
  for (KnownPoint& point : control.known) lookup.Add(std::move(point));
  survey.knownRead = lookup.KnownCount();
  // The working copy holds no station record the loop could reach (control
  // records only, one line, one endless line).
  if (control.workingLines == 0) {
    // The file box is emptied and takes the focus, for another file.
    view.fileBox = "";
    view.focusFileBox = true;
    files.AbandonKept();
    return Finish(RunOutcome::StoppedEarly, files, survey, view,
                  Notice{std::string(msg::kNoDetailData), MsgIcon::Critical});
  }

  // Room for a point and a report line a line: the vectors never move what
  // they hold, and the room not used is never touched.
  survey.points.reserve(control.workingLines);
  survey.stations.reserve(control.stationRecords);
  survey.report.reserve(survey.report.size() + control.workingLines);
  const StationLoopSettings settings{heights, asked.pegs, asked.sketch, tolerance};
  const StationCounts counts =
      ComputeStations(survey, lookup, rng, settings, control.workingLines, host);
  // Stopped by the user: as a run that stops early, nothing is written.
  if (counts.cancelled) {
    files.AbandonKept();
    host.SetTitle(msg::kProgramTitle);
    return Finish(RunOutcome::Cancelled, files, survey, view,
                  Notice{std::string(msg::kRunCancelled), MsgIcon::Information});
  }

  // The lookups are done: the known points go to the result.
  survey.known = lookup.TakeKnown();
  const std::int32_t errors = survey.Errors();
  // The products' weights: about their time in nanoseconds, as measured, for
  // each item they write (sketch rows and drawing entities take the longest).
  const std::size_t details = survey.points.size();
  std::vector<Product> products;
  // A run without errors leaves no error report and no station listing.
  if (errors == 0) {
    files.errFile.abandon();
    files.cpvFile.abandon();
  } else {
    products.push_back(KeptProduct(files.cpvFile, true, 1300 * survey.stations.size(),
                                   [&](TextOut& out) { WriteStationListing(out, survey); }));
    products.push_back(KeptProduct(files.errFile, true, 40 * survey.report.size(),
                                   [&](TextOut& out) { WriteErrorReport(out, survey); }));
  }
  if (fieldStations.Any()) {
    products.push_back(
        NewProduct(files, stem + ".bs", 200 * fieldStations.network.setUps.size(),
                   [&](TextOut& out) { WriteFieldStationsReport(out, stem, fieldStations); }));
  }
  if (asked.controlListing) {
    products.push_back(NewProduct(files, stem + ".kc", 350 * survey.controlListing.size(),
                                  [&](TextOut& out) { WriteControlListing(out, survey); }));
  }
  if (asked.fieldBook) {
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(files.names.tridoFolder), ignored);
    for (const bool coordinates : {false, true}) {
      products.push_back(
          NewProduct(files, coordinates ? stem + ".td1" : files.names.regeneratedBook,
                     (coordinates ? 160 : 70) * details, [&, coordinates](TextOut& out) {
                       WriteControlListing(out, survey);
                       WriteStationRecords(out, survey, coordinates);
                     }));
    }
  }
  if (asked.coordinateText) {
    const int decimals = numbers.heightDecimals;
    products.push_back(NewProduct(files, stem + ".txt", 160 * details, [&, decimals](TextOut& out) {
      WriteCoordinateText(out, survey, decimals);
    }));
  }
  if (asked.drawing) {
    // Millimetres on paper times the scale: the label height on the ground.
    const double labelHeight = numbers.textHeight * numbers.scale / 1000;
    // The drawing by code needs its code table: without one it is not written.
    const ExportRequest& exports = options.exports;
    CodeTableLoad codes = exports.dxfLayers ? LoadCodeTable(exports.codeTable) : CodeTableLoad{};
    if (exports.dxfLayers && !codes.table) {
      files.unwritable.push_back(stem + ".dxf (" + codes.why + ")");
    } else {
      products.push_back(
          NewProduct(files, stem + ".dxf", 350 * details,
                     [&survey, labelHeight, table = std::move(codes.table)](TextOut& out) {
                       if (table) {
                         WriteCodedDrawing(out, survey, labelHeight, *table);
                       } else {
                         WriteDrawing(out, survey, labelHeight);
                       }
                     }));
    }
  }
  const bool pegs = asked.pegs;
  products.push_back(
      KeptProduct(files.cpFile, pegs, pegs ? 1100 * survey.stations.size() : 0, [&](TextOut& out) {
        if (!pegs) return;
        WritePegFileHead(out, survey, heights);
        WritePegBlocks(out, survey);
      }));
  const bool sketch = asked.sketch;
  products.push_back(
      KeptProduct(files.sdoFile, sketch, sketch ? 350 * details : 0, [&](TextOut& out) {
        if (sketch) WriteSketch(out, survey, options.header);
      }));
  WriteProducts(products);
  const ExportRequest request = options.exports.BesideJob(stem);
  std::vector<ExportFile> exports = PlanExports(request, files.inputs);
  WriteExports(exports, survey, request, heights);
  // A stop asked for while the products were written still leaves every
  // earlier product as it was.
  if (host.Cancelled()) {
    AbandonExports(exports);
    for (Product& product : products) product.File().abandon();
    files.AbandonKept();
    host.SetTitle(msg::kProgramTitle);
    return Finish(RunOutcome::Cancelled, files, survey, view,
                  Notice{std::string(msg::kRunCancelled), MsgIcon::Information});
  }
  for (Product& product : products) {
    TextOut& file = product.File();
    if (product.refused) {
      files.unwritable.push_back(*product.refused);
    } else if (!product.commit) {
      // A kept file that could not be opened (a refused one has no error).
      if (product.wanted && file.error()) {
        files.unwritable.push_back(UnwritableEntry(product.failure, file.error()));
      }
    } else if (file.commit()) {
      files.written.push_back(product.failure);
    } else {
      files.unwritable.push_back(UnwritableEntry(product.failure, file.error()));
    }
  }
  CommitExports(exports, files.written, files.unwritable);
  if (errors == 0) {
    for (const char* extension : {".err", ".cpv", ".bak"}) files.Remove(stem + extension);
  }
  // The adjustment report of an earlier run would stand beside products that
  // no longer come from it.
  if (!fieldStations.Any()) files.Remove(stem + ".bs");

  jobLock.Release();

  RunResult result = Finish(RunOutcome::Completed, files, survey, view);
  result.stations = counts.stations;
  result.bodyRecords = counts.bodyRecords;
  result.startTime = startTime;
  result.referenceSystem = options.exports.crs;
  result.adjustment = FieldStationsSummary(fieldStations);
  host.SetTitle(msg::kProgramTitle);
  result.endTime = TimeOfDay();
  // A stop that came after the products were put in place is too late.
  result.stopTooLate = host.Cancelled();
  return result;
}

std::string SummaryText(const RunResult& result) {
  std::string text;
  for (const std::string& line : SummaryLines(result)) text += line + "\r";
  for (const std::string& path : result.unwritable) {
    text += std::string(msg::kCannotWrite) + path + "\r";
  }
  if (result.stopTooLate) text += std::string(msg::kStopTooLate) + "\r";
  if (!result.written.empty()) {
    text += "\r" + std::string(msg::kFilesWritten) + "\r";
    for (const std::string& path : result.written) {
      // Named from the job's folder: the TRIDO book stands beside it.
      std::filesystem::path shown =
          PathFromUtf8(path).lexically_relative(PathFromUtf8(result.files.folder));
      text += std::string(msg::kWrittenIndent) +
              Utf8FromPath(shown.empty() ? PathFromUtf8(path) : shown.make_preferred()) + "\r";
    }
  }
  text += "\r" + std::string(msg::kContinue);
  return text;
}

MsgIcon SummaryIcon(const RunResult& result) {
  return result.unwritable.empty() && !result.stopTooLate ? MsgIcon::Information
                                                          : MsgIcon::Exclamation;
}

}  // namespace kavu
