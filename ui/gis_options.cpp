/*
 * Builds a group box with an editable list of reference systems and six check boxes for export
 * files. The list comes from DatabaseZones(), or from VnZones() when that is empty. Every entry
 * starts with "EPSG:n ", so SystemWord() hands only that first word to ParseReferenceSystem().
 * request() turns the system and the enabled, ticked boxes into an ExportRequest. restore() and
 * save() keep the system under KAVU_CRS and each box under the key paired with it in boxes().
 */
#include "ui/gis_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "products/geodesy.h"
#include "products/gis.h"
#include "ui/ask.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace kavu::ui {

namespace {

// The system's text is the entry's first word: "EPSG:9210 VN-2000 / ...".
QString SystemWord(const QString& text) {
  // Empty or blank text gives an empty word.
  const QString trimmed = text.trimmed();
  return trimmed.section(QLatin1Char(' '), 0, 0);
}

QCheckBox* Box(QWidget* parent, const char* name, std::string_view caption, std::string_view tip,
               std::optional<ExportKind> kind) {
  auto* box = new QCheckBox(Q(caption), parent);
  box->setObjectName(QLatin1String(name));
  box->setToolTip(Q(tip));
  // The DXF layers box has no kind and is never greyed. A kind this build cannot write is
  // disabled, and its tip is replaced.
  if (kind && !CanWrite(*kind)) {
    box->setEnabled(false);
    box->setToolTip(Q(kNotInThisWindow));
  }
  return box;
}

}  // namespace

GisOptions::GisOptions(QWidget* parent) : QGroupBox(Q(kGisOptions), parent) {
  setObjectName(QStringLiteral("gis"));
  crs_ = new QComboBox(this);
  crs_->setObjectName(QStringLiteral("crs"));
  crs_->setEditable(true);
  // Typed text is not added as an entry; it stays as the edit text that currentText() returns.
  crs_->setInsertPolicy(QComboBox::NoInsert);
  crs_->setToolTip(Q(kCrsHint));
  // The first entry means no system; referenceSystem() compares the trimmed text with it.
  crs_->addItem(Q(kNoCrs));
  // PROJ's database with the provinces each zone serves; without PROJ, the
  // zones as they are known here.
  const std::vector<DatabaseZone> zones = DatabaseZones();
  if (!zones.empty()) {
    for (const DatabaseZone& zone : zones) {
      const QString system =
          QStringLiteral("EPSG:%1 ").arg(zone.epsg) + QString::fromStdString(zone.name);
      crs_->addItem(system + QStringLiteral(" — ") + QString::fromStdString(zone.area));
      // count() - 1 is the index of the entry just added, so the area also shows as its tooltip.
      crs_->setItemData(crs_->count() - 1, QString::fromStdString(zone.area), Qt::ToolTipRole);
    }
  } else {
    for (const VnZone& zone : VnZones()) {
      crs_->addItem(QStringLiteral("EPSG:%1 ").arg(zone.epsg) +
                    QString::fromUtf8(zone.name.data(), static_cast<qsizetype>(zone.name.size())));
    }
  }
  // Matching anywhere in the text lets a province's name within the area part bring up its zone.
  crs_->completer()->setFilterMode(Qt::MatchContains);
  crs_->completer()->setCompletionMode(QCompleter::PopupCompletion);

  gpkg_ = Box(this, "fgpkg", kMakeGpkg, kGpkgTip, ExportKind::GeoPackage);
  shp_ = Box(this, "fshp", kMakeShp, kShpTip, ExportKind::Shapefiles);
  kml_ = Box(this, "fkml", kMakeKml, kKmlTip, ExportKind::Kml);
  geojson_ = Box(this, "fgeojson", kMakeGeoJson, kGeoJsonTip, ExportKind::GeoJson);
  csv_ = Box(this, "fcsv", kMakeCsv, kCsvTip, ExportKind::Csv);
  dxfLayers_ = Box(this, "fdxfLayers", kDxfLayers, kDxfLayersTip, std::nullopt);

  auto* grid = new QGridLayout(this);
  auto* label = new QLabel(Q(kCrsLabel), this);
  label->setBuddy(crs_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(crs_, 0, 1, 1, 2);
  grid->addWidget(gpkg_, 1, 0);
  grid->addWidget(shp_, 1, 1);
  grid->addWidget(csv_, 1, 2);
  grid->addWidget(kml_, 2, 0);
  grid->addWidget(geojson_, 2, 1);
  grid->addWidget(dxfLayers_, 2, 2);
  grid->setColumnStretch(1, 1);
}

std::optional<ReferenceSystem> GisOptions::referenceSystem() const {
  // Choosing no system gives an empty ReferenceSystem rather than nothing; only text that
  // ParseReferenceSystem() rejects can give nothing.
  if (crs_->currentText().trimmed() == Q(kNoCrs)) return ReferenceSystem{};
  return ParseReferenceSystem(SystemWord(crs_->currentText()).toStdString());
}

ExportRequest GisOptions::request() const {
  ExportRequest request;
  // Unreadable text is exported as an empty system.
  request.crs = referenceSystem().value_or(ReferenceSystem{});
  // A greyed box counts as unticked even if restore() checked it from the settings.
  const auto ticked = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
  // The files are given in the order GeoPackage, shapefiles, KML, GeoJSON, CSV.
  request.beside = {ticked(gpkg_), ticked(shp_), ticked(kml_), ticked(geojson_), ticked(csv_)};
  request.dxfLayers = dxfLayers_->isChecked();
  return request;
}

std::array<std::pair<QCheckBox*, const char*>, 6> GisOptions::boxes() const {
  return {{{gpkg_, "KAVU_Fgpkg"},
           {shp_, "KAVU_Fshp"},
           {kml_, "KAVU_Fkml"},
           {geojson_, "KAVU_Fgeojson"},
           {csv_, "KAVU_Fcsv"},
           {dxfLayers_, "KAVU_FdxfLayers"}}};
}

void GisOptions::focusSystem() {
  crs_->setFocus();
  // The text is selected only when the list has a line edit.
  if (crs_->lineEdit() != nullptr) crs_->lineEdit()->selectAll();
}

void GisOptions::restore(const SettingsStore& store) {
  const std::optional<ReferenceSystem> crs =
      ParseReferenceSystem(store.read("KAVU_CRS", QString()).toStdString());
  // A missing, unreadable or empty stored system leaves the list at its current entry.
  if (crs && !crs->None()) {
    const QString text = QString::fromStdString(ReferenceSystemText(*crs));
    // The trailing space makes the match end at the word's end, so EPSG:9210 does not pick an
    // entry starting with EPSG:92101.
    const int index = crs_->findText(text + QLatin1Char(' '), Qt::MatchStartsWith);
    if (index >= 0) {
      crs_->setCurrentIndex(index);
    } else {
      // A system with no entry in the list is shown as typed text.
      crs_->setEditText(text);
    }
  }
  for (const auto& [box, key] : boxes()) {
    // A missing key reads as "0"; any value other than a trimmed "1" unticks the box.
    box->setChecked(store.read(key, QStringLiteral("0")).trimmed() == QLatin1String("1"));
  }
}

void GisOptions::save(SettingsStore& store) const {
  const std::optional<ReferenceSystem> crs = referenceSystem();
  // Text that cannot be parsed is saved as an empty string.
  store.write("KAVU_CRS", crs ? QString::fromStdString(ReferenceSystemText(*crs)) : QString());
  for (const auto& [box, key] : boxes()) {
    store.write(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

}  // namespace kavu::ui
