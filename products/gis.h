// The files of a run for geographic information systems and other programs,
// written from its result: GeoPackage and shapefiles (through GDAL) in the
// job's reference system, or in the local plane when it has none; KML and
// GeoJSON in WGS 84 longitude and latitude through the official VN-2000
// transformation (through PROJ); the point file (CSV) with a header that
// names its columns. Texts are UTF-8 in all of them.
//
// The layers of the GeoPackage and the shapefiles (one shapefile a layer):
//   diem       the detail points: ten, ma, ghi_chu, x, y, h, tram, dong, so_lieu
//   tram       the stations: ten, x, y, h, dinh_huong, goc_dh, canh_dh,
//              kiem_tra, sai_so_kt, cao_may, dong
//   khong_che  the control points the run used and the pegs it set out:
//              ten, x, y, h, loai, dong
//   tia_ngam   the sight lines, station to detail point: tram, diem, dong
// (x the northing, y the easting, h the height, all in metres, h empty with
// heights off; dong the field-book line of the record; goc_dh the azimuth to
// the orientation point and sai_so_kt the check sight's residual, in degrees
// and arc seconds.) The geometry's first axis is the easting.
//
// Each file is written whole or not at all: beside its place first, then put
// in place once every product of the run is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/exports.h"
#include "core/lines.h"
#include "core/survey.h"

namespace kavu {

enum class ExportKind { GeoPackage, Shapefiles, Kml, GeoJson, Csv };

// Whether this build writes the kind (GDAL for GeoPackage and shapefiles,
// PROJ for KML and GeoJSON; the point file always).
bool CanWrite(ExportKind kind);
// Why the kind cannot be written for a job in crs (one of the messages), or
// nothing when it can.
std::optional<std::string_view> ExportRefusal(ExportKind kind, const ReferenceSystem& crs);

// The point file's header line for a job in crs: "name,X_north_EPSG9210,...".
std::string CsvHeader(const ReferenceSystem& crs);

// One file (or folder of shapefiles) of a run's request.
struct ExportFile {
  ExportKind kind = ExportKind::Csv;
  std::string path;
  std::optional<std::string> refused;  // the summary's entry when it is not written at all
  std::error_code error;               // why the writing failed
  bool written = false;                // waiting beside its place
  TextOut out;                         // the file of a text kind
};

// The request's files, each refused when the build cannot write it, the job
// has no system it needs, or it would replace a file the run reads.
std::vector<ExportFile> PlanExports(const ExportRequest& request,
                                    const std::vector<std::string>& inputs);
// Writes each file that is not refused beside its place; heights tells
// whether the run computed the detail points' heights.
void WriteExports(std::vector<ExportFile>& files, const Survey& survey,
                  const ExportRequest& request, bool heights);
// Puts each written file in place: its path goes to written, or, refused or
// failed, its entry (path and reason) to unwritable.
void CommitExports(std::vector<ExportFile>& files, std::vector<std::string>& written,
                   std::vector<std::string>& unwritable);
// Drops what was written; the earlier files stay as they were.
void AbandonExports(std::vector<ExportFile>& files);

// The names of the shapefiles' layers, as their files are named.
inline constexpr std::string_view kGisLayers[] = {"diem", "tram", "khong_che", "tia_ngam"};

}  // namespace kavu
