/*
 * Writes the survey's exports. CSV, KML and GeoJSON are text through TextOut; GeoPackage and
 * shapefiles go through a GisSink from a separately loaded GDAL module. PlanExports lists the
 * requested files, marking refusals. WriteExports writes each into a temporary place beside its
 * target. CommitExports then moves each into place, sorts the paths into written and unwritable,
 * and finally calls AbandonExports to clear what is left. Every point passes through a Feature:
 * UTF-8 texts and coordinates rounded to the millimetre.
 */
#include "products/gis.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "core/lines.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "products/codes.h"
#include "products/geodesy.h"
#include "products/gis_sink.h"

#ifdef KAVU_HAVE_GDAL
#ifdef _WIN32
#include "core/windows_api.h"
#else
#include <dlfcn.h>
#endif
#endif

namespace kavu {

namespace {

// A failure that says no more than that the writing failed.
std::error_code WriteFailure() { return std::make_error_code(std::errc::io_error); }

// Number patterns for AppendMask: three decimals for metres, nine for degrees.
constexpr NumberMask kMetres = ReadMask("0.000");
constexpr NumberMask kDegrees = ReadMask("0.000000000");

// A coordinate or height as the products write it, to the millimetre.
double Metres(double value) { return RoundEven(MillimetreValue(value), 3); }

// What every writer reads of a point: its texts in UTF-8, its place.
struct Feature {
  std::string name, code, note;
  double x = 0, y = 0;
  // Empty when heights are not asked for, or when a known point has none.
  std::optional<double> h;
};

// The height is taken from z only when heights is set.
Feature DetailFeature(const Survey& survey, const ComputedPoint& point, bool heights) {
  const PointView texts = survey.View(point);
  Feature feature{Tcvn3ToUtf8(texts.name), Tcvn3ToUtf8(texts.code), Tcvn3ToUtf8(texts.note),
                  Metres(point.x),         Metres(point.y),         std::nullopt};
  if (heights) feature.h = Metres(point.z);
  return feature;
}

// Code and note stay empty. The height comes from the point whenever it has one, whatever the
// heights flag says.
Feature KnownFeature(const SurveyPoint& point) {
  Feature feature{Tcvn3ToUtf8(point.name), {}, {}, Metres(point.x), Metres(point.y), std::nullopt};
  if (point.h) feature.h = Metres(*point.h);
  return feature;
}

// A station index past the list, such as a point with no station, gives an empty name.
std::string StationName(const Survey& survey, const ComputedPoint& point) {
  return point.station < survey.stations.size()
             ? Tcvn3ToUtf8(survey.stations[point.station].station.name)
             : std::string();
}

// ---- The point file ----

// A field of the point file, in quotes when it holds a comma, a quote or a
// line end.
void AppendCsvField(std::string& out, std::string_view text) {
  // Text holding any of these is quoted, with each quote doubled: a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void WriteCsv(TextOut& out, const Survey& survey, const ExportRequest& request, bool heights) {
  out.Line(CsvHeader(request.crs));
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    const Feature f = DetailFeature(survey, point, heights);
    std::string& line = out.Buffer();
    AppendCsvField(line, f.name);
    // X and Y are always written. A missing height leaves its field empty, so the line shows two
    // commas in a row.
    for (const std::optional<double> value : {std::optional(f.x), std::optional(f.y), f.h}) {
      line.push_back(',');
      if (value) AppendMask(line, *value, kMetres);
    }
    line.push_back(',');
    AppendCsvField(line, f.code);
    line.push_back(',');
    AppendCsvField(line, f.note);
    out.EndLine();
    // Each point's line is ended before the buffer may be flushed.
    out.WriteFull();
  }
}

// ---- KML and GeoJSON ----

void AppendXml(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      default:
        // XML has no place for the other control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
    }
  }
}

