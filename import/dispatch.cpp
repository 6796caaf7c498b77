#include "import/dispatch.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/paths.h"
#include "core/text.h"
#include "import/converters.h"
#include "import/formats.h"

namespace kavu {
namespace fs = std::filesystem;

namespace {

std::string WithSeparator(const fs::path& folder) {
  std::string text = Utf8FromPath(folder);
  if (text.empty() || text.back() != fs::path::preferred_separator) {
    text += static_cast<char>(fs::path::preferred_separator);
  }
  return text;
}

// The file is refused: the message says why, the file box is emptied.
PreparedBook& RefuseFile(PreparedBook& prepared, std::string message) {
  prepared.notice = Notice{std::move(message)};
  prepared.view.fileBox = "";
  prepared.view.focusFileBox = true;
  return prepared;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string NotFoundMessage(const std::string& path) {
  return std::string(msg::kFileNotFound) + path + "\r" + std::string(msg::kEnterNewFile);
}

// A file to read: it must exist and be a data file (a FIFO would block the
// run, a device never ends). Refused otherwise.
bool ReadableFile(PreparedBook& prepared, const std::string& path) {
  std::error_code ec;
  if (!fs::exists(PathFromUtf8(path), ec)) {
    RefuseFile(prepared, NotFoundMessage(path));
    return false;
  }
  if (!IsDataFile(path)) {
    RefuseFile(prepared, std::string(msg::kNotDataFile) + path);
    return false;
  }
  return true;
}

// The temporary files that a killed run of this job left beside its products.
void RemoveLeftovers(const PreparedBook& prepared) {
  std::vector<std::string> products{prepared.files.regeneratedBook};
  // The products, and the files for other programs the window names after
  // the job (the shapefiles' folder among them).
  for (const char* extension : {".asc", ".err", ".cpv", ".sdo", ".cp", ".kc", ".td1", ".txt",
                                ".dxf", ".bs", ".gpkg", ".kml", ".geojson", ".csv", "-shp"}) {
    products.push_back(prepared.files.stem + extension);
  }
  for (const std::string& product : products) {
    // A GeoPackage cut short also leaves SQLite's journal beside it.
    for (const std::string& temp :
         {product + std::string(kTempSuffix), product + std::string(kTempSuffix) + "-journal"}) {
      bool read = false;
      for (const std::string& input : prepared.inputs) read = read || WouldReplace(temp, input);
      std::error_code ec;
      if (!read) fs::remove_all(PathFromUtf8(temp), ec);
    }
  }
}

}  // namespace

JobFiles DeriveJobFiles(std::string_view path) {
  JobFiles sel;
  sel.chosen = std::string(path);
  const fs::path file = PathFromUtf8(sel.chosen);
  const std::string name = Utf8FromPath(file.filename());
  const std::string folderText = sel.chosen.substr(0, sel.chosen.size() - name.size());
  sel.folder = folderText;
  // Only the dots of the file name count: a dot in a folder name must not
  // rename the products.
  const std::size_t firstDot = name.find('.');
  if (firstDot == std::string::npos) {
    sel.stem = sel.chosen;
    sel.extension.clear();
  } else {
    sel.stem = folderText + name.substr(0, firstDot);
    const std::size_t secondDot = name.find('.', firstDot + 1);
    sel.extension =
        name.substr(firstDot + 1,
                    secondDot == std::string::npos ? std::string::npos : secondDot - firstDot - 1);
  }
  // The regenerated field book goes to TRIDO beside the file's folder.
  std::error_code ec;
#ifdef _WIN32
  // A UNC path (\\server\share\...) is absolute as it stands, but the
  // library knows no server as a root and would put the current drive in
  // front of it; its share is its root, which has no parent.
  const bool unc = sel.chosen.size() > 2 && (sel.chosen[0] == '\\' || sel.chosen[0] == '/') &&
                   (sel.chosen[1] == '\\' || sel.chosen[1] == '/');
#else
  const bool unc = false;
#endif
  fs::path folder = (unc ? fs::path(file) : fs::absolute(file, ec)).make_preferred().parent_path();
  fs::path parent = folder.parent_path();
  const bool shareRoot =
      unc && Utf8FromPath(folder).find('\\', 2) == Utf8FromPath(folder).rfind('\\');
  if (parent.empty() || parent == folder || shareRoot) parent = folder;
  sel.tridoFolder = WithSeparator(parent / "TRIDO");
  sel.regeneratedBook = sel.tridoFolder + name.substr(0, firstDot) + ".asc";
  sel.kind = KindOfExtension(Upper(sel.extension));
  const std::size_t lastDot = name.rfind('.');
  if (sel.kind == kOtherKind && lastDot != std::string::npos && lastDot != firstDot) {
    sel.kind = KindOfExtension(Upper(std::string_view(name).substr(lastDot + 1)));
  }
  return sel;
}

PreparedBook CheckAndConvert(const BookRequest& request, FileLock* jobLock) {
  PreparedBook prepared;
  // The chosen file.
  if (request.file.empty()) return RefuseFile(prepared, std::string(msg::kNoFileChosen));
  if (!ReadableFile(prepared, request.file)) return prepared;
  prepared.files = DeriveJobFiles(request.file);
  const JobFiles& files = prepared.files;
  const int kind = FormatAt(request.kindOverride) != nullptr ? request.kindOverride : files.kind;
  prepared.kind = kind;
  prepared.view.folder = files.folder;
  prepared.view.kind = kind;
  std::error_code ec;
  if (fs::file_size(PathFromUtf8(files.chosen), ec) == 0 && !ec) {
    return RefuseFile(prepared,
                      std::string(msg::kFileSizeZero) + "\r" + std::string(msg::kCheckFileAgain));
  }

  // The field book to compute: the chosen file itself, a converted one, or
  // the one of the same base name for kinds without a converter. A converted
  // one never replaces a file that the run reads.
  const std::string fieldBook = kind == 0 ? files.chosen : files.stem + ".asc";
  const Format& format = *FormatAt(kind);
  prepared.inputs = {files.chosen};
  if (request.controlFile && !Trim(*request.controlFile).empty()) {
    prepared.inputs.push_back(Trim(*request.controlFile));
  }
  if (format.convert) {
    for (const std::string& input : prepared.inputs) {
      if (WouldReplace(fieldBook, input)) {
        prepared.notice = Notice{std::string(msg::kConversionOverInput) + fieldBook};
        return prepared;
      }
    }
  } else if (fieldBook != files.chosen) {
    if (!ReadableFile(prepared, fieldBook)) return prepared;
    prepared.inputs.push_back(fieldBook);
  }

  // An instrument file is read and converted before anything is written: a
  // file whose content is not of its kind, or that holds nothing to
  // compute, is refused with the reason.
  std::optional<Conversion> conversion;
  if (format.convert) {
    const auto raw = ReadFileBytes(files.chosen);
    if (!raw) {
      prepared.notice = Notice{std::string(msg::kCannotOpen) + files.chosen};
      return prepared;
    }
    if (format.recognises != nullptr && !format.recognises(*raw)) {
      return RefuseFile(prepared, std::string(msg::kNotOfItsFormat) + std::string(format.about) +
                                      ": " + files.chosen);
    }
    std::string companion;
    if (!format.companion.empty()) {
      const bool lower = files.extension != Upper(files.extension);
      for (const std::string& extension :
           {lower ? Lower(format.companion) : std::string(format.companion),
            lower ? std::string(format.companion) : Lower(format.companion)}) {
        const std::string beside = files.stem + "." + extension;
        if (!IsDataFile(beside)) continue;
        companion = ReadFileBytes(beside).value_or(std::string());
        prepared.inputs.push_back(beside);
        break;
      }
    }
    conversion = format.convert({*raw, kind, companion});
    if (!conversion->refusal.empty()) {
      return RefuseFile(prepared, std::string(msg::kNothingToCompute) + files.chosen + "\r" +
                                      conversion->refusal);
    }
  }

  // One run of a job at a time; what a killed run left is removed.
  if (jobLock != nullptr) {
    switch (jobLock->Acquire(PathFromUtf8(files.stem + ".lock"))) {
      case FileLock::Result::Busy:
        prepared.notice = Notice{std::string(msg::kBeingComputed) + files.chosen};
        return prepared;
      case FileLock::Result::Taken:
        RemoveLeftovers(prepared);
        break;
      case FileLock::Result::Unavailable:  // a read-only folder: no lock, nothing to remove
        break;
    }
  }

  std::optional<std::string> content;
  if (conversion) {
    content = std::move(conversion->book);
    prepared.conversionReport = std::move(conversion->report);
    TextOut out(fieldBook);
    out.Write(*content);
    if (out.commit()) {
      prepared.written.push_back(fieldBook);
    } else {
      // The run computes the conversion all the same; the window stays on
      // the instrument file, since no field book stands beside it.
      prepared.unwritable.push_back(UnwritableEntry(fieldBook, out.error()));
      prepared.book = std::move(content);
      return prepared;
    }
  } else {
    content = ReadFileBytes(fieldBook);
  }
  if (!content) {
    prepared.notice = Notice{std::string(msg::kCannotOpen) + fieldBook};
    return prepared;
  }

  // The run and the window switch to the field book.
  prepared.book = std::move(content);
  prepared.files.chosen = fieldBook;
  prepared.view.fileBox = fieldBook;
  prepared.view.kind = 0;
  return prepared;
}

}  // namespace kavu
