// Station files on a Linux file system: DOS paths matched without regard to case, the data
// directory as a read-only fallback, whole-file writes that replace the old file in one step,
// and the input-item reader.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

// SplitTextLines cuts a text at the first of these marks wherever it stands, while AppendLine
// looks for one only in the last byte of the file.
constexpr char kEndOfFileMark = '\x1a';
// Longest name of one path element that Linux takes.
constexpr size_t kLongestElement = 255;

// The cast keeps bytes above 127 in the range tolower accepts; a negative char passed directly
// would be undefined behaviour.
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// An empty directory gives the bare name: with a slash put in front, "maps" would become "/maps"
// at the root of the host.
std::string Join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (dir.back() == '/') return dir + std::string(name);
  return dir + "/" + std::string(name);
}

// This follows links, so a link to a directory passes for a directory in IsDir. Code that must see
// the link itself calls lstat instead.
bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool IsDir(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

// The entries of a directory (without "." and ".."); empty when it cannot be read.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    names.emplace_back(n);
  }
  ::closedir(d);
  // readdir gives no fixed order, so the sort makes the choice in FindEntry repeatable. When
  // "LA.map" and "la.MAP" both exist and "La.Map" is asked for, "LA.map" wins because capitals
  // sort first.
  std::sort(names.begin(), names.end());
  return names;
}

// The spelling in `dir` of an entry named `name` without regard to case: the exact name when it
// is there, else the first match in sorted order; empty when none.
std::string FindEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  // lstat also finds a link whose target is missing. A write then reaches WriteWhole with that
  // link's name and goes through the link.
  if (::lstat(Join(dir, name).c_str(), &st) == 0) return name;
  for (const std::string& e : Entries(dir))
    if (SameIgnoringCase(e, name)) return e;
  return "";
}

// ReadAll turns these into error numbers: kCannotOpen into 53, kNotAFile and kTooLarge into 64,
// kFailed into 57.
enum class HostRead { kRead, kCannotOpen, kNotAFile, kTooLarge, kFailed };

