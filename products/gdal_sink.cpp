// The GDAL side of the GeoPackage and shapefile writer (products/gis_sink.h),
// built as the module that a run loads only when it writes one of them.
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "products/gis_sink.h"

namespace kavu {
namespace {

class GdalSink final : public GisSink {
 public:
  GdalSink(GDALDatasetUniquePtr dataset, OGRSpatialReference srs, bool shapefiles)
      : dataset_(std::move(dataset)), srs_(std::move(srs)), shapefiles_(shapefiles) {
    // One transaction makes a GeoPackage's writing fast.
    if (!shapefiles_ && dataset_->StartTransaction() != OGRERR_NONE) ok_ = false;
  }
  ~GdalSink() override {
    // A sink dropped unclosed is closed quietly (its file is removed by the
    // writer that made it).
    const QuietErrors quiet;
    dataset_.reset();
  }

  int Layer(const char* name, bool lines, std::span<const GisColumn> columns) override {
    const QuietErrors quiet;
    // Shapefiles say their texts are UTF-8 in each layer's .cpg.
    const char* options[] = {"ENCODING=UTF-8", nullptr};
    OGRLayer* layer = dataset_->CreateLayer(name, &srs_, lines ? wkbLineString : wkbPoint,
                                            shapefiles_ ? const_cast<char**>(options) : nullptr);
    if (layer == nullptr) return -1;
    for (const GisColumn& column : columns) {
      const OGRFieldType type = column.type == GisType::Text   ? OFTString
                                : column.type == GisType::Real ? OFTReal
                                                               : OFTInteger64;
      OGRFieldDefn field(column.name, type);
      if (type == OFTReal) {
        field.SetWidth(15);
        field.SetPrecision(3);
      }
      if (layer->CreateField(&field) != OGRERR_NONE) return -1;
    }
    layers_.push_back(layer);
    return static_cast<int>(layers_.size()) - 1;
  }

  bool Add(int index, std::span<const GisValue> values,
           std::span<const std::array<double, 2>> points) override {
    if (index < 0 || static_cast<std::size_t>(index) >= layers_.size()) return false;
    const QuietErrors quiet;
    OGRLayer* layer = layers_[static_cast<std::size_t>(index)];
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    for (std::size_t k = 0; k < values.size(); ++k) {
      const int field = static_cast<int>(k);
      if (const auto* text = std::get_if<std::string>(&values[k])) {
        feature->SetField(field, text->c_str());
      } else if (const auto* real = std::get_if<double>(&values[k])) {
        feature->SetField(field, *real);
      } else if (const auto* whole = std::get_if<long long>(&values[k])) {
        feature->SetField(field, static_cast<GIntBig>(*whole));
      } else {
        feature->SetFieldNull(field);
      }
    }
    if (points.size() == 1) {
      OGRPoint point(points[0][0], points[0][1]);
      feature->SetGeometry(&point);
    } else {
      OGRLineString line;
      for (const auto& p : points) line.addPoint(p[0], p[1]);
      feature->SetGeometry(&line);
    }
    if (layer->CreateFeature(feature.get()) != OGRERR_NONE) ok_ = false;
    return ok_;
  }

  bool Close() override {
    const QuietErrors quiet;
    if (!shapefiles_ && ok_ && dataset_->CommitTransaction() != OGRERR_NONE) ok_ = false;
    CPLErrorReset();
    dataset_.reset();
    return ok_ && CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
  }

 private:
  // GDAL's messages stay out of the command's output.
  struct QuietErrors {
    QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietErrors() { CPLPopErrorHandler(); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
  };

  GDALDatasetUniquePtr dataset_;
  OGRSpatialReference srs_;
  bool shapefiles_;
  std::vector<OGRLayer*> layers_;
  bool ok_ = true;
};

// The layers' system, or nothing when GDAL cannot make it (then no file is
// made: a layer without its system would put the points nowhere).
std::optional<OGRSpatialReference> SpatialReference(const GisSystem& system) {
  OGRSpatialReference srs;
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRErr made = OGRERR_NONE;
  if (system.epsg != 0) {
    made = srs.importFromEPSG(system.epsg);
  } else if (!system.proj.empty()) {
    made = srs.importFromProj4(system.proj.c_str());
    if (made == OGRERR_NONE) made = srs.SetProjCS(system.name.c_str());
  } else {
    made = srs.SetLocalCS(system.name.c_str());
    if (made == OGRERR_NONE) made = srs.SetLinearUnits(SRS_UL_METER, 1.0);
  }
  if (made != OGRERR_NONE) return std::nullopt;
  return srs;
}

}  // namespace
}  // namespace kavu

#ifdef _WIN32
#define KAVU_MODULE_ENTRY __declspec(dllexport)
#else
#define KAVU_MODULE_ENTRY __attribute__((visibility("default")))
#endif

extern "C" KAVU_MODULE_ENTRY kavu::GisSink* kavu_open_gis_sink(const char* driverName,
                                                               const char* path,
                                                               const kavu::GisSystem& system,
                                                               const char* projData) {
  // The module's GDAL has a PROJ of its own (Windows: linked into the module),
  // which must read the database the program reads.
  if (projData != nullptr && *projData != '\0') {
    const char* const paths[] = {projData, nullptr};
    OSRSetPROJSearchPaths(paths);
  }
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALAllRegister();
  std::optional<OGRSpatialReference> srs = kavu::SpatialReference(system);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
  GDALDatasetUniquePtr dataset;
  if (srs && driver != nullptr) {
    dataset.reset(driver->Create(path, 0, 0, 0, GDT_Unknown, nullptr));
  }
  CPLPopErrorHandler();
  if (!dataset) return nullptr;
  const bool shapefiles = std::string(driverName) != "GPKG";
  return std::make_unique<kavu::GdalSink>(std::move(dataset), std::move(*srs), shapefiles)
      .release();
}
