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

  bool Any() const {
    return !gpkg.empty() || !shp.empty() || !kml.empty() || !geojson.empty() || !csv.empty();
  }
};

}  // namespace kavu