// A whole regular file of at most `limit` bytes. Anything else is refused before it is opened:
// a pipe would wait for a writer for ever, a device such as /dev/zero never ends, and opening
// some devices already acts on them.
HostRead ReadHostFile(const std::string& path, size_t limit, std::string& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return HostRead::kCannotOpen;
  if (!S_ISREG(st.st_mode)) return HostRead::kNotAFile;
  if (uintmax_t(st.st_size) > limit) return HostRead::kTooLarge;
  // Non-blocking and no controlling terminal, in case the name changed to something else since.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return HostRead::kCannotOpen;
  // Closes the descriptor on the way out; every refusal after the open must go through here or the
  // descriptor leaks.
  auto refuse = [fd](HostRead why) {
    ::close(fd);
    return why;
  };
  // The first checks were made on the name, these are made on the file actually opened, which may
  // differ if the name was replaced in between.
  if (::fstat(fd, &st) != 0) return refuse(HostRead::kFailed);
  if (!S_ISREG(st.st_mode)) return refuse(HostRead::kNotAFile);
  if (uintmax_t(st.st_size) > limit) return refuse(HostRead::kTooLarge);
  out.clear();
  out.reserve(size_t(st.st_size));
  char chunk[65536];
  // One byte more than the limit is asked for, so that a file that grows while it is read is
  // still refused.
  while (out.size() <= limit) {
    // With a limit of 1048576 and that many bytes already read, this asks for 1 more. End of file
    // then means the file fits exactly; a byte received makes 1048577 and the file is refused
    // below.
    size_t want = std::min(sizeof chunk, limit + 1 - out.size());
    long n = ::read(fd, chunk, want);
    if (n > 0) {
      out.append(chunk, size_t(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      return refuse(HostRead::kFailed);
    }
  }
  if (out.size() > limit) {
    out.clear();
    return refuse(HostRead::kTooLarge);
  }
  ::close(fd);
  return HostRead::kRead;
}

// A write may take only part of the bytes, so the rest is offered again until none is left. After
// a failed write errno still holds the reason, which WriteWhole saves before it closes the file.
bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    long n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// The error for a file that cannot be made or opened for writing: a full or failing disk is a
// device fault, anything else a path that cannot be used.
int OpenForWriteError(int error_number) {
  // EDQUOT, a used-up disk quota, counts as a full disk. A refused permission (EACCES), for
  // example, falls to the second case and gives 76.
  return error_number == ENOSPC || error_number == EIO || error_number == EDQUOT
             ? err::kDeviceFault
             : err::kPathNotFound;
}

// The elements of a DOS path; false for a name that leads out of the station directory or holds
// characters DOS rejects.
bool SplitDosPath(std::string_view dos_path, bool pattern, std::vector<std::string>& elements) {
  // Cuts the path at each backslash or slash and checks every piece before it is kept.
  // "\MAPS\LA.MAP" gives "MAPS" and "LA.MAP": the empty piece before the first backslash is
  // skipped. A refused path leaves the list empty, so a caller cannot use half a path.
  elements.clear();
  auto bad = [&] {
    elements.clear();
    return false;
  };
  // A host path from the root, or a drive, leads out of the station directory.
  if (dos_path.empty() || dos_path.front() == '/') return bad();
  if (dos_path.size() >= 2 && dos_path[1] == ':') return bad();
  size_t start = 0;
  while (start <= dos_path.size()) {
    size_t end = dos_path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = dos_path.size();
    std::string_view e = dos_path.substr(start, end - start);
    start = end + 1;
    if (e.empty()) continue;
    // An element made only of dots is either "." and dropped, so "MAPS\.\LA.MAP" equals
    // "MAPS\LA.MAP", or it refuses the whole path.
    if (e.find_first_not_of('.') == std::string_view::npos) {
      if (e == ".") continue;
      return bad();  // "..", "...": out of the directory
    }
    if (e.size() > kLongestElement) return bad();
    // True only when no separator follows the element. For "BAKS\*.*", 8 characters long, the
    // second element ends at 8 and start becomes 9, so its stars are allowed; in "*.*\" they are
    // refused.
    bool last = start > dos_path.size();
    for (char c : e) {
      unsigned char u = static_cast<unsigned char>(c);
      if (u < 32 || u == 127 || c == '<' || c == '>' || c == '|' || c == '"' || c == ':')
        return bad();
      if ((c == '*' || c == '?') && !(pattern && last)) return bad();
    }
    elements.emplace_back(e);
  }
  // A path such as "\" or "." passes the loop but names nothing. Refusing it here lets callers use
  // elements.back() without a check.
  if (elements.empty()) return bad();
  return true;
}

}  // namespace

// ---- Helpers ----

size_t ReadLimitFor(std::string_view dos_path) {
  std::vector<std::string> elements;
  // The table applies only when a directory comes before the file name: "maps\la.map" may have 4
  // MiB, but a file called "MAPS" at the top of the station has kOtherFileLimit. A bad name gets
  // that limit too.
  if (!SplitDosPath(dos_path, false, elements) || elements.size() < 2) return kOtherFileLimit;
  for (const ReadLimit& kind : kReadLimits)
    if (SameIgnoringCase(elements.front(), kind.directory)) return kind.bytes;
  return kOtherFileLimit;
}

bool IsGoodDosPath(std::string_view dos_path, bool pattern) {
  std::vector<std::string> elements;
  return SplitDosPath(dos_path, pattern, elements);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // "*.*" needs its own case, since the matching below would demand a dot in the name.
  if (pattern == "*.*" || pattern == "*") return true;
  // "NAME.*" also takes "NAME" without an extension, as DOS did.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos &&
      WildcardMatch(pattern.substr(0, pattern.size() - 2), name))
    return true;
  // Iterative glob with one back-tracking point for the last star.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  // On a mismatch the last star swallows one more character and matching resumes after it. For
  // "*B" against "ABCB" the star first takes "A", then B matches too early with "CB" left over, so
  // the star grows to "ABC" and the final B completes the match.
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Only the latest star is remembered. Whatever an earlier star could take in addition, the
      // later one can take as well, so going back further is not needed.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over may stand for nothing, so "LA*" takes "LA". Any other character left in the
  // pattern means that the name ended too soon.
  return p == pattern.size();
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  size_t mark = text.find(kEndOfFileMark);
  if (mark != std::string_view::npos) text = text.substr(0, mark);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is taken as one line end, or each such line would be followed by an empty one. "A", CR
    // LF, LF, "B" gives three lines: "A", an empty one and "B".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// ---- StationFiles ----

StationFiles::StationFiles(std::string station_dir, std::string data_dir, ErrorSink& errors)
    : station_dir_(std::move(station_dir)), data_dir_(std::move(data_dir)), errors_(errors) {
  // The lookups skip a base directory that is empty, which is how a missing data directory is
  // expressed. The station directory must therefore never stay empty.
  if (station_dir_.empty()) station_dir_ = ".";
}

// Operations that report nothing pass false for `report`, so a mere question about a file does not
// reach the error handler.
bool StationFiles::Split(std::string_view dos_path, bool pattern,
                         std::vector<std::string>& elements, bool report) const {
  if (SplitDosPath(dos_path, pattern, elements)) return true;
  if (report) errors_.Raise(err::kBadFileName);
  return false;
}

StationFiles::Found StationFiles::Resolve(const std::string& base,
                                          const std::vector<std::string>& elements,
                                          std::string& path) const {
  path = base;
  for (size_t i = 0; i < elements.size(); ++i) {
    bool last = i + 1 == elements.size();
    std::string entry = FindEntry(path, elements[i]);
    // A file standing where a directory is needed counts as a missing directory. For
    // "MAPS\X\Y.MAP" with only "maps" present, the path becomes base/maps/X/Y.MAP and the result
    // is kMissingDirectory.
    if (entry.empty() || (!last && !IsDir(Join(path, entry)))) {
      for (size_t j = i; j < elements.size(); ++j) path = Join(path, elements[j]);
      return last ? Found::kMissingFile : Found::kMissingDirectory;
    }
    path = Join(path, entry);
  }
  // Everything that is not a directory is kFile here, including pipes, devices and links without a
  // target. Callers that need a regular file check that themselves.
  return IsDir(path) ? Found::kDirectory : Found::kFile;
}

std::string StationFiles::FindForRead(std::string_view dos_path, Copy copy) const {
  std::vector<std::string> elements;
  if (!Split(dos_path, false, elements, false)) return "";
  std::string path;
  for (const std::string* base : {&station_dir_, &data_dir_}) {
    // The base is recognised by its address, not its text, so this also holds when both
    // directories have the same name.
    if (base->empty() || (copy == Copy::kDelivered && base == &station_dir_)) continue;
    if (Resolve(*base, elements, path) == Found::kFile) {
      struct stat st;
      // A link whose target is missing resolves as a file but fails here, and the search goes on
      // to the data directory.
      if (StatPath(path, st)) return path;
    }
  }
  return "";
}

bool StationFiles::DirectoryExists(std::string_view dos_path) const {
  std::vector<std::string> elements;
  if (!Split(dos_path, false, elements, false)) return false;
  std::string path;
  for (const std::string* base : {&station_dir_, &data_dir_})
    if (!base->empty() && Resolve(*base, elements, path) == Found::kDirectory) return true;
  return false;
}

std::string StationFiles::PathForWrite(std::string_view dos_path) {
  std::vector<std::string> elements;
  // Cleared at the start of every write, so that last_write_problem() does not show the reason of
  // an earlier one.
  write_problem_.clear();
  if (!Split(dos_path, false, elements, true)) {
    write_problem_ = "bad file name";
    return "";
  }
  std::string path = station_dir_;
  for (size_t i = 0; i + 1 < elements.size(); ++i) {
    std::string entry = FindEntry(path, elements[i]);
    if (entry.empty()) {
      entry = elements[i];
      // EEXIST is accepted because something else may have made the entry since the lookup; the
      // IsDir check below then decides whether it can serve.
      if (::mkdir(Join(path, entry).c_str(), 0777) != 0 && errno != EEXIST) {
        WriteFailed(OpenForWriteError(errno), errno);
        return "";
      }
    }
    path = Join(path, entry);
    if (!IsDir(path)) {
      WriteFailed(err::kPathNotFound, ENOTDIR);  // a file stands where the directory should be
      return "";
    }
  }
  std::string entry = FindEntry(path, elements.back());
  path = Join(path, entry.empty() ? elements.back() : entry);
  if (IsDir(path)) {
    WriteFailed(err::kPathNotFound, EISDIR);
    return "";
  }
  return path;
}

std::optional<std::string> StationFiles::ReadAll(std::string_view dos_path, Copy copy) {
  std::vector<std::string> elements;
  // The name is checked here with reporting on, because FindForRead would turn a bad name into a
  // silent empty result.
  if (!Split(dos_path, false, elements, true)) return std::nullopt;
  std::string path = FindForRead(dos_path, copy);
  if (path.empty()) {
    // Not found: a missing file, unless no directory on the way exists in either place.
    bool directory_missing = true;
    // Resolve is run again only to choose the number; `where` itself is not used. If MAPS exists
    // in the data directory alone, "MAPS\X.MAP" gives 53, and only when neither place has MAPS
    // does it give 76.
    std::string where;
    for (const std::string* base : {&station_dir_, &data_dir_})
      if (!base->empty() && !(copy == Copy::kDelivered && base == &station_dir_) &&
          Resolve(*base, elements, where) != Found::kMissingDirectory)
        directory_missing = false;
    errors_.Raise(directory_missing ? err::kPathNotFound : err::kFileNotFound);
    return std::nullopt;
  }
  std::string bytes;
  switch (ReadHostFile(path, ReadLimitFor(dos_path), bytes)) {
    case HostRead::kRead:
      return bytes;
    case HostRead::kCannotOpen:
      errors_.Raise(err::kFileNotFound);
      break;
    case HostRead::kNotAFile:
    case HostRead::kTooLarge:
      errors_.Raise(err::kBadFileName);
      break;
    case HostRead::kFailed:
      errors_.Raise(err::kDeviceIo);
      break;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> StationFiles::ReadLines(std::string_view dos_path,
                                                                Copy copy) {
  std::optional<std::string> bytes = ReadAll(dos_path, copy);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

std::optional<ItemReader> StationFiles::ReadItems(std::string_view dos_path) {
  std::optional<std::vector<std::string>> lines = ReadLines(dos_path);
  if (!lines) return std::nullopt;
  // The reader owns its lines but keeps a pointer to the error sink, so the sink must outlive the
  // reader.
  return ItemReader(std::move(*lines), &errors_);
}

bool StationFiles::WriteLines(std::string_view dos_path, const std::vector<std::string>& lines) {
  std::string bytes;
  // Every line gets a line end, the last one too, and an empty list writes an empty file.
  for (const std::string& line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return WriteWhole(dos_path, bytes);
}

bool StationFiles::WriteAll(std::string_view dos_path, std::string_view bytes) {
  return WriteWhole(dos_path, bytes);
}

bool StationFiles::WriteWhole(std::string_view dos_path, std::string_view bytes) {
  std::string path = PathForWrite(dos_path);
  if (path.empty()) return false;
  struct stat old;
  // lstat is needed to notice a link: the rename at the end would otherwise replace the link
  // itself with an ordinary file.
  bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && S_ISLNK(old.st_mode)) {
    // A link the user made is written through, so it stays a link.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      WriteFailed(OpenForWriteError(errno), errno);
      return false;
    }
    bool ok = WriteFully(fd, bytes);
    // Saved before close, which may overwrite errno.
    int e = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      e = errno;
    }
    if (!ok) WriteFailed(err::kDeviceFault, e);
    return ok;
  }
  // The temporary file stands beside its target because rename cannot cross file systems:
  // "./BAKS/T.BK" is written as "./BAKS/.T.BK.vexo-new". RemoveUnfinishedWrites finds leftovers by
  // this same form of name, so the two must change together.
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = dir + "." + name + ".vexo-new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    WriteFailed(OpenForWriteError(errno), errno);
    return false;
  }
  // The temporary file is a new file with default permissions. Without this step a file the user
  // had set to 0600 could become readable by others after the rename. A failure here does not stop
  // the write.
  if (exists) (void)::fchmod(fd, old.st_mode & 07777);
  bool ok = WriteFully(fd, bytes);
  // On the disk before it takes the old file's place, so that a power cut right after the rename
  // leaves the new contents or the old ones, never an empty file.
  ok = ok && ::fsync(fd) == 0;
  int e = errno;
  // close can report a write error that came late, so it counts as a failure; an earlier error
  // keeps its own reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    WriteFailed(err::kDeviceFault, e);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    e = errno;
    ::unlink(temp.c_str());
    WriteFailed(OpenForWriteError(e), e);
    return false;
  }
  return true;
}

