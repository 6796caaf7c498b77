/*
 * Reads a file whole and splits it into lines, and writes output files so that they appear
 * complete or not at all. LineReader walks a byte text without copying, and SplitLines, ReadLines
 * and ReadFileBytes build on it. TextOut gathers text in a block-sized buffer and writes it to a
 * temporary file beside the target. In commit it flushes that file to the disk and renames it over
 * the target; abandon, a failed commit and the destructor remove the temporary file instead. The
 * calls go open, then Write, Line or Buffer with EndLine, then commit or abandon; FileLock holds
 * an exclusive system lock on a lock file.
 */
#include "core/lines.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>

#include "core/windows_api.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/messages.h"
#include "core/paths.h"

namespace kavu {

bool LineReader::Next(std::string_view& line) {
  // Once next_ reaches the end no line is given, so a text that ends in a line end yields no empty
  // last line.
  if (next_ >= content_.size()) return false;
  ++number_;
  const std::size_t start = next_;
  // The line ends at the first CR or LF: the LF found first, then a CR
  // before it.
  const char* const from = content_.data() + start;
  const std::size_t left = content_.size() - start;
  // Only the text before the first LF is searched for a CR, so the earlier of the two ends the
  // line: in "ab\rcd\n" the LF is at 5 and the CR at 2, so the line is "ab" and the next one
  // starts at 3.
  const void* const lf = std::memchr(from, '\n', left);
  const std::size_t toLf =
      lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
  const void* const cr = std::memchr(from, '\r', toLf);
  const std::size_t end =
      start +
      (cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : toLf);
  // No line end is left, so the rest is the last line, whole.
  if (end == content_.size()) {
    line = content_.substr(start);
    next_ = content_.size();
    return true;
  }
  line = content_.substr(start, end - start);
  next_ = end + 1;
  // A CR directly followed by LF counts as one line end: in "a\r\nb" end is 1, next_ becomes 2 and
  // then 3, so the next line is "b", not an empty one.
  if (content_[end] == '\r' && next_ < content_.size() && content_[next_] == '\n') ++next_;
  return true;
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  LineReader reader(content);
  // Each view is copied into its own string, since the views point into content, which the caller
  // may free.
  for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
  return lines;
}

bool IsDataFile(const std::filesystem::path& path) {
  std::error_code ec;
  // is_regular_file follows a link to its target; the error-code form gives false for a missing or
  // unreachable path instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

bool IsDataFile(const std::string& utf8Path) { return IsDataFile(PathFromUtf8(utf8Path)); }

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  // Checked before opening, so a FIFO or a device is never opened.
  if (!IsDataFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks into a text as large as the file, so that a large field
  // book is held once, not in a copy twice its size.
  std::error_code ec;
  // When the size cannot be read, the text just grows as it is appended; the reading itself does
  // not depend on it.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::string bytes;
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char block[1 << 16];
  // The last read fills the block only partly and fails, but gcount still holds its bytes; the
  // read after it gives 0 and ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  }
  // bad marks a real read error; the fail and eof of the last read are expected at the end.
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& utf8Path) {
  return ReadFileBytes(PathFromUtf8(utf8Path));
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

std::optional<std::vector<std::string>> ReadLines(const std::string& utf8Path) {
  return ReadLines(PathFromUtf8(utf8Path));
}

namespace {

// The path with its folder resolved (./, .., links of folders) and its last
// name kept as written.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(absolute.parent_path(), ec);
  // Only the folder is made canonical, so a last name that is a link is compared as written, not
  // as the file it names; when resolving fails, the absolute path is only normalized as text.
  return ec ? absolute.lexically_normal() : folder / absolute.filename();
}

}  // namespace

bool WouldReplace(const std::filesystem::path& product, const std::filesystem::path& input) {
  // The same path, once ./, .. and linked folders are resolved, is the same file.
  if (Resolved(product) == Resolved(input)) return true;
  std::error_code ec;
  // A product that is a link is itself replaced by the rename in commit, so it never counts,
  // although equivalent would follow it to its target.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(product, ec))) return false;
  // equivalent sets ec when either file does not exist, such as a product not yet written, and
  // that counts as not the same file.
  return std::filesystem::equivalent(product, input, ec) && !ec;
}

bool WouldReplace(const std::string& utf8Product, const std::string& utf8Input) {
  return WouldReplace(PathFromUtf8(utf8Product), PathFromUtf8(utf8Input));
}

std::filesystem::path TempPathOf(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += kTempSuffix;
  return temp;
}

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::string UnwritableEntry(const std::string& path, std::error_code reason) {
  // Compared as portable conditions so the platform's own codes map too: a read-only file system
  // gives kReadOnlyDisk, and any code not named here gives kWriteFailed.
  const std::error_condition condition = reason.default_error_condition();
  std::string_view why = msg::kWriteFailed;
  if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
    why = msg::kNoWritePermission;
  else if (condition == std::errc::read_only_file_system)
    why = msg::kReadOnlyDisk;
  else if (condition == std::errc::no_space_on_device || condition == std::errc::file_too_large)
    why = msg::kDiskFull;
  else if (condition == std::errc::no_such_file_or_directory || condition == std::errc::not_a_directory)
    why = msg::kNoSuchFolder;
  else if (condition == std::errc::is_a_directory)
    why = msg::kIsAFolder;
  return path + " (" + std::string(why) + ")";
}

TextOut::TextOut(const std::filesystem::path& path) { open(path); }

TextOut::TextOut(const std::string& utf8Path) { open(PathFromUtf8(utf8Path)); }

bool TextOut::open(const std::string& utf8Path) { return open(PathFromUtf8(utf8Path)); }

// The moved-from output is left with no file and not finished, so its destructor's abandon returns
// early and leaves in place the temporary file that is now this one's.
TextOut::TextOut(TextOut&& other) noexcept
    : file_(std::move(other.file_)),
      buffer_(std::move(other.buffer_)),
      path_(std::move(other.path_)),
      failed_(other.failed_),
      finished_(std::exchange(other.finished_, false)),
      error_(other.error_) {}

TextOut& TextOut::operator=(TextOut&& other) noexcept {
  if (this != &other) {
    // This output's own temporary file is dropped before it takes over the other's.
    abandon();
    file_ = std::move(other.file_);
    buffer_ = std::move(other.buffer_);
    path_ = std::move(other.path_);
    failed_ = other.failed_;
    finished_ = std::exchange(other.finished_, false);
    error_ = other.error_;
  }
  return *this;
}

TextOut::~TextOut() { abandon(); }

bool TextOut::open(const std::filesystem::path& path) {
  // An output already open here is dropped first and its temporary file removed.
  abandon();
  path_ = path;
  const std::filesystem::path temp = TempPathOf(path);
  // A temporary file left behind (or a link planted in its place) is
  // replaced, never written through.
  std::error_code ec;
  std::filesystem::remove(temp, ec);
#ifdef _WIN32
  file_.reset(_wfopen(temp.c_str(), L"wb"));
#else
  file_.reset(std::fopen(temp.c_str(), "wb"));
#endif
  // The flags are reset, so an output can be opened again after a failure.
  failed_ = false;
  error_.clear();
  if (file_ == nullptr) Fail(LastError());
  // Room for a block and the line that fills it, so that it never grows.
  buffer_.reserve(kBlock + (1 << 16));
  return !failed_;
}

// A default-built output has no file, so it is never ok and Write drops its text.
bool TextOut::ok() const { return file_ != nullptr && !failed_; }

void TextOut::Fail(std::error_code ec) {
  // Only the first failure's code is kept; an empty code, as when errno was 0, is recorded as
  // io_error, so error() names a code after any failure.
  if (!failed_ || !error_) error_ = ec ? ec : std::make_error_code(std::errc::io_error);
  failed_ = true;
}

bool TextOut::Drain() {
  // The buffer is emptied even when nothing could be written, so after a failure it stays bounded
  // while lines keep coming.
  if (!buffer_.empty() && ok() &&
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
    Fail(LastError());
  }
  buffer_.clear();
  return ok();
}

void TextOut::Write(std::string_view text) {
  if (!ok() || text.empty()) return;
  // A text of a block or more skips the buffer and is written after Drain, so the order of the
  // text is kept; a failed Drain leaves it unwritten.
  if (text.size() >= kBlock) {
    // A large text goes straight to the file, after what is waiting.
    if (Drain() && std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) {
      Fail(LastError());
    }
    return;
  }
  buffer_.append(text);
  if (buffer_.size() >= kBlock) Drain();
}

void TextOut::Line(std::string_view text) {
  // Line and EndLine append without checking ok(); the next Drain discards the text of a failed
  // output.
  buffer_.append(text);
  EndLine();
}

void TextOut::EndLine() {
  buffer_.append("\r\n");
  if (buffer_.size() >= kBlock) Drain();
}

namespace {

// Flushes the file's buffers and the system's to the disk.
bool FlushToDisk(std::FILE* file) {
  // fflush hands the C library's buffer to the system, and fsync or _commit then makes the system
  // write it to the disk before the rename in commit puts the file in place.
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

bool TextOut::finish() {
  // With no file, finish has already run or open failed, and the answer is only whether a failure
  // was recorded.
  if (!file_) return !failed_;
  bool written = Drain();
  if (written && !FlushToDisk(file_.get())) {
    Fail(LastError());
    written = false;
  }
  std::string().swap(buffer_);  // the block's memory goes back at once
  // release keeps the unique_ptr from closing the file a second time; the file is closed even
  // after a failed write.
  if (std::fclose(file_.release()) != 0) {
    Fail(LastError());
    written = false;
  }
  // The closed temporary file now waits for commit or abandon, which find it through this flag.
  finished_ = true;
  return written;
}

bool TextOut::commit() {
  // With nothing open and nothing finished, there is no file to put in place.
  if (!file_ && !finished_) return !failed_;
  bool written = finish();
  // Cleared before the rename, so that a later abandon or the destructor finds nothing left to
  // remove.
  finished_ = false;
  const std::filesystem::path temp = TempPathOf(path_);
  std::error_code ec;
  if (written) {
    // Renaming replaces a link of that name itself, not the file it names.
    std::filesystem::rename(temp, path_, ec);
    written = !ec;
    if (ec) Fail(ec);
  }
  // On any failure the temporary file is removed and the target keeps its previous contents;
  // failed_ keeps ok() false.
  if (!written) {
    failed_ = true;
    std::filesystem::remove(temp, ec);
  }
  return written;
}

void TextOut::abandon() {
  // The buffer's memory is returned even when nothing is open.
  std::string().swap(buffer_);
  if (!file_ && !finished_) return;
  finished_ = false;
  if (file_) std::fclose(file_.release());
  std::error_code ec;
  std::filesystem::remove(TempPathOf(path_), ec);
}

#ifdef _WIN32

FileLock::Result FileLock::Acquire(const std::filesystem::path& path) {
  Release();
  // The system deletes the lock file when its last handle closes, also when
  // the process dies.
  HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // The sharing flags let another process open the same lock file, so a lock held elsewhere shows
  // as a lock violation below; a sharing violation here also counts as Busy.
  if (handle == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_SHARING_VIOLATION ? Result::Busy : Result::Unavailable;
  }
  // One byte at offset 0 is locked, which every taker contends on; LOCKFILE_FAIL_IMMEDIATELY makes
  // a held lock answer at once instead of waiting.
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return error == ERROR_LOCK_VIOLATION ? Result::Busy : Result::Unavailable;
  }
  handle_ = handle;
  path_ = path;
  return Result::Taken;
}

void FileLock::Release() {
  if (handle_ == nullptr) return;
  // Closing the handle frees the lock and, through FILE_FLAG_DELETE_ON_CLOSE, deletes the lock
  // file once no handle is left.
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

#else

FileLock::Result FileLock::Acquire(const std::filesystem::path& path) {
  Release();
  // A holder removes the lock file when it ends; a lock taken on a file that
  // was removed meanwhile is taken again on the new one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_NOFOLLOW refuses a link at the lock path, and O_CLOEXEC keeps the descriptor from passing
    // to child processes.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return Result::Unavailable;
    // LOCK_NB answers at once; EWOULDBLOCK means another process holds the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    struct stat held {};
    struct stat named {};
    // A holder that released in the meantime has unlinked the file this descriptor opened, so the
    // lock sits on a file no longer under the name; the lock is kept only when descriptor and name
    // show the same device and inode, and otherwise it is tried again.
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      return Result::Taken;
    }
    ::close(fd);
  }
  // Eight tries that each lost that race are reported as Busy.
  return Result::Busy;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

#endif

}  // namespace kavu
