// The GeoPackage and shapefile writer's side that GDAL does: layers of points
// or two-point lines with typed columns, fed one feature at a time. GDAL and
// the hundred libraries it brings are loaded only for a run that writes one
// of these files (linked into every run they would cost each run some 20 MB
// of memory), so the writer lives in a module of its own, libkavu_gdal, and
// is reached through this interface.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <variant>

namespace kavu {

enum class GisType : unsigned char { Text, Real, Integer };

struct GisColumn {
  const char* name;
  GisType type;
};

// A field's value; std::monostate for an empty (null) field.
using GisValue = std::variant<std::monostate, std::string, double, long long>;

// A layer's reference system: an EPSG code, or a PROJ text with its name, or
// (neither) a local plane of that name in metres. The geometry's first axis
// is the easting.
struct GisSystem {
  int epsg = 0;
  std::string proj;
  std::string name;
};

class GisSink {
 public:
  virtual ~GisSink() = default;
  // A new layer; its number for Add, or -1 when it could not be made.
  virtual int Layer(const char* name, bool lines, std::span<const GisColumn> columns) = 0;
  // One feature: its values in the layer's column order and the points of
  // its geometry (easting, northing): one for a point, two for a line.
  virtual bool Add(int layer, std::span<const GisValue> values,
                   std::span<const std::array<double, 2>> points) = 0;
  // Writes what waits and closes the file; false when anything failed.
  virtual bool Close() = 0;
};

// The module's entry point: a new file at path for GDAL's driver ("GPKG",
// "ESRI Shapefile": then path is a folder that exists), or nothing when it
// cannot be made. projData is the folder of PROJ's database for the module's
// GDAL, empty for PROJ's own search.
using OpenGisSinkFunction = GisSink* (*)(const char* driver, const char* path,
                                         const GisSystem& system, const char* projData);
#ifdef _WIN32
inline constexpr const char* kGisModule = "kavu_gdal.dll";
#else
inline constexpr const char* kGisModule = "libkavu_gdal.so";
#endif
inline constexpr const char* kGisModuleEntry = "kavu_open_gis_sink";

}  // namespace kavu
