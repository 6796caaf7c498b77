// kavu-cli: one computation run with the settings of the command line, as the
// compute button would make it, with the window's questions answered for the
// batch user.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/crs.h"
#include "core/host.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "core/typed_numbers.h"
#include "import/formats.h"
#include "products/geodesy.h"
#include "products/gis.h"
#include "run/run.h"
#ifdef KAVU_CLI_PICTURES
#include "cli/pictures.h"
#endif

namespace kavu {

namespace {

// Passed to app.footer in RunCli, so --help prints it after the option list; it is a raw string
// literal, so its lines are printed exactly as they are laid out here.
constexpr std::string_view kFooter =
    R"(Products are written beside FILE and named after its path up to the first
"." of the file name (NAME below):
  --asc     the regenerated field book ../TRIDO/NAME.asc (beside FILE's folder)
            and the companion file NAME.td1 (observations and coordinates)
  --txt     the coordinate text file NAME.txt
  --sketch  the field sketch NAME.sdo (with the seven header texts)
  --dxf     the drawing exchange file NAME.dxf
  --pegs    the auxiliary-peg file NAME.cp
  --kc      the control-coordinate file NAME.kc
Pictures (in a build with Qt) go where their option says:
  --png, --svg  the map of the whole survey (control points, stations,
            pegs, detail points; points named in NAME.err in red)
  --pdf     the field sketch on A4 pages (ticks --sketch)
Files for other programs go where their option says, in the job's reference
system (--crs EPSG:9210, or tm3:105.75 for a 3-degree zone by its central
meridian in decimal degrees; default none, the field book's local plane):
  --gpkg    GeoPackage, layers diem (detail points), tram (stations),
            khong_che (control points and pegs), tia_ngam (sight lines)
  --shp     a folder with one shapefile a layer (.prj, .cpg UTF-8)
  --kml, --geojson  WGS 84 longitude/latitude through the official VN-2000
            transformation (QD 05/2007, EPSG:6960); they need --crs
  --csv     the point file: a header line, then name,X north,Y east,H,code,note
  --dxf-layers  the drawing by point code (ticks --dxf): layers, colours and
            levels from the code table dxf_codes.txt (the user's own copy in
            the configuration folder kavu/ first, else the installed one)
The error report NAME.err and the station listing NAME.cpv are always written
and are removed again when the run finds no data error; stations that no
known point gives (free stations, traverses) are adjusted first, their report
in NAME.bs, with the instrument's stated precision (--direction-sd,
--zenith-sd, --distance-sd with --distance-ppm; default those of a 5"
total station: 5", 5", 3 mm + 2 ppm) and tested against the limits
(--residual-limit 3, --angular-limit 30" x root of the angles,
--relative-limit 1:4000); a part beyond a limit gives its stations to the
run only with --beyond-limits. Instrument files (every kind but 0 and 9) are
first converted into the field book NAME.asc; for kind 9 (other) NAME.asc
must exist.

Output: the summary (stations, detail points, errors, start and end times)
goes to standard output, followed by a line "Không ghi được File: PATH" for
each product that could not be written. Messages that stop a run go to
standard error; so does the progress, when standard error is a terminal.

Exit status:
  0   the run completed without data errors
  1   the run completed with data errors (see NAME.err), or a product could
      not be written
  2   the run did not start or stopped early (the message is on stderr)
  64  bad usage
  130 stopped by Ctrl+C: no product was written, the earlier ones are kept
      (a second Ctrl+C ends the command at once))";

// The seven header texts: option, meaning, default (the header form's).
struct HeaderOption {
  // The option as typed on the command line; RunCli registers it under this name unchanged.
  const char* name;
  const char* help;
  // Copied into Settings::header before parsing, so a header option that is not given keeps this
  // text; the --help line for the option also quotes it.
  const char* fallback;
};
// The position of each entry is the index into Settings::header and RunForm::header, so reordering
// these seven entries changes which header text each option fills.
constexpr std::array<HeaderOption, 7> kHeaderOptions{{
    {"--area", "survey area (field sketch header)", ""},
    {"--sketch-no", "sketch number", "01"},
    {"--instrument", "instrument model", "TOPCOM 226"},
    {"--instrument-no", "instrument number", "23756"},
    {"--surveyor", "surveyor", ""},
    {"--recorder", "recorder", ""},
    {"--date", "survey date", "Ngày  tháng năm 2003"},
}};

// The run's notices and title, for a batch user: a notice is written to the
// error stream; the title is the progress line on a terminal. The command
// prints the summary itself.
class BatchHost : public Host {
 public:
  // interrupted may be null, and Cancelled then always answers false; err_ is held by reference,
  // so the stream must outlive the host.
  BatchHost(std::ostream& err, bool errIsTerminal, const std::atomic<bool>* interrupted)
      : err_(err), terminal_(errIsTerminal), interrupted_(interrupted) {}