void StationFiles::WriteFailed(int number, int error_number) {
  // The reason is stored before the error is raised, so that the handler can already read it
  // through last_write_problem().
  write_problem_ = error_number != 0 ? std::strerror(error_number) : "write failed";
  errors_.Raise(number);
}

bool StationFiles::AppendLine(std::string_view dos_path, std::string_view line) {
  std::string path = PathForWrite(dos_path);
  if (path.empty()) return false;
  // Opened for reading as well, since the last byte must be looked at before anything is added.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    errors_.Raise(OpenForWriteError(errno));
    return false;
  }
  std::string bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    // For a file holding "A" and the mark, size goes from 2 to 1 and the byte before the mark,
    // "A", is read. It is no line end, so CR LF is written before the new line. Had the file ended
    // in CR LF and the mark, only the mark would go.
    off_t size = st.st_size;
    char last = 0;
    if (::pread(fd, &last, 1, size - 1) == 1 && last == kEndOfFileMark &&
        ::ftruncate(fd, size - 1) == 0) {
      --size;
      last = '\n';
      if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
    }
    if (size > 0 && last != '\n' && last != '\r') bytes += kLineEnd;
  }
  bytes += line;
  bytes += kLineEnd;
  // pread does not move the file position, so it is still at 0; without the seek the new line
  // would overwrite the beginning of the file.
  bool ok = ::lseek(fd, 0, SEEK_END) >= 0 && WriteFully(fd, bytes);
  // close stands first in the condition so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok) errors_.Raise(err::kDeviceFault);
  return ok;
}

