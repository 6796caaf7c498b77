#include "core/control_points.h"

#include <filesystem>
#include <system_error>

#include "core/lines.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/tcvn3.h"
#include "core/text.h"

namespace kavu {
namespace {

// One line as both passes read it: surrounding spaces removed, blank lines
// skipped, the rest normalised and split. False for a blank line.
bool ReadRecord(std::string_view raw, std::string& line, std::vector<std::string_view>& fields) {
  line.assign(TrimView(raw));
  if (line.empty()) return false;
  SplitFields(line, fields);
  return true;
}

bool IsControlRecord(const std::vector<std::string_view>& fields) {
  return fields.size() >= 4 && fields[0] == "TR";
}

void AddControlPoint(const std::vector<std::string_view>& fields, bool heights, std::size_t line,
                     Survey& survey, ControlPoints& read) {
  if (fields[1].size() > kNameWidth) survey.ReportPoint(fields[1], msg::kNameTooLong, line);
  const bool withHeight = heights && fields.size() >= 5;
  read.known.push_back({std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                        withHeight ? std::string(fields[4]) : std::string()});
}

}  // namespace

bool WorkingLine(std::string_view raw, std::string& line, std::vector<std::string_view>& fields) {
  return ReadRecord(raw, line, fields) && !IsControlRecord(fields);
}

namespace {

// A record the station loop starts a station at.
bool IsStationRecord(std::string_view line) {
  return line.starts_with("TR") && line.find(' ') != std::string_view::npos;
}

}  // namespace

std::optional<Notice> ReadControlPoints(std::string_view fieldBook,
                                        const std::optional<std::string>& commonFile,
                                        bool heights, Host& host, Survey& survey,
                                        ControlPoints& read) {
  std::string line;
  std::vector<std::string_view> fields;
  read = {};
  if (commonFile) {
    const std::string path = Trim(*commonFile);
    if (path.empty()) return Notice{std::string(msg::kNoControlFile), MsgIcon::None};
    // Only a data file is read: a FIFO would block the run, a device never ends.
    std::error_code ec;
    if (std::filesystem::exists(PathFromUtf8(path), ec) && !IsDataFile(path)) {
      return Notice{std::string(msg::kNotDataFile) + path};
    }
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return Notice{std::string(msg::kCannotOpen) + path};
    host.SetTitle(msg::kReadingControlFile);
    LineReader reader(*bytes);
    for (std::string_view raw; reader.Next(raw);) {
      if (ReadRecord(raw, line, fields) && IsControlRecord(fields)) {
        AddControlPoint(fields, heights, 0, survey, read);
      }
    }
    host.SetTitle(msg::kReadingData);
  }
  host.SetTitle(msg::kFindingControlPoints);
  // First the control points, and whether a station record stands on any line
  // of the working copy but its last: a book without one is not kept.
  bool stationSeen = false;
  bool reachable = false;
  std::size_t working = 0;
  LineReader reader(fieldBook);
  for (std::string_view raw; reader.Next(raw);) {
    const std::size_t number = reader.Number();
    // Only a record that begins with TR can be a control or station record.
    const std::string_view trimmed = TrimView(raw);
    if (!trimmed.empty() && !trimmed.starts_with("TR")) {
      ++working;
      reachable = reachable || stationSeen;
      continue;
    }
    if (!ReadRecord(raw, line, fields)) continue;
    if (IsControlRecord(fields)) {
      // With a common file the field book's own control points are ignored.
      if (!commonFile) AddControlPoint(fields, heights, number, survey, read);
    } else {
      ++working;
      reachable = reachable || stationSeen;
      const bool station = IsStationRecord(line);
      read.stationRecords += station ? 1 : 0;
      stationSeen = stationSeen || station;
    }
  }
  if (reachable) read.workingLines = working;
  return std::nullopt;
}

}  // namespace kavu