  // A notice of the run, written to the error stream.
  void Tell(std::string_view text) {
    // A progress title is left without a newline, so it is erased first; otherwise the notice
    // would be appended to the end of the progress line.
    ClearProgress();
    // A bare carriage return would send the terminal back to the start of the line and let the
    // following text overwrite it, so each one becomes a line feed.
    err_ << LoneCrAsLf(text) << '\n';
    err_.flush();
  }

  // The new title replaces the old one on the same line. When the title is the program's own, it
  // is only erased and nothing is drawn, so progressShown_ stays false.
  void SetTitle(std::string_view title) override {
    if (!terminal_) return;
    ClearProgress();
    if (title == msg::kProgramTitle) return;  // the run is over
    err_ << title;
    err_.flush();
    progressShown_ = true;
  }

  // Checked by the run through the Host interface; an atomic load, so a flag set from another
  // thread or a handler is seen without a lock.
  bool Cancelled() override { return interrupted_ != nullptr && interrupted_->load(); }

  // "\r" returns the cursor to the start of the line and the ANSI sequence "\x1b[K" erases to its
  // end. progressShown_ is set only on a terminal, so redirected error output never receives these
  // bytes.
  void ClearProgress() {
    if (!progressShown_) return;
    err_ << "\r\x1b[K";
    progressShown_ = false;
  }

 private:
  // Only a CR not followed by LF is changed: "a\rb\r\nc" becomes "a\nb\r\nc", and a CR at the very
  // end also becomes LF.
  static std::string LoneCrAsLf(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n')) out[i] = '\n';
    }
    return out;
  }

