/*
 * Keeps every input kind in one constant table, indexed as the window's kind list, and answers
 * lookups on it by index, short name or extension. Small adapters give each reader the table's
 * common signature, taking from the InstrumentFile only what that reader uses. The GRE row chooses
 * its reader by content, so the file's bytes, not its extension, decide between GSI and SDR.
 * Lookups scan the table in order, so the first matching row wins.
 */
#include "import/formats.h"

#include <array>
#include <charconv>

#include "import/readers.h"

namespace kavu {
namespace {

// These adapters pass on only the content and, for SDR and OBS, the kind; the companion's bytes
// are dropped.
Conversion Sdr(const InstrumentFile& file) { return ConvertSdr(file.content, file.kind); }
Conversion Obs(const InstrumentFile& file) { return ConvertObs(file.content, file.kind); }
Conversion Set(const InstrumentFile& file) { return ConvertSet(file.content); }
Conversion Idx(const InstrumentFile& file) { return ConvertIdx(file.content); }
Conversion Tcm(const InstrumentFile& file) { return ConvertTcm(file.content); }
// The Wild and Leica recorders write GSI words; older .gre files SDR records.
Conversion Gre(const InstrumentFile& file) {
  // Any content that fails the GSI test goes to the SDR reader, even when it is neither.
  return LooksLikeGsi(file.content) ? ConvertGsi(file) : ConvertSdr(file.content, file.kind);
}
bool GsiOrSdr(std::string_view content) { return LooksLikeGsi(content) || LooksLikeSdr(content); }

// The spaces of the list texts line the patterns up in the list's font.
constexpr std::array<Format, 15> kFormats{{
    {"asc", "Số liệu sổ đo                    [*.asc]", "ASC", "*.asc", "field book", nullptr},
    {"sdr", "Số liệu FieldBook SDR     [*.sdr]", "SDR", "*.sdr", "SDR field book", Sdr,
     LooksLikeSdr},
    {"obs", "Số liệu FieldBook Sokki   [*.obs]", "OBS", "*.obs", "Sokkia field book", Obs,
     LooksLikeSdr},
    {"set", "Số liệu máy SET               [*.set]", "SET", "*.set", "SET file", Set,
     LooksLikeSdr},
    {"raw", "Số liệu máy Geodimet      [*.raw]", "RAW", "*.raw", "Geodimeter or Nikon RAW",
     ConvertRaw, LooksLikeRaw, "ARE"},
    {"idx", "Số liệu máy Topcom         [*.idx]", "IDX", "*.idx", "Topcom keyword file", Idx},
    {"tcm", "Số liệu máy Topcom 226  [*.tcm]", "TCM", "*.tcm", "Topcom 226 column file", Tcm},
    {"gre", "Số liệu máy LEICA Wid     [*.gre]", "GRE", "*.gre", "GRE (Leica GSI or SDR)", Gre,
     GsiOrSdr},
    {"dn7", "Số liệu máy NIKON           [*.dn7]", "DN7", "*.dn7", "Nikon RAW", ConvertNikon,
     LooksLikeNikon},
    {"other", "Số liệu khác                      [*.*]", "", "*.*",
     "any other file (NAME.asc must exist)", nullptr},
    {"gsi", "Số liệu máy LEICA GSI     [*.gsi]", "GSI", "*.gsi", "Leica GSI-8/16", ConvertGsi,
     LooksLikeGsi},
    {"gt7", "Số liệu Topcon GTS-7, South [*.gt7 *.gts7 *.700 *.dat]", "GT7 GTS7 700 DAT",
     "*.gt7 *.gts7 *.700 *.dat", "Topcon GTS-7 or South text", ConvertGts7, LooksLikeGts7},
    {"rw5", "Số liệu Carlson RW5        [*.rw5]", "RW5", "*.rw5", "Carlson RW5", ConvertRw5,
     LooksLikeRw5},
    {"job", "Số liệu máy Geodimeter    [*.job]", "JOB", "*.job", "Geodimeter job",
     ConvertGeodimeter, LooksLikeGeodimeter, "ARE"},
    {"jxl", "Số liệu Trimble JobXML    [*.jxl]", "JXL", "*.jxl", "Trimble JobXML", ConvertJobXml,
     LooksLikeJobXml},
}};

// Words are set off by single blanks: for "GT7 GTS7 700 DAT" and "700" the loop compares GT7, then
// GTS7, then 700 and returns true; an empty list never matches.
bool HasExtension(std::string_view extensions, std::string_view wanted) {
  while (!extensions.empty()) {
    const std::size_t blank = extensions.find(' ');
    if (extensions.substr(0, blank) == wanted) return true;
    if (blank == std::string_view::npos) break;
    extensions.remove_prefix(blank + 1);
  }
  return false;
}

}  // namespace

std::span<const Format> Formats() { return kFormats; }

int LastFormatIndex() { return static_cast<int>(kFormats.size()) - 1; }

const Format* FormatAt(int index) {
  if (index < 0 || index > LastFormatIndex()) return nullptr;
  return &kFormats[static_cast<std::size_t>(index)];
}

std::optional<int> FormatIndexOf(std::string_view nameOrIndex) {
  for (std::size_t k = 0; k < kFormats.size(); ++k) {
    if (kFormats[k].name == nameOrIndex) return static_cast<int>(k);
  }
  // A number is accepted only when all of it parses and names a row: "1" gives 1, "1x" stops
  // early, and "15" or "-1" fall outside the table, so each gives none.
  int index = -1;
  const char* end = nameOrIndex.data() + nameOrIndex.size();
  const auto [at, ec] = std::from_chars(nameOrIndex.data(), end, index);
  if (ec != std::errc{} || at != end || nameOrIndex.empty() || FormatAt(index) == nullptr) {
    return std::nullopt;
  }
  return index;
}

int KindOfExtension(std::string_view upperExtension) {
  if (upperExtension.empty()) return kOtherKind;
  // Rows are tried in order and the first match wins; the empty list of any other file never
  // matches, so that kind is reached only through the fallback.
  for (std::size_t k = 0; k < kFormats.size(); ++k) {
    if (HasExtension(kFormats[k].extension, upperExtension)) return static_cast<int>(k);
  }
  return kOtherKind;
}

std::string_view PatternOfKind(int kind) {
  const Format* format = FormatAt(kind);
  return format != nullptr ? format->pattern : "*.*";
}

}  // namespace kavu
