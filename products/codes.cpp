/*
 * Loads the code table that maps point codes to drawing layers, colours and levels. LoadCodeTable
 * takes the given path, or else the first file FindCodeTable finds. ReadCodeTable splits each line
 * into words and checks them with LayerName and Number. It files each entry under one of four
 * special styles or in the ordered codes list, then requires all four special keys. The result is
 * either the table, or a message naming the file and its first bad line or its missing key.
 * CodeTable::Of and CodeTable::Layers answer the drawing writers' lookups.
 */
#include "products/codes.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "core/lines.h"
#include "core/messages.h"
#include "core/paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kavu {

namespace {

// The four special keys, compared as exact bytes with the first word of a line. Any other first
// word is an ordinary point code.
constexpr std::string_view kControlKey = "*KHONGCHE";
constexpr std::string_view kStationKey = "*TRAM";
constexpr std::string_view kLabelKey = "*NHAN";
constexpr std::string_view kOtherKey = "*KHAC";

// The fields of a line set off by spaces and tabs, up to a "#".
std::vector<std::string_view> Words(std::string_view line) {
  // With no "#", find gives npos and substr keeps the whole line. A "#" inside a word cuts it
  // there, so "K1 KC 1 5 #x" gives the four words K1, KC, 1 and 5.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // A word is pushed only when a non-blank run was found, so leading or trailing blanks never
    // yield empty words.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Succeeds only when from_chars consumes the whole text and the value lies in [low, high]. "12a"
// stops at "a", a leading "+" is not taken, and "256" against 1..255 parses but fails the range.
bool Number(std::string_view text, int low, int high, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

// A layer name a drawing reader takes: no control characters, none of the
// characters a CAD program refuses in a layer's name.
bool LayerName(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass this test, so multi-byte text is allowed in a name.
    if (byte < 0x20 || std::string_view("<>/\\\":;?*|=,`").find(c) != std::string_view::npos) {
      return false;
    }
  }
  // The 31 is counted in bytes, not characters, and an empty name is refused.
  return !name.empty() && name.size() <= 31;
}

// Returns an empty path when no variable gives a folder, and FindCodeTable then skips the user's
// candidate. XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME/.config is used.
std::filesystem::path UserConfigFolder() {
#ifdef _WIN32
  if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData != nullptr && *appData != 0) {
    return std::filesystem::path(appData);
  }
  return {};
#else
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return PathFromUtf8(config);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
    return PathFromUtf8(home) / ".config";
  }
  return {};
#endif
}

}  // namespace

// Searches the codes in table order, so with a code listed twice the first entry wins. The
// reference points into this table.
const CodeStyle& CodeTable::Of(std::string_view code) const {
  for (const auto& [key, style] : codes) {
    if (key == code) return style;
  }
  return other;
}

// Keeps the first style seen for each layer name. If control and station share a layer, only
// control's entry is kept, and its colour and level are the ones the layer table gets.
std::vector<const CodeStyle*> CodeTable::Layers() const {
  std::vector<const CodeStyle*> layers;
  const auto add = [&layers](const CodeStyle& style) {
    for (const CodeStyle* known : layers) {
      if (known->layer == style.layer) return;
    }
    layers.push_back(&style);
  };
  for (const CodeStyle* style : {&control, &station, &label, &other}) add(*style);
  for (const auto& entry : codes) add(entry.second);
  return layers;
}

CodeTableRead ReadCodeTable(std::string_view bytes) {
  CodeTable table;
  bool control = false, station = false, label = false, other = false;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    const std::size_t number = reader.Number();
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    CodeStyle style;
    // An entry has exactly four words. The first failure ends the read with that line's number
    // from the reader.
    if (words.size() != 4 || !LayerName(words[1]) || !Number(words[2], 1, 255, style.colour) ||
        !Number(words[3], 1, 63, style.level)) {
      return {std::nullopt, number, {}};
    }
    style.layer = std::string(words[1]);
    const std::string_view code = words[0];
    // A repeated special key overwrites the earlier one, so the last one stands.
    if (code == kControlKey) {
      table.control = style;
      control = true;
    } else if (code == kStationKey) {
      table.station = style;
      station = true;
    } else if (code == kLabelKey) {
      table.label = style;
      label = true;
    } else if (code == kOtherKey) {
      table.other = style;
      other = true;
    } else {
      table.codes.emplace_back(std::string(code), std::move(style));
    }
  }
  // Checked in the order control, station, label, other, so only the first missing key is
  // reported. A badLine of 0 marks this case.
  for (const auto& [found, key] : {std::pair{control, kControlKey}, std::pair{station, kStationKey},
                                   std::pair{label, kLabelKey}, std::pair{other, kOtherKey}}) {
    if (!found) return {std::nullopt, 0, std::string(key)};
  }
  return {std::move(table), 0, {}};
}

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // When the name fills the buffer the result may be cut short, so the buffer is doubled and the
    // call tried again. Only a size below the buffer's is complete.
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
#else
  std::error_code ec;
  // Reads the executable's link; on failure the folder is empty and the program-relative
  // candidates are skipped.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
#endif
}

// Candidates in order: the user's copy, the program's folder, then ../share/kavu. The first that
// IsDataFile accepts wins.
std::string FindCodeTable() {
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path config = UserConfigFolder(); !config.empty()) {
    candidates.push_back(config / "kavu" / kCodeTableName);
  }
  if (const std::filesystem::path folder = ProgramFolder(); !folder.empty()) {
    candidates.push_back(folder / kCodeTableName);
    candidates.push_back(folder.parent_path() / "share" / "kavu" / kCodeTableName);
  }
  for (const std::filesystem::path& path : candidates) {
    if (IsDataFile(path)) return Utf8FromPath(path);
  }
  return {};
}

CodeTableLoad LoadCodeTable(const std::string& path) {
  // A given path is used as it is, with no search.
  const std::string file = path.empty() ? FindCodeTable() : path;
  const std::optional<std::string> bytes =
      file.empty() ? std::nullopt : ReadFileBytes(PathFromUtf8(file));
  // No file found or unreadable bytes give the bare message, with no file name.
  if (!bytes) return {std::nullopt, std::string(msg::kNoCodeTable)};
  CodeTableRead read = ReadCodeTable(*bytes);
  if (read.table) return {std::move(read.table), {}};
  if (read.badLine != 0) {
    return {std::nullopt,
            file + ": " + std::string(msg::kBadCodeTableLine) + std::to_string(read.badLine)};
  }
  return {std::nullopt, file + ": " + std::string(msg::kCodeTableLacks) + read.missing};
}

}  // namespace kavu