void AppendJson(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out.append("\\u00");
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendLonLat(std::string& out, const LonLat& position) {
  // Longitude first, then latitude, the order KML and GeoJSON coordinates take.
  AppendMask(out, position.lon, kDegrees);
  out.push_back(',');
  AppendMask(out, position.lat, kDegrees);
}

// The known points of a run in the files for other programs: the control
// points it used, then the pegs it set out.
struct KnownFeatures {
  std::vector<Feature> control, pegs;
  // Parallel to pegs: pegLines[i] is the field-book line of pegs[i].
  std::vector<std::uint32_t> pegLines;
};

KnownFeatures Known(const Survey& survey, bool heights) {
  KnownFeatures known;
  std::vector<std::string_view> pegNames;
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Peg) continue;
    known.pegs.push_back(DetailFeature(survey, point, heights));
    known.pegLines.push_back(point.line);
    // The views point into survey and must not outlive it.
    pegNames.push_back(survey.Name(point));
  }
  // A peg the run went on to stand on or sight is among the known points it
  // used: it is given once, as the peg.
  for (const SurveyPoint& point : survey.control) {
    // Exact comparison of names, so a control point matching a peg's name is left out here.
    if (std::find(pegNames.begin(), pegNames.end(), point.name) == pegNames.end()) {
      known.control.push_back(KnownFeature(point));
    }
  }
  return known;
}

std::string Description(const Feature& f) {
  // Gives, for example, "X 1234.567, Y 567.890, H 12.345, note", with the height and note only
  // when present.
  std::string text = "X ";
  AppendMask(text, f.x, kMetres);
  text += ", Y ";
  AppendMask(text, f.y, kMetres);
  if (f.h) {
    text += ", H ";
    AppendMask(text, *f.h, kMetres);
  }
  if (!f.note.empty()) text += ", " + f.note;
  return text;
}

void KmlPlacemark(TextOut& out, const Feature& f, const WgsTransform& wgs) {
  std::string& text = out.Buffer();
  text.append("<Placemark><name>");
  AppendXml(text, f.name);
  text.append("</name><description>");
  AppendXml(text, Description(f));
  text.append("</description>");
  // The code goes in as extended data only when there is one.
  if (!f.code.empty()) {
    text.append("<ExtendedData><Data name=\"code\"><value>");
    AppendXml(text, f.code);
    text.append("</value></Data></ExtendedData>");
  }
  text.append("<Point><coordinates>");
  AppendLonLat(text, wgs(f.x, f.y));
  text.append("</coordinates></Point></Placemark>");
  out.EndLine();
  out.WriteFull();
}

// Opens a folder without closing it; the caller writes the matching </Folder>.
void KmlFolder(TextOut& out, std::string_view name) {
  std::string& text = out.Buffer();
  text.append("<Folder><name>");
  AppendXml(text, name);
  text.append("</name>");
  out.EndLine();
}