bool StationFiles::Remove(std::string_view dos_path) {
  std::vector<std::string> elements;
  if (!Split(dos_path, false, elements, true)) return false;
  std::string path;
  Found found = Resolve(station_dir_, elements, path);
  // A directory is not removed; it is reported as a file not found.
  if (found != Found::kFile) {
    errors_.Raise(found == Found::kMissingDirectory ? err::kPathNotFound : err::kFileNotFound);
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    errors_.Raise(errno == ENOENT ? err::kFileNotFound : err::kPathNotFound);
    return false;
  }
  return true;
}

int StationFiles::RemoveFilesBefore(std::string_view dos_dir, int64_t first_kept_day) {
  std::vector<std::string> elements;
  if (!Split(dos_dir, false, elements, false)) return 0;
  std::string dir;
  if (Resolve(station_dir_, elements, dir) != Found::kDirectory) return 0;
  std::vector<std::pair<time_t, std::string>> old;
  for (const std::string& e : Entries(dir)) {
    const std::string path = Join(dir, e);
    struct stat st;
    // lstat leaves links and subdirectories alone, whatever their age.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    struct tm local;
    if (!::localtime_r(&st.st_mtime, &local)) continue;
    // Whole local days are compared, not hours: a file written at 23:59 on the day before goes,
    // one written at 00:01 on the first kept day stays. tm_year counts from 1900 and tm_mon from
    // 0, hence the additions.
    if (DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) < first_kept_day)
      old.emplace_back(st.st_mtime, path);
  }
  std::sort(old.begin(), old.end());
  int removed = 0;
  for (const auto& [when, path] : old)
    if (::unlink(path.c_str()) == 0) ++removed;
  return removed;
}

