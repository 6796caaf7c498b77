// Trimble JobXML: the data collector's job as XML. Its FieldBook holds the
// records in the order they were taken: StationRecord (StationName,
// TheodoliteHeight, the AtmosphereID in force), BackBearingRecord (the
// station record's ID, BackSight, the face I or face II circle reading on
// it), TargetRecord (PrismConstant, TargetHeight), AtmosphereRecord (PPM,
// and whether it applies to the raw distances), PointRecord (Name, Code,
// Method, Classification, Deleted, StationID, TargetID, and for an
// observation a Circle of HorizontalCircle, VerticalCircle (zenith) and the
// raw EDMDistance on Face1 or Face2; for keyed coordinates a Grid of North,
// East and Elevation; for a keyed azimuth an Azimuth). The values are stored
// in metres and decimal degrees whatever units the job displays (its
// UnitsRecord).
//
// The distance of an observation is the raw EDM distance corrected by the
// atmosphere's PPM (when the record says it applies to raw distances) and
// the target's prism constant. The collector's grid of each observation
// (ComputedGrid) is kept beside it as the instrument's result; its own means
// (MeanTurnedAngle, averaged coordinates) and the job's Reductions are not
// read as observations or known points: the rounds they come from are.
// Keyed coordinates are known points.
//
// What orients a set-up is the collector's own: its circle is set to the
// back bearing on the backsight (BackBearingRecord Face1HorizontalCircle),
// and each face is oriented on its own backsight reading. A face II
// observation is turned by the difference of the backsight's two faces,
// Face1HorizontalCircle - (Face2HorizontalCircle - 180) (the collimation the
// backsight shows), so that face I and face II share the face I
// orientation; without a face II backsight reading it is taken as read. The
// record's OrientationCorrection (half that difference) is only what the
// collector shows: its grid of every observation does not apply it. Only the
// observations the collector classifies BackSight orient the set-up; its
// Check rounds, on the backsight too, are checks on the point they sight,
// taken later in the set-up and never part of the orientation. (A job that
// classifies none is oriented by the sights named like its backsight.)
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "import/readers.h"

#ifdef KAVU_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

namespace kavu {

bool LooksLikeJobXml(std::string_view content) {
  std::string_view head = content.substr(0, 4096);
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || head[first] != '<') return false;
  return head.find("<JOBFile") != std::string_view::npos;
}

bool ReadsJobXml() {
#ifdef KAVU_HAVE_PUGIXML
  return true;
#else
  return false;
#endif
}

#ifdef KAVU_HAVE_PUGIXML
namespace {

constexpr std::string_view kKind = "JobXML ";

std::optional<double> NumberOf(const pugi::xml_node& node, const char* child) {
  return NumberIn(node.child_value(child));
}

bool IsTrue(const pugi::xml_node& node, const char* child) {
  return WithoutBlanks(node.child_value(child)) == "true";
}

// Settings and descriptions that hold no observation.
bool Setting(std::string_view name) {
  for (std::string_view s :
       {"UnitsRecord", "FeatureCodingRecord", "CorrectionsRecord", "EllipsoidRecord",
        "ProjectionRecord", "DatumRecord", "HorizontalAdjustmentRecord", "VerticalAdjustmentRecord",
        "CoordinateSystemRecord", "JobPropertiesRecord", "LinkedFilesRecord",
        "ActiveMapFilesRecord", "InstrumentRecord", "TimeZoneRecord", "ExportedFilesListRecord",
        "InstrumentTiltCompensatorStatusRecord", "NoteRecord"}) {
    if (name == s) return true;
  }
  return false;
}

// A face II reading as the face I reading of the same direction.
double FaceOne(double degrees) { return Wrap360(degrees - 180); }

class Reader {
 public:
  explicit Reader(std::string_view content) : content_(content) {
    for (std::size_t k = 0; k < content.size(); ++k) {
      if (content[k] == '\n') newlines_.push_back(k);
    }
  }