// The points grouped by station, and within a station by code (in the order
// codes first appear).
void WriteKml(TextOut& out, const Survey& survey, const ExportRequest& request, bool heights,
              const WgsTransform& wgs) {
  out.Line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
  out.Line(R"(<kml xmlns="http://www.opengis.net/kml/2.2">)");
  out.Buffer().append("<Document><name>");
  // The document is named after the KML file's stem: "job.kml" gives "job".
  AppendXml(out.Buffer(), Utf8FromPath(PathFromUtf8(request.kml).stem()));
  out.Buffer().append("</name>");
  out.EndLine();
  const KnownFeatures known = Known(survey, heights);
  KmlFolder(out, msg::kKnownPointsFolder);
  for (const Feature& f : known.control) KmlPlacemark(out, f, wgs);
  for (const Feature& f : known.pegs) KmlPlacemark(out, f, wgs);
  out.Line("</Folder>");

  // One index walks survey.points across all stations. Points are written only while their station
  // equals s, which takes the points to run station by station in ascending order.
  std::size_t next = 0;
  for (std::uint32_t s = 0; s < survey.stations.size(); ++s) {
    const StationResult& station = survey.stations[s];
    const Feature stationFeature = KnownFeature(station.station);
    KmlFolder(out, std::string(msg::kStationFolder) + stationFeature.name);
    KmlPlacemark(out, stationFeature, wgs);
    // The station's points stand together, in field-book order.
    std::vector<std::pair<std::string, std::vector<Feature>>> codes;
    for (; next < survey.points.size() && survey.points[next].station == s; ++next) {
      const ComputedPoint& point = survey.points[next];
      if (point.kind() != PointKind::Detail) continue;
      Feature f = DetailFeature(survey, point, heights);
      // A linear search of the groups. A new code is appended, so groups keep the order in which
      // codes first appear.
      auto group = codes.begin();
      while (group != codes.end() && group->first != f.code) ++group;
      if (group == codes.end()) group = codes.insert(codes.end(), {f.code, {}});
      group->second.push_back(std::move(f));
    }
    for (const auto& [code, features] : codes) {
      // Points without a code go into a folder of their own.
      KmlFolder(out, code.empty() ? std::string(msg::kNoCodeFolder)
                                  : std::string(msg::kCodeFolder) + code);
      for (const Feature& f : features) KmlPlacemark(out, f, wgs);
      out.Line("</Folder>");
    }
    out.Line("</Folder>");
  }
  out.Line("</Document>");
  out.Line("</kml>");
}

void GeoJsonFeature(TextOut& out, bool& first, const Feature& f, std::string_view kind,
                    const std::string& station, std::uint32_t line, const WgsTransform& wgs) {
  std::string& text = out.Buffer();
  // A comma goes before every feature but the first. EndLine then puts each feature on its own
  // line.
  text.append(first ? "" : ",");
  first = false;
  out.EndLine();
  text.append(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[)");
  AppendLonLat(text, wgs(f.x, f.y));
  text.append(R"(]},"properties":{"name":)");
  AppendJson(text, f.name);
  text.append(R"(,"kind":)");
  AppendJson(text, kind);
  text.append(R"(,"code":)");
  AppendJson(text, f.code);
  text.append(R"(,"note":)");
  AppendJson(text, f.note);
  text.append(R"(,"station":)");
  AppendJson(text, station);
  text.append(R"(,"x":)");
  AppendMask(text, f.x, kMetres);
  text.append(R"(,"y":)");
  AppendMask(text, f.y, kMetres);
  text.append(R"(,"h":)");
  if (f.h) {
    AppendMask(text, *f.h, kMetres);
  } else {
    text.append("null");
  }
  text.append(R"(,"line":)");
  text.append(std::to_string(line));
  text.append("}}");
  out.WriteFull();
}

void WriteGeoJson(TextOut& out, const Survey& survey, bool heights, const WgsTransform& wgs) {
  // Written without a line end; the first feature's EndLine ends this line.
  out.Write(R"({"type":"FeatureCollection","features":[)");
  bool first = true;
  // Walks pegLines alongside the pegs.
  std::size_t peg = 0;
  const KnownFeatures known = Known(survey, heights);
  for (const Feature& f : known.control) {
    GeoJsonFeature(out, first, f, "control", {}, 0, wgs);
  }
  for (const Feature& f : known.pegs) {
    GeoJsonFeature(out, first, f, "peg", {}, known.pegLines[peg++], wgs);
  }
  for (const StationResult& station : survey.stations) {
    GeoJsonFeature(out, first, KnownFeature(station.station), "station", {},
                   static_cast<std::uint32_t>(station.line), wgs);
  }
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    GeoJsonFeature(out, first, DetailFeature(survey, point, heights), "detail",
                   StationName(survey, point), point.line, wgs);
  }
  // Ends the last feature's line before closing the array and the object.
  out.Line("");
  out.Line("]}");
}

// ---- GeoPackage and shapefiles ----

// The writer of a layer's features through the sink: one feature's values
// and geometry gathered, then added.
class LayerWriter {
 public:
  LayerWriter(GisSink& sink, const char* name, bool lines, std::vector<GisColumn> columns)
      : sink_(sink), columns_(std::move(columns)) {
    // The sink gives -1 when the layer cannot be made. ok() is false from then on, and End does
    // nothing.
    layer_ = sink.Layer(name, lines, columns_);
  }
  bool ok() const { return layer_ >= 0 && ok_; }
  // A feature at a point: its name, its place in the columns and as its
  // geometry.
  void Start(const Feature& f) {
    Start();
    Set("ten", f.name);
    Set("x", f.x);
    Set("y", f.y);
    Set("h", f.h);
    // The geometry takes the easting as x and the northing as y, unlike the x and y columns.
    points_ = {{{f.y, f.x}}};
  }
  void Start() {
    // Every column starts null, so a field left unset is written as null.
    values_.assign(columns_.size(), std::monostate{});
    points_.clear();
  }
  void Set(const char* field, std::string text) { At(field) = std::move(text); }
  void Set(const char* field, double value) { At(field) = value; }
  // nullopt leaves the column null.
  void Set(const char* field, std::optional<double> value) {
    if (value) At(field) = *value;
  }
  void SetInt(const char* field, long long value) { At(field) = value; }
  void Line(const Feature& from, const Feature& to) {
    points_ = {{{from.y, from.x}}, {{to.y, to.x}}};
  }
  void End() {
    // The first failed Add turns ok_ false, and every later End skips the sink.
    if (ok() && !sink_.Add(layer_, values_, points_)) ok_ = false;
  }

 private:
  GisValue& At(const char* field) {
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (std::string_view(columns_[k].name) == field) return values_[k];
    }
    // A column the layer lacks returns spare_, which is overwritten on each such call.
    return spare_;  // a column the layer does not have: dropped
  }

  GisSink& sink_;
  std::vector<GisColumn> columns_;
  int layer_ = -1;
  bool ok_ = true;
  std::vector<GisValue> values_;
  std::vector<std::array<double, 2>> points_;
  GisValue spare_;
};

