// What the readers of raw downloads of one record a line share: the lines,
// each record's number asked of the line reader; the recording they fill;
// the units the recording states and its values read in them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/lines.h"
#include "import/observations.h"

namespace kavu {

// What a content test makes of one line of a recording.
enum class LineKind : unsigned char {
  Blank,
  Other,
  Ours,
  Telling
};  // Telling: ours, and one
    // only the format has

// Whether the first 60 lines that are not blank look like the format: at
// least one telling line, and `ratio` lines of the format for each other.
template <typename Classify>
bool LooksLikeRecords(std::string_view content, std::size_t ratio, Classify classify) {
  LineReader lines(content);
  std::size_t ours = 0, others = 0, telling = 0;
  for (std::string_view line; lines.Next(line) && ours + others < 60;) {
    const LineKind kind = classify(line);
    if (kind == LineKind::Blank) continue;
    ++(kind == LineKind::Other ? others : ours);
    if (kind == LineKind::Telling) ++telling;
  }
  return telling > 0 && ours >= others * ratio;
}

class RecordReader {
 public:
  explicit RecordReader(std::string_view content) : lines_(content) {}

  // Every line to Take, then Finish.
  Recording Read() {
    for (std::string_view line; lines_.Next(line);) Take(line);
    Finish();
    return std::move(recording_);
  }

 protected:
  ~RecordReader() = default;
  virtual void Take(std::string_view line) = 0;
  virtual void Finish() {}

  // The number of the line being read, from 1.
  std::size_t LineNumber() const { return lines_.Number(); }

  // A length in the unit in force, in metres; nothing for a text that is no
  // number.
  std::optional<double> Length(std::string_view text) const {
    const std::optional<double> value = NumberIn(text);
    if (!value) return std::nullopt;
    return Metres(*value, length_);
  }
  // An angle in the unit in force, in degrees; nothing for a text that is no
  // number, and for one that is no angle of the unit, which is passed over as
  // `kind` and the field's name.
  std::optional<double> Angle(std::string_view text, std::string_view kind,
                              std::string_view field = {}) {
    if (!NumberIn(text)) return std::nullopt;
    const std::optional<double> degrees = AngleDegrees(text, angle_);
    if (!degrees) recording_.PassOver(std::string(kind).append(field), LineNumber());
    return degrees;
  }

  // The set-up the records belong to: the last one.
  SetUp* Current() { return recording_.setUps.empty() ? nullptr : &recording_.setUps.back(); }

  Recording recording_;
  LengthUnit length_ = LengthUnit::Metre;
  AngleUnit angle_ = AngleUnit::PackedDms;

 private:
  LineReader lines_;
};

}  // namespace kavu