int StationFiles::RemoveUnfinishedWrites() {
  constexpr std::string_view kSuffix = ".vexo-new";
  int removed = 0;
  auto sweep = [&](const std::string& dir) {
    for (const std::string& e : Entries(dir)) {
      // The suffix has 9 characters, so a name needs at least 11: the leading dot, one character
      // of the real name and the suffix. ".A.vexo-new" qualifies, ".vexo-new" alone does not.
      if (e.size() <= kSuffix.size() + 1 || e[0] != '.' || !e.ends_with(kSuffix)) continue;
      struct stat st;
      const std::string path = Join(dir, e);
      if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
        ++removed;
    }
  };
  sweep(station_dir_);
  // The station's own directories (BAKS, LOGS, HSTS, SYSTEM, ...), one level down, as the
  // station writes them.
  for (const std::string& e : Entries(station_dir_)) {
    if (e == "." || e == ".." || e[0] == '.') continue;
    const std::string dir = Join(station_dir_, e);
    struct stat st;
    // A link to a directory is not followed, so the sweep does not remove files in a place the
    // link points to.
    if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) sweep(dir);
  }
  return removed;
}

bool StationFiles::KeepAside(std::string_view dos_path) {
  std::vector<std::string> elements;
  if (!Split(dos_path, false, elements, false)) return false;
  std::string path;
  // A file that exists only in the data directory gives false without an error, as there is
  // nothing of the station's to move.
  if (Resolve(station_dir_, elements, path) != Found::kFile) return false;
  // The copy keeps the spelling of the file it copies; an older copy gives way to it.
  const std::string copy = path + ".1";
  if (::rename(path.c_str(), copy.c_str()) != 0) {
    WriteFailed(OpenForWriteError(errno), errno);
    return false;
  }
  return true;
}

