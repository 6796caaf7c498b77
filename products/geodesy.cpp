/*
 * Reaches PROJ for the coordinate work. NewProjContext makes contexts that read proj.db from
 * ProjDataFolder when that is set. DatabaseZones lists the non-deprecated VN-2000 projected
 * systems of the EPSG registry with their meridian and scale. WgsTransform builds WgsPipeline's
 * text into a PROJ object and keeps it in Impl with its own context. Without KAVU_HAVE_PROJ, each
 * function reports nothing: false, no zones, no transform.
 */
#include "products/geodesy.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "core/paths.h"
#include "products/codes.h"

#ifdef KAVU_HAVE_PROJ
#include <proj.h>
#endif

namespace kavu {

#ifdef KAVU_HAVE_PROJ

namespace {

// Lets a unique_ptr free PROJ objects with proj_destroy.
struct ObjectCloser {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using Object = std::unique_ptr<PJ, ObjectCloser>;

// The number after key= in a PROJ string ("+lon_0=104.75"): PROJ writes the
// registry's sexagesimal meridians (104.45 for 104°45') as decimal degrees.
double ProjParameter(std::string_view definition, std::string_view key) {
  // Takes the first match of key. A missing key, or text that from_chars cannot read, gives 0: for
  // "+lon_0=104.75 +k=0.9999", the key "+lon_0=" gives 104.75.
  const std::size_t at = definition.find(key);
  if (at == std::string_view::npos) return 0;
  const char* start = definition.data() + at + key.size();
  double value = 0;
  std::from_chars(start, definition.data() + definition.size(), value);
  return value;
}

}  // namespace

bool HaveProj() { return true; }

void ProjContextCloser::operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }

// The search path is set only for a non-empty folder; otherwise PROJ keeps its own search. The
// paths array points into folder, which outlives the call.
ProjContext NewProjContext() {
  ProjContext context(proj_context_create());
  const std::string folder = ProjDataFolder();
  if (context && !folder.empty()) {
    const char* paths[] = {folder.c_str()};
    proj_context_set_search_paths(context.get(), 1, paths);
  }
  return context;
}

bool HaveProjDatabase() {
  const ProjContext context = NewProjContext();
  if (!context) return false;
  // The missing database is told by the caller, not on the error stream.
  proj_log_level(context.get(), PJ_LOG_NONE);
  // A fresh context per call; a non-null database path means proj.db was opened.
  return proj_context_get_database_path(context.get()) != nullptr;
}

std::vector<DatabaseZone> DatabaseZones() {
  std::vector<DatabaseZone> zones;
  const ProjContext context = NewProjContext();
  if (!context) return zones;
  // Without the database the caller lists the zones known here.
  proj_log_level(context.get(), PJ_LOG_NONE);
  PROJ_CRS_LIST_PARAMETERS* parameters = proj_get_crs_list_parameters_create();
  const PJ_TYPE projected = PJ_TYPE_PROJECTED_CRS;
  // types points at a local that lives until the list has been read.
  parameters->types = &projected;
  parameters->typesCount = 1;
  int count = 0;
  PROJ_CRS_INFO** list =
      proj_get_crs_info_list_from_database(context.get(), "EPSG", parameters, &count);
  proj_get_crs_list_parameters_destroy(parameters);
  for (int i = 0; i < count; ++i) {
    const PROJ_CRS_INFO& info = *list[i];
    // A name shorter than ten characters just compares unequal.
    if (info.deprecated || std::string_view(info.name).substr(0, 10) != "VN-2000 / ") continue;
    const Object crs(proj_create_from_database(context.get(), "EPSG", info.code, PJ_CATEGORY_CRS,
                                               false, nullptr));
    if (!crs) continue;
    // The base system must be VN-2000 itself.
    const Object base(proj_crs_get_geodetic_crs(context.get(), crs.get()));
    const char* baseCode = base ? proj_get_id_code(base.get(), 0) : nullptr;
    // 4756 is checked as the code of the base geodetic system, so a system whose base has no code
    // is skipped too.
    if (baseCode == nullptr || std::string_view(baseCode) != "4756") continue;
    DatabaseZone zone;
    // A code that does not parse leaves epsg at 0.
    std::from_chars(info.code, info.code + std::string_view(info.code).size(), zone.epsg);
    zone.name = info.name;
    const char* area = nullptr;
    double west = 0, south = 0, east = 0, north = 0;
    if (proj_get_area_of_use(context.get(), crs.get(), &west, &south, &east, &north, &area) &&
        area != nullptr) {
      zone.area = area;
    }
    const char* definition = proj_as_proj_string(context.get(), crs.get(), PJ_PROJ_5, nullptr);
    const std::string_view text = definition != nullptr ? definition : "";
    if (text.find("+proj=utm ") != std::string_view::npos) {
      // A UTM zone by its number: 6 degrees wide from 180 degrees west.
      zone.centralMeridian = 6 * ProjParameter(text, "+zone=") - 183;
      zone.scale = 0.9996;
    } else {
      // Either key missing from the definition leaves that value at 0.
      zone.centralMeridian = ProjParameter(text, "+lon_0=");
      zone.scale = ProjParameter(text, "+k=");
    }
    zones.push_back(std::move(zone));
  }
  // The names and areas were copied into std::string before the list is freed.
  proj_crs_info_list_destroy(list);
  // A system used in more than one area is listed once for each.
  std::sort(zones.begin(), zones.end(),
            [](const DatabaseZone& a, const DatabaseZone& b) { return a.epsg < b.epsg; });
  // std::unique keeps the first entry of each run of equal codes, and the sort has made those runs
  // adjacent.
  zones.erase(
      std::unique(zones.begin(), zones.end(),
                  [](const DatabaseZone& a, const DatabaseZone& b) { return a.epsg == b.epsg; }),
      zones.end());
  return zones;
}

struct WgsTransform::Impl {
  // Declared before pipeline so that the pipeline is destroyed first, while its context still
  // exists.
  ProjContext context;
  Object pipeline;
};

// Each failure returns nothing, and impl frees whatever was already made.
std::optional<WgsTransform> WgsTransform::Of(const ReferenceSystem& crs) {
  const std::string definition = WgsPipeline(crs);
  if (definition.empty()) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->context = NewProjContext();
  if (!impl->context) return std::nullopt;
  impl->pipeline.reset(proj_create(impl->context.get(), definition.c_str()));
  if (!impl->pipeline) return std::nullopt;
  return WgsTransform(std::move(impl));
}

LonLat WgsTransform::operator()(double x, double y) const {
  // The easting goes in as the first input coordinate and the northing as the second. The two
  // outputs are taken as longitude and latitude, in that order.
  const PJ_COORD out = proj_trans(impl_->pipeline.get(), PJ_FWD, proj_coord(y, x, 0, 0));
  return {out.v[0], out.v[1]};
}

#else

bool HaveProj() { return false; }

bool HaveProjDatabase() { return false; }

std::vector<DatabaseZone> DatabaseZones() { return {}; }

struct WgsTransform::Impl {};

std::optional<WgsTransform> WgsTransform::Of(const ReferenceSystem&) { return std::nullopt; }

LonLat WgsTransform::operator()(double, double) const { return {}; }

#endif

// On Windows, a non-empty PROJ_DATA gives an empty folder, so contexts keep PROJ's own search.
std::string ProjDataFolder() {
#ifdef _WIN32
  // A folder of the user's own takes the place of the program's.
  if (const char* set = std::getenv("PROJ_DATA"); set != nullptr && *set != '\0') return {};
  return Utf8FromPath(ProgramFolder() / "share" / "proj");
#else
  return {};
#endif
}

// Defined here, where Impl is complete, since unique_ptr<Impl> needs the full type to destroy it.
WgsTransform::WgsTransform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WgsTransform::WgsTransform(WgsTransform&&) noexcept = default;
WgsTransform& WgsTransform::operator=(WgsTransform&&) noexcept = default;
WgsTransform::~WgsTransform() = default;

}  // namespace kavu