// Place columns shared by the station and control layers, where they come first.
constexpr GisColumn kPlace[] = {
    {"ten", GisType::Text}, {"x", GisType::Real}, {"y", GisType::Real}, {"h", GisType::Real}};

// Joins the parts in the given order, which fixes both the field order and the indexes of values_.
std::vector<GisColumn> Columns(std::initializer_list<std::span<const GisColumn>> parts) {
  std::vector<GisColumn> columns;
  for (const auto part : parts) columns.insert(columns.end(), part.begin(), part.end());
  return columns;
}

bool WriteLayers(GisSink& sink, const Survey& survey, bool heights) {
  constexpr GisColumn kDetail[] = {
      {"ten", GisType::Text},  {"ma", GisType::Text},      {"ghi_chu", GisType::Text},
      {"x", GisType::Real},    {"y", GisType::Real},       {"h", GisType::Real},
      {"tram", GisType::Text}, {"dong", GisType::Integer}, {"so_lieu", GisType::Text}};
  constexpr GisColumn kSight[] = {
      {"tram", GisType::Text}, {"diem", GisType::Text}, {"dong", GisType::Integer}};
  constexpr GisColumn kStation[] = {{"dinh_huong", GisType::Text}, {"goc_dh", GisType::Real},
                                    {"canh_dh", GisType::Real},    {"kiem_tra", GisType::Text},
                                    {"sai_so_kt", GisType::Real},  {"cao_may", GisType::Real},
                                    {"dong", GisType::Integer}};
  constexpr GisColumn kKnown[] = {{"loai", GisType::Text}, {"dong", GisType::Integer}};

  // The layers are made in the order diem, tia_ngam, tram, khong_che. If either of the first two
  // fails, nothing is written.
  LayerWriter details(sink, "diem", false, Columns({kDetail}));
  LayerWriter sights(sink, "tia_ngam", true, Columns({kSight}));
  if (!details.ok() || !sights.ok()) return false;
  // Station features indexed by station number, used as the start of each sight line.
  std::vector<Feature> stations;
  for (const StationResult& station : survey.stations)
    stations.push_back(KnownFeature(station.station));
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    const Feature f = DetailFeature(survey, point, heights);
    const std::string station = StationName(survey, point);
    details.Start(f);
    details.Set("ma", f.code);
    details.Set("ghi_chu", f.note);
    details.Set("tram", station);
    details.SetInt("dong", point.line);
    details.Set("so_lieu", Tcvn3ToUtf8(survey.Record(point)));
    details.End();
    // A sight line is drawn only for a point whose station is in the list, from the station to the
    // point.
    if (point.station < stations.size()) {
      sights.Start();
      sights.Set("tram", station);
      sights.Set("diem", f.name);
      sights.SetInt("dong", point.line);
      sights.Line(stations[point.station], f);
      sights.End();
    }
  }
  bool ok = details.ok() && sights.ok();

  LayerWriter stationLayer(sink, "tram", false, Columns({kPlace, kStation}));
  // The loop stops at the first failure of the station layer.
  for (std::size_t i = 0; i < survey.stations.size() && stationLayer.ok(); ++i) {
    const StationResult& station = survey.stations[i];
    stationLayer.Start(stations[i]);
    stationLayer.Set("dinh_huong", Tcvn3ToUtf8(station.orientation.name));
    stationLayer.Set("goc_dh", RoundEven(station.bearing, 8));
    std::optional<double> distance;
    if (station.orientationDistance) distance = Metres(*station.orientationDistance);
    stationLayer.Set("canh_dh", distance);
    stationLayer.Set("kiem_tra", station.check ? Tcvn3ToUtf8(station.check->name) : std::string());
    std::optional<double> residual;
    // Multiplied by 3600 and rounded to one decimal: 0.001 gives 3.6.
    if (station.checkResidual) residual = RoundEven(*station.checkResidual * 3600, 1);
    stationLayer.Set("sai_so_kt", residual);
    std::optional<double> instrument;
    // Left null when the text holds no number.
    if (HasNumber(station.instrumentHeight)) instrument = Val(station.instrumentHeight);
    stationLayer.Set("cao_may", instrument);
    stationLayer.SetInt("dong", static_cast<long long>(station.line));
    stationLayer.End();
  }
  ok = ok && stationLayer.ok();

  LayerWriter knownLayer(sink, "khong_che", false, Columns({kPlace, kKnown}));
  const KnownFeatures known = Known(survey, heights);
  const auto addKnown = [&](const Feature& f, std::string_view kind, std::uint32_t line) {
    knownLayer.Start(f);
    knownLayer.Set("loai", std::string(kind));
    knownLayer.SetInt("dong", line);
    knownLayer.End();
  };
  for (const Feature& f : known.control) addKnown(f, msg::kControlKind, 0);
  for (std::size_t i = 0; i < known.pegs.size(); ++i) {
    addKnown(known.pegs[i], msg::kPegKind, known.pegLines[i]);
  }
  return ok && knownLayer.ok();
}