  Recording Read() {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(content_.data(), content_.size());
    if (!parsed) {
      recording_.report.push_back(
          std::string(msg::kNotXml) + ": " + parsed.description() + std::string(msg::kFirstAtLine) +
          std::to_string(
              LineOf(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)))));
      return std::move(recording_);
    }
    for (const pugi::xml_node& record : doc.child("JOBFile").child("FieldBook").children()) {
      if (record.type() == pugi::node_element) Take(record);
    }
    for (const auto& [name, at] : known_) recording_.known.push_back({name, at});
    return std::move(recording_);
  }

 private:
  struct Target {
    double prismConstant = 0;
    std::optional<double> height;
  };
  struct Atmosphere {
    double ppm = 0;
    bool applied = false;
  };

  std::size_t LineOf(std::size_t offset) const {
    return static_cast<std::size_t>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) -
                                    newlines_.begin()) +
           1;
  }
  std::size_t LineOf(const pugi::xml_node& node) const {
    return LineOf(static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)));
  }

  void Take(const pugi::xml_node& record) {
    const std::string_view kind = record.name();
    const std::string id = record.attribute("ID").value();
    if (kind == "TargetRecord") {
      targets_[id] = {NumberOf(record, "PrismConstant").value_or(0),
                      NumberOf(record, "TargetHeight")};
    } else if (kind == "AtmosphereRecord") {
      atmospheres_[id] = {NumberOf(record, "PPM").value_or(0),
                          IsTrue(record, "ApplyPPMToRawDistances")};
    } else if (kind == "StationRecord") {
      Station(record, id);
    } else if (kind == "BackBearingRecord") {
      BackBearing(record);
    } else if (kind == "PointRecord") {
      Point(record);
    } else if (!Setting(kind)) {
      recording_.PassOver(std::string(kKind) + std::string(kind), LineOf(record));
    }
  }

  void Station(const pugi::xml_node& record, const std::string& id) {
    SetUp& su = recording_.setUps.emplace_back();
    su.station = BookWord(record.child_value("StationName"));
    su.instrumentHeight = NumberOf(record, "TheodoliteHeight");
    su.line = LineOf(record);
    const std::size_t index = recording_.setUps.size() - 1;
    stations_[id] = index;
    atmosphereOf_[index] = record.child_value("AtmosphereID");
    const std::optional<double> scale = NumberOf(record, "ScaleFactor");
    if (scale && *scale != 1) {
      recording_.report.push_back(std::string(msg::kScaleNotApplied) +
                                  std::string(WithoutBlanks(record.child_value("ScaleFactor"))));
    }
  }

  std::optional<std::size_t> SetUpOf(const pugi::xml_node& record, const char* child) const {
    const auto it = stations_.find(record.child_value(child));
    if (it == stations_.end()) return std::nullopt;
    return it->second;
  }

  void BackBearing(const pugi::xml_node& record) {
    const std::optional<std::size_t> index = SetUpOf(record, "StationRecordID");
    if (!index)
      return recording_.PassOver(std::string(kKind) + "BackBearingRecord", LineOf(record));
    SetUp& su = recording_.setUps[*index];
    su.backsight = BookWord(record.child_value("BackSight"));
    const std::optional<double> one = NumberOf(record, "Face1HorizontalCircle");
    const std::optional<double> two = NumberOf(record, "Face2HorizontalCircle");
    if (one) {
      su.backsightCircle = one;
    } else if (two) {
      su.backsightCircle = FaceOne(*two);
    }
    faceTwoTurn_.erase(*index);
    if (one && two) faceTwoTurn_[*index] = *one - FaceOne(*two);
    const auto azimuth = azimuths_.find(su.backsight);
    if (azimuth != azimuths_.end()) su.backsightAzimuth = azimuth->second;
  }

  void Point(const pugi::xml_node& record) {
    const std::size_t line = LineOf(record);
    const std::string_view method = WithoutBlanks(record.child_value("Method"));
    const std::string_view classification = WithoutBlanks(record.child_value("Classification"));
    const std::string name = BookWord(record.child_value("Name"));
    if (IsTrue(record, "Deleted")) {
      return recording_.PassOver(std::string(kKind) + "PointRecord" + std::string(msg::kDeleted),
                                 line);
    }
    if (method == "MeanTurnedAngle" || classification == "Averaged") {
      return recording_.PassOver(
          std::string(kKind) + std::string(method) + std::string(msg::kCollectorMean), line);
    }
    if (method == "AzimuthOnly") {
      if (const std::optional<double> azimuth = NumberOf(record, "Azimuth")) {
        azimuths_[name] = *azimuth;
        return;
      }
    }
    if (method == "Coordinates") {
      const pugi::xml_node grid = record.child("Grid");
      const std::optional<double> north = NumberOf(grid, "North"), east = NumberOf(grid, "East");
      if (north && east) {
        known_[name] = Coordinates{*north, *east, NumberOf(grid, "Elevation")};
        return;
      }
    }
    const pugi::xml_node circle = record.child("Circle");
    const std::optional<std::size_t> index = SetUpOf(record, "StationID");
    if (!circle || !index) {
      return recording_.PassOver(std::string(kKind) + "PointRecord " + std::string(method), line);
    }
    const std::optional<double> reading = NumberOf(circle, "HorizontalCircle");
    if (!reading) {
      return recording_.PassOver(
          std::string(kKind) + "HorizontalCircle" + std::string(msg::kBadAngle), line);
    }
    SetUp& su = recording_.setUps[*index];
    Sight shot;
    shot.line = line;
    shot.target = name;
    shot.code = BookWord(record.child_value("Code"));
    shot.reading = *reading;
    shot.zenith = NumberOf(circle, "VerticalCircle");
    const std::string_view face = WithoutBlanks(circle.child_value("Face"));
    shot.face = face == "Face1" ? Face::One : face == "Face2" ? Face::Two : Face::Unknown;
    if (const auto turn = faceTwoTurn_.find(*index);
        shot.face == Face::Two && turn != faceTwoTurn_.end()) {
      shot.reading = Wrap360(shot.reading + turn->second);
    }
    shot.backsight = classification == "BackSight";
    if (classification == "Check") shot.checks = name;
    const auto target = targets_.find(record.child_value("TargetID"));
    if (target != targets_.end()) shot.targetHeight = target->second.height;
    if (const std::optional<double> edm = NumberOf(circle, "EDMDistance"); edm && *edm > 0) {
      double slope = *edm;
      const auto atmosphere = atmospheres_.find(atmosphereOf_[*index]);
      if (atmosphere != atmospheres_.end() && atmosphere->second.applied) {
        slope *= 1 + atmosphere->second.ppm * 1e-6;
      }
      if (target != targets_.end()) slope += target->second.prismConstant;
      shot.slope = slope;
    }
    const pugi::xml_node grid = record.child("ComputedGrid");
    const std::optional<double> north = NumberOf(grid, "North"), east = NumberOf(grid, "East");
    if (north && east) {
      shot.instrumentResult = Coordinates{*north, *east, NumberOf(grid, "Elevation")};
    }
    su.shots.push_back(std::move(shot));
  }

  std::string_view content_;
  std::vector<std::size_t> newlines_;
  Recording recording_;
  std::map<std::string, Target> targets_;
  std::map<std::string, Atmosphere> atmospheres_;
  std::map<std::string, std::size_t> stations_;      // StationRecord ID -> set-up
  std::map<std::size_t, std::string> atmosphereOf_;  // set-up -> AtmosphereRecord ID
  std::map<std::size_t, double> faceTwoTurn_;        // set-up -> turn of its face II readings
  std::map<std::string, double> azimuths_;           // keyed azimuths, by the point sighted
  std::map<std::string, Coordinates> known_;
};

}  // namespace

Recording ReadJobXml(std::string_view content) { return Reader(content).Read(); }

Conversion ConvertJobXml(const InstrumentFile& file) {
  const Recording recording = ReadJobXml(file.content);
  Conversion conversion = BookOf(recording);
  return conversion;
}

#else

Recording ReadJobXml(std::string_view) {
  Recording recording;
  recording.report.push_back(std::string(msg::kNoXmlReader) + "Trimble JobXML");
  return recording;
}

Conversion ConvertJobXml(const InstrumentFile&) {
  Conversion conversion;
  conversion.refusal = std::string(msg::kNoXmlReader) + "Trimble JobXML (.jxl)";
  return conversion;
}

#endif

}  // namespace kavu