std::vector<std::string> StationFiles::List(std::string_view dos_pattern) const {
  std::vector<std::string> elements;
  std::vector<std::string> names;
  if (!Split(dos_pattern, true, elements, true)) return names;
  std::string pattern = elements.back();
  elements.pop_back();
  for (const std::string* base : {&station_dir_, &data_dir_}) {
    if (base->empty()) continue;
    std::string dir = *base;
    // With no directory in the pattern, `dir` stays the base itself and its top level is listed.
    if (!elements.empty() && Resolve(*base, elements, dir) != Found::kDirectory) continue;
    for (const std::string& e : Entries(dir)) {
      if (!WildcardMatch(pattern, e) || IsDir(Join(dir, e))) continue;
      // The station directory is read first, so its spelling is already in the list when the data
      // directory offers the same name.
      bool known = std::any_of(names.begin(), names.end(),
                               [&](const std::string& n) { return SameIgnoringCase(n, e); });
      if (!known) names.push_back(e);
    }
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = Upper(a), ub = Upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

// ---- ItemReader ----

ItemReader::ItemReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

ItemReader::ItemReader(std::vector<std::string> lines, ErrorSink* errors)
    : lines_(std::move(lines)), errors_(errors) {}

bool ItemReader::eof() const {
  for (size_t l = line_; l < lines_.size(); ++l) {
    // Only the current line is partly used; later lines are looked at from their beginning.
    // Nothing is moved, so the call can be repeated freely.
    size_t from = l == line_ ? pos_ : 0;
    const std::string& s = lines_[l];
    for (size_t i = from; i < s.size(); ++i)
      if (s[i] != ' ' && s[i] != '\t') return false;
  }
  return true;
}

// After true, line_ and pos_ point at a character that is not blank, which NextText and NextNumber
// rely on when they look at s[pos_]. That character may be a comma, which stands for an empty
// item.
bool ItemReader::SkipToItem() {
  while (line_ < lines_.size()) {
    const std::string& s = lines_[line_];
    while (pos_ < s.size() && (s[pos_] == ' ' || s[pos_] == '\t')) ++pos_;
    if (pos_ < s.size()) return true;
    ++line_;
    pos_ = 0;
  }
  return false;
}

// In "A,,B" the first comma goes with "A", so the next item starts on the second comma and is
// empty. A comma at the very end of a line adds no empty item, because SkipToItem then moves on to
// the next line.
void ItemReader::EndItem() {
  const std::string& s = lines_[line_];
  while (pos_ < s.size() && (s[pos_] == ' ' || s[pos_] == '\t')) ++pos_;
  if (pos_ < s.size() && s[pos_] == ',') {
    ++pos_;
  } else if (pos_ >= s.size()) {
    ++line_;
    pos_ = 0;
  }
}

void ItemReader::PastEnd() {
  // The position stays at the end, so each further read reports the error again; without a sink
  // the reader just returns its empty value.
  if (errors_) errors_->Raise(err::kPastEnd);
}

std::string ItemReader::NextText() {
  if (!SkipToItem()) {
    PastEnd();
    return "";
  }
  const std::string& s = lines_[line_];
  std::string text;
  if (s[pos_] == '"') {
    // Commas inside the quotes belong to the text: from "A,B",C with its quotes, the first item is
    // A,B and the second is C.
    size_t close = s.find('"', pos_ + 1);
    if (close == std::string::npos) {
      text = s.substr(pos_ + 1);
      pos_ = s.size();
    } else {
      text = s.substr(pos_ + 1, close - pos_ - 1);
      size_t comma = s.find(',', close + 1);
      pos_ = comma == std::string::npos ? s.size() : comma;
    }
  } else {
    size_t comma = s.find(',', pos_);
    size_t end = comma == std::string::npos ? s.size() : comma;
    // Blanks before the comma stay in an unquoted text, while leading ones were already skipped:
    // "A ,B" gives "A " with its blank.
    text = s.substr(pos_, end - pos_);
    pos_ = end;
  }
  EndItem();
  return text;
}

double ItemReader::NextNumber() {
  if (!SkipToItem()) {
    PastEnd();
    return 0;
  }
  const std::string& s = lines_[line_];
  std::string item;
  if (s[pos_] == '"') {
    item = NextText();
  } else {
    // A blank ends a number but not a text, so "12 34,5" holds the numbers 12, 34 and 5. EndItem
    // passes the blank and leaves the position on the 3.
    size_t end = s.find_first_of(", \t", pos_);
    if (end == std::string::npos) end = s.size();
    item = s.substr(pos_, end - pos_);
    pos_ = end;
    EndItem();
  }
  size_t used = 0;
  return LeadingNumber(item, used);
}

// Only characters checked here reach strtod, which on its own would also accept hexadecimal
// numbers, "inf" and "nan". The copy also supplies the closing null character that a string_view
// need not have.
double LeadingNumber(std::string_view text, size_t& used) {
  used = 0;
  size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  // A sign or a point without a digit is no number: for "-." the value is 0 and `used` stays 0.
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    // strtod does not know the exponent letter D, so each exponent is rewritten with "e":
    // "1.5D+02" is passed on as "1.5e+02" and gives 150 with `used` 7.
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t first_digit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    // Without digits the letter is not part of the number: "12E" gives 12 and `used` 2.
    if (j > first_digit) {
      number += exponent;
      i = j;
    }
  }
  used = i;
  return std::strtod(number.c_str(), nullptr);
}

std::string ItemReader::NextLine() {
  if (line_ >= lines_.size()) {
    PastEnd();
    return "";
  }
  // After NextText has taken "A" from "A,B C", this returns "B C". If the item was the last on its
  // line, EndItem has already moved on and the whole next line is returned.
  std::string rest = lines_[line_].substr(std::min(pos_, lines_[line_].size()));
  ++line_;
  pos_ = 0;
  return rest;
}

}  // namespace platform