// The layers' reference system: the job's, or the local plane.
GisSystem SystemOf(const ReferenceSystem& crs) {
  GisSystem system;
  if (crs.epsg != 0) {
    system.epsg = crs.epsg;
  } else if (crs.zone) {
    system.proj = ProjCrsText(crs);
    // The name is ReferenceSystemText without its first four characters, after a fixed prefix.
    system.name = "VN-2000 / TM-3 " + ReferenceSystemText(crs).substr(4);
  } else {
    // Neither code nor PROJ text, so the module makes a local system by this name.
    system.name = std::string(msg::kLocalPlane);
  }
  return system;
}

#ifdef KAVU_HAVE_GDAL
// The module's entry point, or nothing when it cannot be loaded. The module
// is the one of the program's own tree: on Windows beside the program (where
// it is installed), else in the library folder of the tree (installed, or
// the build's); on Linux, failing that, wherever the run path finds it.
OpenGisSinkFunction GisModuleEntry() {
  const std::filesystem::path folder = ProgramFolder();
#ifdef _WIN32
  for (const std::filesystem::path& file :
       {folder / kGisModule, folder.parent_path() / KAVU_MODULE_DIR / kGisModule}) {
    // With no program folder, no module is tried.
    if (folder.empty()) break;
    // Its own folder first for the DLLs it needs in turn.
    if (HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
      // If a module loads but lacks the entry, this returns null without trying the next
      // candidate.
      return reinterpret_cast<OpenGisSinkFunction>(
          reinterpret_cast<void*>(GetProcAddress(module, kGisModuleEntry)));
    }
  }
  return nullptr;
#else
  void* module = nullptr;
  if (!folder.empty()) {
    const std::filesystem::path beside = folder.parent_path() / KAVU_MODULE_DIR / kGisModule;
    module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // Falls back to the loader's own search by bare name. The handle is never closed.
  if (module == nullptr) module = dlopen(kGisModule, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<OpenGisSinkFunction>(dlsym(module, kGisModuleEntry));
#endif
}
#endif

// The module's writer for a driver at path, or nothing (the module cannot be
// loaded, or the file cannot be made). The module stays loaded for the rest
// of the process: GDAL is not made to be unloaded.
std::unique_ptr<GisSink> OpenSink(const char* driver, const std::filesystem::path& path,
                                  const GisSystem& system) {
#ifdef KAVU_HAVE_GDAL
  const OpenGisSinkFunction open = GisModuleEntry();
  if (open == nullptr) return nullptr;
  // The temporary texts live until the end of the full expression, which covers the call. An empty
  // PROJ folder leaves the module's PROJ on its own search.
  return std::unique_ptr<GisSink>(
      open(driver, Utf8FromPath(path).c_str(), system, ProjDataFolder().c_str()));
#else
  (void)driver, (void)path, (void)system;
  return nullptr;
#endif
}

// The folder a file is to go to must be there.
std::error_code MissingFolder(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path folder = path.parent_path();
  // A path with no folder part passes. An error while checking counts as a missing folder.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  return {};
}

// The layers written into a dataset made beside the file's place (a
// GeoPackage file, or a folder for the shapefiles), removed again when any of
// it fails.
std::error_code WriteDataset(const std::string& path, const char* driver, bool folder,
                             const Survey& survey, const ExportRequest& request, bool heights) {
  const std::filesystem::path target = PathFromUtf8(path);
  if (const std::error_code missing = MissingFolder(target)) return missing;
  const std::filesystem::path temp = TempPathOf(target);
  std::error_code ec;
  // Clears any leftover from an earlier run first.
  std::filesystem::remove_all(temp, ec);
  // GDAL tells only that it failed: a folder that takes no new entry is found
  // here first, so that the report gives the reason.
  std::filesystem::create_directory(temp, ec);
  if (ec) return ec;
  // A GeoPackage is a single file that GDAL makes itself, so the test folder goes again. The
  // shapefiles' driver writes into the folder, which stays.
  if (!folder) std::filesystem::remove(temp, ec);
  std::unique_ptr<GisSink> sink = OpenSink(driver, temp, SystemOf(request.crs));
  // Close is called only after every layer is written. On failure, resetting the sink closes it
  // quietly before its files are removed.
  const bool ok = sink && WriteLayers(*sink, survey, heights) && sink->Close();
  if (!ok) {
    sink.reset();
    std::filesystem::remove_all(temp, ec);
    return WriteFailure();
  }
  return {};
}

std::error_code WriteGeoPackage(const std::string& path, const Survey& survey,
                                const ExportRequest& request, bool heights) {
  return WriteDataset(path, "GPKG", false, survey, request, heights);
}

std::error_code WriteShapefiles(const std::string& path, const Survey& survey,
                                const ExportRequest& request, bool heights) {
  return WriteDataset(path, "ESRI Shapefile", true, survey, request, heights);
}

#ifdef KAVU_HAVE_GDAL
bool HaveGdal() { return true; }
#else
bool HaveGdal() { return false; }
#endif

// Puts the shapefiles written into the folder beside their own in place, file
// by file; the folder is made when it is not there.
std::error_code CommitShapefiles(const std::filesystem::path& target) {
  // Each file is renamed into the target, replacing one of the same name; other files in the
  // target stay.
  const std::filesystem::path temp = TempPathOf(target);
  std::error_code ec;
  std::filesystem::create_directories(target, ec);
  if (ec) return ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    std::filesystem::rename(entry.path(), target / entry.path().filename(), ec);
    if (ec) return ec;
  }
  // Catches an error from opening the iterator, which gives an empty loop.
  if (ec) return ec;
  // A failure to remove the emptied temporary folder is not reported.
  std::filesystem::remove_all(temp, ec);
  return {};
}

std::string_view PathOf(const ExportRequest& request, ExportKind kind) {
  switch (kind) {
    case ExportKind::GeoPackage:
      return request.gpkg;
    case ExportKind::Shapefiles:
      return request.shp;
    case ExportKind::Kml:
      return request.kml;
    case ExportKind::GeoJson:
      return request.geojson;
    case ExportKind::Csv:
      break;
  }
  // CSV and any other value fall through to the CSV path.
  return request.csv;
}

// The files of the shapefiles' folder.
std::vector<std::filesystem::path> ShapefileParts(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> parts;
  // Every layer name with each of five extensions, since a shapefile target is a folder of these
  // files.
  for (const std::string_view layer : kGisLayers) {
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
      parts.push_back(folder / (std::string(layer) + extension));
    }
  }
  return parts;
}

