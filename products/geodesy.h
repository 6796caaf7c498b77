// The reference systems through PROJ: the VN-2000 zones of its database, and
// the official transformation to WGS 84 pinned as an explicit pipeline (the
// automatic choice of PROJ and of GDAL's writers takes, near Ho Chi Minh
// City, a regional research set 0.8 m away from it). Without PROJ in the
// build, none of it is there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/crs.h"

#ifdef KAVU_HAVE_PROJ
struct pj_ctx;  // PROJ's context (PJ_CONTEXT)
#endif

namespace kavu {

// Whether this build transforms coordinates (PROJ was found).
bool HaveProj();

// The folder this program reads PROJ's database (proj.db) from: on Windows
// share\proj beside the program, unless PROJ_DATA names one; empty where
// PROJ's own search is kept (Linux, or PROJ_DATA set).
std::string ProjDataFolder();

// Whether PROJ's database opens (always false without PROJ). Without it the
// database's zones are unknown and KML and GeoJSON are refused.
bool HaveProjDatabase();

// A projected VN-2000 system of PROJ's database: code, name, the area of use
// (the provinces it serves), the central meridian in decimal degrees and the
// scale on it.
struct DatabaseZone {
  int epsg = 0;
  std::string name;
  std::string area;
  double centralMeridian = 0;
  double scale = 0;
};
// Every one that is not deprecated, by code; none without PROJ.
std::vector<DatabaseZone> DatabaseZones();

struct LonLat {
  double lon = 0, lat = 0;  // degrees
};

// The pipeline of WgsPipeline(crs), for one thread at a time.
class WgsTransform {
 public:
  // Nothing for none, or without PROJ.
  static std::optional<WgsTransform> Of(const ReferenceSystem& crs);
  WgsTransform(WgsTransform&&) noexcept;
  WgsTransform& operator=(WgsTransform&&) noexcept;
  ~WgsTransform();
  // x the northing, y the easting, metres.
  LonLat operator()(double x, double y) const;

 private:
  struct Impl;
  explicit WgsTransform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

#ifdef KAVU_HAVE_PROJ
// A PROJ context that reads the database of ProjDataFolder(); null when PROJ
// cannot make one.
struct ProjContextCloser {
  void operator()(pj_ctx* context) const;
};
using ProjContext = std::unique_ptr<pj_ctx, ProjContextCloser>;
ProjContext NewProjContext();
#endif

}  // namespace kavu
