// The files for geographic information systems and other programs that a
// run writes from its result, besides its own products, and the drawing by
// point code.
#pragma once

#include <string>

#include "core/crs.h"

namespace kavu {

// Each path is UTF-8 text, empty when the file is not wanted.
struct ExportRequest {
  ReferenceSystem crs;
  std::string gpkg;     // GeoPackage
  std::string shp;      // a folder of shapefiles, one for each layer
  std::string kml;      // KML, WGS 84
  std::string geojson;  // GeoJSON (RFC 7946), WGS 84
  std::string csv;      // the point file with its header
  // The drawing (when it is ticked) with the layers of the code table, and
  // the code table's path.
  bool dxfLayers = false;
  std::string codeTable;

  // The files ticked in the window, named after the job (the products' name
  // up to the first "." of the file name): NAME.gpkg, the folder NAME-shp,
  // NAME.kml, NAME.geojson, NAME.csv.
  struct Ticks {
    bool gpkg = false, shp = false, kml = false, geojson = false, csv = false;
  } beside;

  // The request with each ticked file that has no path of its own named
  // after the job.
  ExportRequest BesideJob(const std::string& name) const {
    ExportRequest request = *this;
    const auto place = [&name](bool ticked, std::string& path, const char* ending) {
      if (ticked && path.empty()) path = name + ending;
    };
    place(beside.gpkg, request.gpkg, ".gpkg");
    place(beside.shp, request.shp, "-shp");
    place(beside.kml, request.kml, ".kml");
    place(beside.geojson, request.geojson, ".geojson");
    place(beside.csv, request.csv, ".csv");
    return request;
  }

  bool Any() const {
    return !gpkg.empty() || !shp.empty() || !kml.empty() || !geojson.empty() || !csv.empty();
  }
};

}  // namespace kavu