bool OverInput(const ExportFile& file, const std::vector<std::string>& inputs) {
  const std::filesystem::path path = PathFromUtf8(file.path);
  for (const std::string& input : inputs) {
    // A product is refused when it, or for shapefiles any of its part files, would replace an
    // input.
    if (WouldReplace(path, PathFromUtf8(input))) return true;
    if (file.kind != ExportKind::Shapefiles) continue;
    for (const std::filesystem::path& part : ShapefileParts(path)) {
      if (WouldReplace(part, PathFromUtf8(input))) return true;
    }
  }
  return false;
}

}  // namespace

// GeoPackage and shapefiles need GDAL, KML and GeoJSON need PROJ, and CSV is always possible.
bool CanWrite(ExportKind kind) {
  switch (kind) {
    case ExportKind::GeoPackage:
    case ExportKind::Shapefiles:
      return HaveGdal();
    case ExportKind::Kml:
    case ExportKind::GeoJson:
      return HaveProj();
    case ExportKind::Csv:
      break;
  }
  return true;
}

std::optional<std::string_view> ExportRefusal(ExportKind kind, const ReferenceSystem& crs) {
  // Checked in order: the build, then a reference system for the WGS 84 formats, then PROJ's
  // database.
  if (!CanWrite(kind)) return msg::kNotInThisBuild;
  if ((kind == ExportKind::Kml || kind == ExportKind::GeoJson) && crs.None()) {
    return msg::kNoReferenceSystem;
  }
  // A layer's system is read from PROJ's database; a local plane needs none.
  if (kind != ExportKind::Csv && !crs.None() && !HaveProjDatabase()) return msg::kNoProjDatabase;
  return std::nullopt;
}

