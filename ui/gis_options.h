// The window's choice of the job's reference system and of the files for
// other programs: a list of the VN-2000 zones of PROJ's database with their
// areas of use (typing a province's name finds its zone) that also takes a
// system typed in, and a box for each file, greyed when this build cannot
// write it.
#pragma once

#include <QGroupBox>
#include <array>
#include <optional>
#include <utility>

#include "core/exports.h"

class QCheckBox;
class QComboBox;

namespace kavu::ui {

class SettingsStore;

class GisOptions : public QGroupBox {
  Q_OBJECT

 public:
  explicit GisOptions(QWidget* parent = nullptr);

  // The system chosen or typed in; nothing when the text names none.
  std::optional<ReferenceSystem> referenceSystem() const;
  // The request of the ticked boxes, named after the job by the run.
  ExportRequest request() const;
  // Puts the focus on the system's box, its text selected.
  void focusSystem();

  void restore(const SettingsStore& store);
  void save(SettingsStore& store) const;

 private:
  // Each file's box with the key of the settings that keeps it.
  std::array<std::pair<QCheckBox*, const char*>, 6> boxes() const;

  QComboBox* crs_ = nullptr;
  QCheckBox *gpkg_ = nullptr, *shp_ = nullptr, *kml_ = nullptr, *geojson_ = nullptr;
  QCheckBox *csv_ = nullptr, *dxfLayers_ = nullptr;
};

}  // namespace kavu::ui