  std::ostream& err_;
  bool terminal_;
  const std::atomic<bool>* interrupted_;
  // True only between SetTitle drawing a title and the next ClearProgress, so the host never
  // erases a line it did not write.
  bool progressShown_ = false;
};

// "auto" is matched case-sensitively and mapped to -1, which RunCli passes on as form.kind; any
// other text is resolved by FormatIndexOf, and an empty optional becomes a usage error for --kind.
std::optional<int> ParseKind(std::string_view text) {
  if (text == "auto") return -1;
  return FormatIndexOf(text);
}

// The kinds for --help, from the table of formats: "0 asc field book, ...".
std::string KindsHelp() {
  // Kinds are laid out two to a line: an even index starts a new line and an odd one is joined by
  // ";  ", so 0 and 1 share the first line and 2 and 3 the next. Each number is the kind's
  // position in Formats().
  std::string help = "kind of FILE (default: auto, from its extension), by number or name:";
  int index = 0;
  for (const Format& format : Formats()) {
    help += (index % 2 == 0 ? "\n" : ";  ") + std::to_string(index) + " " +
            std::string(format.name) + " " + std::string(format.about);
    ++index;
  }
  return help;
}

// Decimal only, and the whole text must be consumed. from_chars for an unsigned type rejects a
// sign, spaces and trailing characters, so "12x" fails on the end check and "18446744073709551616"
// fails with result_out_of_range.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The command line's settings, before they are read into the run's form.
struct Settings {
  // Settings keeps the numbers as the typed text; the form's reader checks them, and each error
  // message quotes exactly what the user typed.
  std::string file;
  std::string kind = "auto";
  std::string scale = "1000";
  std::string textHeight = "2.0";
  std::string heightDecimals = "2";
  bool asc = false, txt = false, sketch = false, dxf = false, pegs = false, kc = false;
  bool all = false;
  // True unless --no-heights is the last of the two height flags given.
  bool heights = true;
  // An empty path means the picture was not asked for; this is how pictures is computed in RunCli.
  std::string png, svg, pdf;
  std::string controlFile;
  // Left empty when --seed is absent; RunCli also consults app.count, so an explicitly empty
  // --seed is still treated as given.
  std::string seed;
  // Filled from kHeaderOptions' fallbacks before parsing; CLI11 overwrites only the options that
  // are given.
  std::array<std::string, 7> header{};
  std::string crs;
  std::string gpkg, shp, kml, geojson, csv;
  bool dxfLayers = false;
  std::string codeTable;
  // Its text members are bound to the options through kAdjustmentOptions, and goOnBeyondLimits is
  // bound directly to --beyond-limits.
  AdjustmentForm adjustment;
};

// The adjustment's options: the box each one fills and what it takes.
struct AdjustmentOption {
  TypedBox box;
  const char* name;
  const char* unit;
  const char* help;
  // Pointer to the member holding this option's text. One table drives three things: registering
  // the option, the in-place TCVN3 conversion, and the error message that quotes the typed value.
  std::string AdjustmentForm::*text;
};
// box links an entry back to read.numbers.refused, so a new entry here gets its option, its
// conversion and its error message without further code.
constexpr std::array<AdjustmentOption, 7> kAdjustmentOptions{{
    {TypedBox::DirectionSeconds, "--direction-sd", "SEC",
     "stated precision of a horizontal direction, seconds (default: 5)",
     &AdjustmentForm::directionSeconds},
    {TypedBox::ZenithSeconds, "--zenith-sd", "SEC",
     "stated precision of a zenith angle, seconds (default: 5)", &AdjustmentForm::zenithSeconds},
    {TypedBox::DistanceMm, "--distance-sd", "MM",
     "stated precision of a distance, the constant part in mm (default: 3)",
     &AdjustmentForm::distanceMm},
    {TypedBox::DistancePpm, "--distance-ppm", "PPM",
     "and its part proportional to the distance, ppm; 0 allowed (default: 2)",
     &AdjustmentForm::distancePpm},
    {TypedBox::ResidualLimit, "--residual-limit", "NUMBER",
     "an observation whose standardised residual exceeds this is named\n(default: 3)",
     &AdjustmentForm::residualLimit},
    {TypedBox::AngularLimit, "--angular-limit", "SEC",
     "a traverse's angular misclosure may reach this times the square root\nof its angles "
     "(default: 30)",
     &AdjustmentForm::angularLimit},
    {TypedBox::RelativeLimit, "--relative-limit", "T",
     "its linear misclosure at most 1:T of its length, 4000 or 1:4000\n(default: 4000)",
     &AdjustmentForm::relativeLimit},
}};

// Why a file for other programs is refused before the run, and the exit: a
// usage error when the build cannot write it or KML and GeoJSON lack the
// reference system they need; the run stopped when the installation lacks
// PROJ's database.
struct ExportRefused {
  std::string why;
  // Stays a usage error except in the missing PROJ database case, which sets kExitStopped.
  int exit = kExitUsage;
};

// The files are checked in the fixed order gpkg, shp, kml, geojson, csv, and only the first
// refusal is returned. An empty path is skipped, and the build check comes before the
// reference-system check. Any other result from ExportRefusal, including none, lets the file go on
// to the run.
std::optional<ExportRefused> RefusedExport(const Settings& set, const ReferenceSystem& crs) {
  const struct {
    ExportKind kind;
    const char* option;
    const std::string& path;
  } files[] = {{ExportKind::GeoPackage, "--gpkg", set.gpkg},
               {ExportKind::Shapefiles, "--shp", set.shp},
               {ExportKind::Kml, "--kml", set.kml},
               {ExportKind::GeoJson, "--geojson", set.geojson},
               {ExportKind::Csv, "--csv", set.csv}};
  for (const auto& file : files) {
    if (file.path.empty()) continue;
    if (!CanWrite(file.kind)) {
      // KML and GeoJSON are named as needing PROJ; the other three kinds are named as needing
      // GDAL.
      const bool wgs = file.kind == ExportKind::Kml || file.kind == ExportKind::GeoJson;
      return ExportRefused{std::string(file.option) + ": this kavu-cli was built without " +
                           (wgs ? "PROJ" : "GDAL") + " and cannot write it"};
    }
    const std::optional<std::string_view> refusal = ExportRefusal(file.kind, crs);
    if (refusal == msg::kNoReferenceSystem) {
      return ExportRefused{
          std::string(file.option) +
          ": WGS 84 needs the job's VN-2000 reference system, and none was chosen (--crs)"};
    }
    if (refusal == msg::kNoProjDatabase) {
      // When the folder is empty, the message goes out without the parenthesised path.
      const std::string folder = ProjDataFolder();
      return ExportRefused{std::string(file.option) + ": " + std::string(*refusal) +
                               (folder.empty() ? "" : " (" + folder + ")"),
                           kExitStopped};
    }
  }
  return std::nullopt;
}

// Returns kExitUsage so that each caller can return Usage(...) directly.
int Usage(std::ostream& err, std::string_view what) {
  err << "kavu-cli: " << what << "\nRun with --help for more information.\n";
  return kExitUsage;
}

}  // namespace