std::string CsvHeader(const ReferenceSystem& crs) {
  std::string system = "local";
  if (crs.epsg != 0) {
    system = "EPSG" + std::to_string(crs.epsg);
  } else if (crs.zone) {
    system = "TM3_" + ReferenceSystemText(crs).substr(4);
  }
  // For example, epsg 1234 gives "name,X_north_EPSG1234,Y_east_EPSG1234,H,code,note".
  return "name,X_north_" + system + ",Y_east_" + system + ",H,code,note";
}

std::vector<ExportFile> PlanExports(const ExportRequest& request,
                                    const std::vector<std::string>& inputs) {
  std::vector<ExportFile> files;
  // Files are planned in this fixed order, whatever the request's order. A kind without a path is
  // left out.
  for (const ExportKind kind : {ExportKind::GeoPackage, ExportKind::Shapefiles, ExportKind::Kml,
                                ExportKind::GeoJson, ExportKind::Csv}) {
    const std::string_view path = PathOf(request, kind);
    if (path.empty()) continue;
    ExportFile file;
    file.kind = kind;
    file.path = std::string(path);
    if (const std::optional<std::string_view> why = ExportRefusal(kind, request.crs)) {
      // The refusal reads as the path followed by the reason in parentheses.
      file.refused = file.path + " (" + std::string(*why) + ")";
    } else if (OverInput(file, inputs)) {
      file.refused = file.path + std::string(msg::kProductIsInput);
    }
    files.push_back(std::move(file));
  }
  return files;
}

void WriteExports(std::vector<ExportFile>& files, const Survey& survey,
                  const ExportRequest& request, bool heights) {
  for (ExportFile& file : files) {
    if (file.refused) continue;
    switch (file.kind) {
      case ExportKind::GeoPackage:
        file.error = WriteGeoPackage(file.path, survey, request, heights);
        break;
      case ExportKind::Shapefiles:
        file.error = WriteShapefiles(file.path, survey, request, heights);
        break;
      case ExportKind::Kml:
      case ExportKind::GeoJson:
      case ExportKind::Csv: {
        TextOut& out = file.out;
        out.open(file.path);
        if (file.kind == ExportKind::Csv) {
          WriteCsv(out, survey, request, heights);
        } else if (const std::optional<WgsTransform> wgs = WgsTransform::Of(request.crs)) {
          if (file.kind == ExportKind::Kml) {
            WriteKml(out, survey, request, heights, *wgs);
          } else {
            WriteGeoJson(out, survey, heights, *wgs);
          }
        } else {
          out.abandon();
          file.error = std::make_error_code(std::errc::not_supported);
          break;
        }
        // Finished beside its place; put there by the commit.
        if (!out.finish()) file.error = out.error() ? out.error() : WriteFailure();
        break;
      }
    }
    // Only a file written without error is committed.
    file.written = !file.error;
  }
}

void CommitExports(std::vector<ExportFile>& files, std::vector<std::string>& written,
                   std::vector<std::string>& unwritable) {
  for (ExportFile& file : files) {
    if (file.refused) {
      unwritable.push_back(*file.refused);
      continue;
    }
    const std::filesystem::path target = PathFromUtf8(file.path);
    if (file.written) {
      std::error_code ec;
      if (file.kind == ExportKind::Shapefiles) {
        ec = CommitShapefiles(target);
      } else if (file.kind == ExportKind::Kml || file.kind == ExportKind::GeoJson ||
                 file.kind == ExportKind::Csv) {
        // Text products are put in place by TextOut's own commit.
        if (!file.out.commit()) ec = file.out.error() ? file.out.error() : WriteFailure();
      } else {
        // The GeoPackage is renamed from its temporary place.
        std::filesystem::rename(TempPathOf(target), target, ec);
      }
      if (ec) file.error = ec;
      // Cleared after the commit, whatever its outcome.
      file.written = false;
    }
    if (file.error) {
      unwritable.push_back(UnwritableEntry(file.path, file.error));
    } else {
      written.push_back(file.path);
    }
  }
  // Removes every temporary place that remains, including those of files whose writing failed.
  AbandonExports(files);
}

// Can also be called alone, before any commit. Each file's temporary place is removed with errors
// ignored; refused files never made one.
void AbandonExports(std::vector<ExportFile>& files) {
  for (ExportFile& file : files) {
    if (file.refused) continue;
    std::error_code ignored;
    file.out.abandon();
    std::filesystem::remove_all(TempPathOf(PathFromUtf8(file.path)), ignored);
    file.written = false;
  }
}

}  // namespace kavu