// The order is: defaults, option registration, parse, then --kind, --seed, --crs and export
// checks, then filling the form, reading its numbers, pictures, the run and the summary. Every
// refusal before ComputeJob returns before anything is computed or written.
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal, const std::atomic<bool>* interrupted) {
  Settings set;
  for (std::size_t i = 0; i < kHeaderOptions.size(); ++i) {
    set.header[i] = kHeaderOptions[i].fallback;
  }

  CLI::App app{
      "Computes the coordinates and heights of the detail points of a total-station "
      "field book, checks every observation and writes the products asked for.",
      "kavu-cli"};
  app.footer(std::string(kFooter));
  app.get_formatter()->column_width(26);
  // Both --version and --help end parsing with a CLI::Success exception, which is handled after
  // app.parse.
  app.set_version_flag("--version", "kavu-cli 0.1");

  // A missing FILE raises a ParseError, which is reported through Usage.
  app.add_option("FILE", set.file, "the field book (.asc) or instrument file to compute")
      ->required();
  app.add_option("--control-file", set.controlFile,
                 "take the control points from this common file, not from FILE")
      ->type_name("PATH");
  // The help text is built at run time from the table of formats, so it follows that table.
  app.add_option("--kind", set.kind, KindsHelp())->type_name("auto|N|NAME");
  app.add_option("--scale", set.scale,
                 "map scale: 500, 1:500 or 1/500; sets the distance tolerance\n(default: 1000)")
      ->type_name("NUMBER");
  app.add_option("--text-height", set.textHeight,
                 "label height in mm in the drawing file, 2.5 or 2,5 (default: 2.0)")
      ->type_name("NUMBER");
  app.add_option("--height-decimals", set.heightDecimals,
                 "decimals of the heights in the coordinate text file (default: 2)")
      ->type_name("NUMBER");

  app.add_flag("--asc", set.asc, "write the regenerated field book and its companion file");
  app.add_flag("--txt", set.txt, "write the coordinate text file");
  app.add_flag("--sketch", set.sketch, "write the field sketch");
  app.add_flag("--dxf", set.dxf, "write the drawing exchange file");
  app.add_flag("--pegs", set.pegs, "write the auxiliary-peg file");
  app.add_flag("--kc", set.kc, "write the control-coordinate file");
  app.add_flag("--all", set.all, "write all six products");
  app.add_option("--png", set.png, "draw the map of the survey as a PNG picture")
      ->type_name("FILE");
  app.add_option("--svg", set.svg, "draw the map of the survey as an SVG picture")
      ->type_name("FILE");
  app.add_option("--pdf", set.pdf, "print the field sketch to a PDF file (ticks --sketch)")
      ->type_name("FILE");
  // Each flag sets the value as it is met, so the last one given wins.
  app.add_flag_callback(
         "--heights", [&set] { set.heights = true; },
         "compute the detail points' heights (the default)")
      ->trigger_on_parse();
  // The callbacks fire as each flag is parsed: "--heights --no-heights" leaves heights false, and
  // the reverse order leaves it true.
  app.add_flag_callback(
         "--no-heights", [&set] { set.heights = false; }, "do not compute them")
      ->trigger_on_parse();
  app.add_option("--seed", set.seed,
                 "seed of the pseudo-random generator, so that a run can be repeated\n"
                 "(default: the clock)")
      ->type_name("N");
  app.add_option("--crs", set.crs,
                 "the job's reference system: EPSG:CODE of a VN-2000 zone, or tm3:MERIDIAN\n"
                 "(default: none, the local plane)")
      ->type_name("SYSTEM");
  app.add_option("--gpkg", set.gpkg, "write the GeoPackage")->type_name("FILE");
  app.add_option("--shp", set.shp, "write the shapefiles into this folder")->type_name("FOLDER");
  app.add_option("--kml", set.kml, "write the points as KML (needs --crs)")->type_name("FILE");
  app.add_option("--geojson", set.geojson, "write the points as GeoJSON (needs --crs)")
      ->type_name("FILE");
  app.add_option("--csv", set.csv, "write the point file with its header")->type_name("FILE");
  app.add_flag("--dxf-layers", set.dxfLayers, "draw the drawing file by point code (ticks --dxf)");
  app.add_option("--code-table", set.codeTable,
                 "the code table of --dxf-layers (default: dxf_codes.txt, found)")
      ->type_name("FILE");
  // Each option writes into the string member of set.adjustment that its pointer-to-member names.
  for (const AdjustmentOption& a : kAdjustmentOptions) {
    app.add_option(a.name, set.adjustment.*a.text, a.help)->type_name(a.unit);
  }
  app.add_flag("--beyond-limits", set.adjustment.goOnBeyondLimits,
               "give the stations of a part beyond a limit to the run all the same");
  for (std::size_t i = 0; i < kHeaderOptions.size(); ++i) {
    const HeaderOption& h = kHeaderOptions[i];
    // For example, --sketch-no is listed with (default: "01"), and an empty fallback shows as "".
    std::string help = std::string(h.help) + " (default: \"" + h.fallback + "\")";
    app.add_option(h.name, set.header[i], help)->type_name("TEXT");
  }

  // CLI11 takes the arguments in reverse order.
  std::vector<std::string> reversed;
  reversed.reserve(args.size());
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.emplace_back(*it);
  try {
    app.parse(reversed);
  } catch (const CLI::Success& e) {
    // app.exit prints the help or version text to out; a return of 0 maps to kExitOk.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
  } catch (const CLI::ParseError& e) {
    // Any other parse error, such as an unknown option or a missing FILE, becomes CLI11's message
    // plus the hint to run --help.
    return Usage(err, e.what());
  }

  const std::optional<int> kind = ParseKind(set.kind);
  if (!kind) {
    return Usage(err, "--kind: expected auto, a number from 0 to " +
                          std::to_string(LastFormatIndex()) +
                          " or a format's name, got: " + set.kind);
  }
  // app.count catches "--seed ''", which ParseSeed then rejects as empty, so it becomes a usage
  // error rather than a silent clock seed.
  const bool seedGiven = !set.seed.empty() || app.count("--seed") > 0;
  const std::optional<std::uint64_t> seed = seedGiven ? ParseSeed(set.seed) : std::nullopt;

  // The window fills the same form and reads it with the same reader.
  const std::optional<ReferenceSystem> crs = ParseReferenceSystem(set.crs);
  if (!crs) {
    return Usage(err,
                 "--crs: expected none, EPSG:CODE of a projected VN-2000 system (such as "
                 "EPSG:9210) or tm3:MERIDIAN (such as tm3:105.75), got: " +
                     set.crs);
  }
  // Export problems are caught before any computing; only the PROJ database case leaves by a path
  // other than Usage.
  if (const std::optional<ExportRefused> refused = RefusedExport(set, *crs)) {
    if (refused->exit == kExitUsage) return Usage(err, refused->why);
    // An installation without PROJ's database: nothing is computed.
    err << "kavu-cli: " << refused->why << '\n';
    return refused->exit;
  }

  RunForm form;
  form.file = set.file;
  form.kind = *kind;
  // The form's text fields are read as TCVN3, so each typed value is converted from UTF-8 before
  // ReadRunOptions sees it.
  form.scale = Utf8ToTcvn3(set.scale);
  form.textHeight = Utf8ToTcvn3(set.textHeight);
  form.heightDecimals = Utf8ToTcvn3(set.heightDecimals);
  // --all turns on each of the six products regardless of its own flag.
  const auto tick = [&](bool wanted) { return wanted || set.all; };
  // --pdf turns on the field sketch and --dxf-layers turns on the drawing, as the help footer
  // states.
  form.products = {.fieldBook = tick(set.asc),
                   .coordinateText = tick(set.txt),
                   .sketch = tick(set.sketch || !set.pdf.empty()),
                   .drawing = tick(set.dxf || set.dxfLayers),
                   .pegs = tick(set.pegs),
                   .controlListing = tick(set.kc)};
  form.heights = set.heights;
  // Based on the count rather than the path, so a --control-file given with an empty path still
  // asks for common control.
  form.commonControl = app.count("--control-file") > 0;
  form.controlFile = set.controlFile;
  for (std::size_t i = 0; i < set.header.size(); ++i) form.header[i] = Utf8ToTcvn3(set.header[i]);
  form.seed = seed;
  form.exports = {.crs = *crs,
                  .gpkg = set.gpkg,
                  .shp = set.shp,
                  .kml = set.kml,
                  .geojson = set.geojson,
                  .csv = set.csv,
                  .dxfLayers = set.dxfLayers,
                  .codeTable = set.codeTable,
                  .beside = {}};
  // The copy carries goOnBeyondLimits; the loop below then converts only the seven text members in
  // place.
  form.adjustment = set.adjustment;
  for (const AdjustmentOption& a : kAdjustmentOptions) {
    form.adjustment.*a.text = Utf8ToTcvn3(set.adjustment.*a.text);
  }
  // When the form is refused, read.numbers.refused names the box that failed, and the switch turns
  // it into a message for the matching option.
  const RunOptionsRead read = ReadRunOptions(form);
  if (!read.options) {
    switch (read.numbers.refused) {
      case TypedBox::Scale:
        return Usage(
            err,
            "--scale: expected a map scale above 0 such as 500, 1:500 or 1/500, got: " + set.scale);
      case TypedBox::TextHeight:
        return Usage(
            err, "--text-height: expected a number above 0 (2.5 or 2,5), got: " + set.textHeight);
      case TypedBox::HeightDecimals:
        return Usage(err, "--height-decimals: expected a number, got: " + set.heightDecimals);
      case TypedBox::DirectionSeconds:
      case TypedBox::ZenithSeconds:
      case TypedBox::DistanceMm:
      case TypedBox::DistancePpm:
      case TypedBox::ResidualLimit:
      case TypedBox::AngularLimit:
      case TypedBox::RelativeLimit:
        for (const AdjustmentOption& a : kAdjustmentOptions) {
          if (a.box != read.numbers.refused) continue;
          // Only --distance-ppm accepts 0, and only --relative-limit shows a ratio example. For
          // instance, "--distance-ppm -1" gives "--distance-ppm: expected a number of 0 or more
          // (2.5 or 2,5), got: -1".
          const bool zero = a.box == TypedBox::DistancePpm;
          const bool ratio = a.box == TypedBox::RelativeLimit;
          return Usage(err, std::string(a.name) + ": expected a number " +
                                (zero ? "of 0 or more" : "above 0") +
                                (ratio ? " (4000 or 1:4000)" : " (2.5 or 2,5)") +
                                ", got: " + set.adjustment.*a.text);
        }
        break;
    }
  }
  // A bad seed is reported only after all the number boxes have been accepted.
  if (seedGiven && !seed) {
    return Usage(err, "--seed: expected a whole number from 0 to 2^64-1, got: " + set.seed);
  }

  const bool pictures = !set.png.empty() || !set.svg.empty() || !set.pdf.empty();
#ifndef KAVU_CLI_PICTURES
  // A build without Qt refuses all three picture options together, before the run starts.
  if (pictures) return Usage(err, "--png, --svg and --pdf: this kavu-cli was built without Qt");
#endif

  BatchHost host(err, errIsTerminal, interrupted);
  RunResult result;
  try {
    // An exception clears the progress line first, so the failure message starts at the beginning
    // of a line, and the command exits with kExitStopped.
    result = ComputeJob(*read.options, host);
  } catch (const std::exception& e) {
    host.ClearProgress();
    err << "kavu-cli: the run failed: " << e.what() << '\n';
    return kExitStopped;
  }
  host.ClearProgress();
  // The run's notice is written even when the run was cancelled or stopped, before the exit code
  // is chosen.
  if (result.notice) host.Tell(result.notice->text);
  if (result.outcome == RunOutcome::Cancelled) return kExitInterrupted;
  if (result.outcome != RunOutcome::Completed) return kExitStopped;
#ifdef KAVU_CLI_PICTURES
  if (pictures) {
    // Pictures are drawn only after a completed run. The paths that could not be written are added
    // to unwritable, so they are listed with the products and give exit status kExitDataErrors.
    for (std::string& path : WritePictures(result.survey, result.files.stem + ".sdo", result.inputs,
                                           {set.png, set.svg, set.pdf})) {
      result.unwritable.push_back(std::move(path));
    }
  }
#endif

  for (const std::string& line : SummaryLines(result)) out << line << '\n';
  // One line per path: the kCannotWrite prefix, then the path.
  for (const std::string& path : result.unwritable) out << msg::kCannotWrite << path << '\n';
  out.flush();
  // Data errors and unwritten files both give kExitDataErrors; kExitOk needs neither.
  return result.err > 0 || !result.unwritable.empty() ? kExitDataErrors : kExitOk;
}

}  // namespace kavu
