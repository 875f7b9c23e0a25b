// Station files: the relative DOS paths the program uses ("SYSTEM\CHARS.SYS", "MAPS\" + name,
// "BAKS\*.*"), resolved case-insensitively in the station directory, with the installed data
// directory as a read-only fallback for the delivered files.
//
// A DOS path is a list of names separated by backslashes (a slash also serves). It is always
// inside the station directory: a leading backslash ("\BACKUP.BK") means its top, and a name
// that would lead out of it (an element "..", a drive "A:", a path beginning with "/"), or that
// holds characters DOS rejects (control characters, < > | " and, outside patterns, * and ?) is
// refused as a bad file name. Names typed at the program's prompts take this road too, so no
// answer can reach a file outside the station.
//
// Each element is matched without regard to case (ASCII letters): an existing "maps/la.map"
// serves "MAPS\LA.MAP", and a write goes to the spelling already there. Reading looks in the
// station directory first and then in the data directory; writing only ever touches the station
// directory and makes the directories it needs (BAKS, LOGS, HSTS, ...) on first use.
//
// Errors go to the error sink with the numbers of errors.h and the operation returns empty or
// false; the caller that must know looks at the result:
//   64  a bad name; also a file to read that is no regular file (a pipe, a device, a link to
//       one) or is larger than the limit of its kind (below): the handler shows the name, where
//       the program would otherwise wait on a pipe for ever or fill the memory
//   53  a file to read that is missing (or cannot be opened), a file to remove that is missing
//   57  a read that fails part way (I/O error)
//   76  a directory on the path that is missing; a directory or file that cannot be made
//       (permissions, a read-only disk, a file in the way)
//   25  a write that fails part way (disk full, I/O error); the old contents stay whole
//   62  an item or line read past the end of a file (ItemReader)
//
// Text files are read with CR LF, LF or a lone CR as the line end, and end at a DOS end-of-file
// mark (1Ah) when there is one. They are written with CR LF, as the station's files always
// were. A whole-file write goes to a temporary file that then replaces the old one, so an
// interrupted write never leaves half a configuration or backup behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ErrorSink;

// The line end the station writes.
inline constexpr std::string_view kLineEnd = "\r\n";

// The most bytes read from one file, by kind. The files the station reads are text of a few
// kilobytes; the limits leave ample room for large home-made maps and long logs, and keep a file
// that is not what its name says (a disk image, a runaway log) from filling the memory.
inline constexpr size_t kMapFileLimit = size_t{4} << 20;       // MAPS\: map files, their notes
inline constexpr size_t kMapListLimit = size_t{1} << 20;       // MAPLISTS\: map lists
inline constexpr size_t kPositionFileLimit = size_t{1} << 20;  // POS\: position files
inline constexpr size_t kBackupLimit = size_t{4} << 20;        // BAKS\: backups of the tables
inline constexpr size_t kLogLimit = size_t{16} << 20;          // LOGS\, HSTS\: logs, histories
inline constexpr size_t kOtherFileLimit = size_t{1} << 20;     // SYSTEM\, README\, the rest

// The limit of each kind by the first directory of its path; a path in no directory of the table
// has kOtherFileLimit.
struct ReadLimit {
  std::string_view directory;
  size_t bytes;
};
inline constexpr ReadLimit kReadLimits[] = {
    {"MAPS", kMapFileLimit}, {"MAPLISTS", kMapListLimit}, {"POS", kPositionFileLimit},
    {"BAKS", kBackupLimit},  {"LOGS", kLogLimit},         {"HSTS", kLogLimit},
};
size_t ReadLimitFor(std::string_view dos_path);

// True when `name` matches the DOS wildcard `pattern` (* and ?, case-insensitive; "*.*" matches
// everything, and "NAME.*" also matches "NAME" without an extension).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// True when a DOS path may be used as a station file name (see above): inside the station
// directory and without characters DOS rejects. `pattern` allows * and ? in the last element.
bool IsGoodDosPath(std::string_view dos_path, bool pattern = false);

// A text split into lines: CR LF, LF and a lone CR end a line, a final line end gives no empty
// line after it, and a DOS end-of-file mark (1Ah) ends the text.
std::vector<std::string> SplitTextLines(std::string_view text);

// The number at the start of `text` as the station's files write numbers: a sign, digits with
// one point, and an exponent (E or D) only when digits follow it. `used` is how many characters
// it took, 0 when the text starts with no number (the value is then 0).
double LeadingNumber(std::string_view text, size_t& used);

// Reads a text by comma-separated input items, as the old INPUT # did: leading blanks and empty
// lines are skipped; a quoted text runs to the closing quote (or the end of its line), and
// whatever follows it up to the next comma is passed over; an unquoted text runs to the next
// comma or the end of the line; a number ends at a comma, a blank or the end of the line. A
// comma after an item (blanks before it allowed) is taken with it, so "A,,B" holds an empty
// item between A and B.
class ItemReader {
 public:
  explicit ItemReader(std::vector<std::string> lines);
  // Past the end, NextText, NextNumber and NextLine report 62 to `errors` when one is given.
  ItemReader(std::vector<std::string> lines, ErrorSink* errors);
  // True when no item is left: only blanks and empty lines remain, so a file with a trailing
  // empty line does not read past its end.
  bool eof() const;
  // Next item as text (a number item is its text). Empty past the end.
  std::string NextText();
  // Next item as a number: an optional sign, digits with one decimal point and an optional
  // exponent (1E+07, as numbers are written); 0 when the item holds no number or past the end.
  double NextNumber();
  // The rest of the current line, whole (LINE INPUT); moves to the next line.
  std::string NextLine();

 private:
  // Move to the start of the next item: past blanks and empty lines. False at the end.
  bool SkipToItem();
  // After an item: take a following comma, or move to the next line at the line's end.
  void EndItem();
  void PastEnd();
  std::vector<std::string> lines_;
  size_t line_ = 0, pos_ = 0;
  ErrorSink* errors_ = nullptr;
};

class StationFiles {
 public:
  // Which copy of a file is read: the station's own before the delivered one, or only the one
  // delivered with the program (to fall back to when the station's own copy is unusable).
  enum class Copy { kStationFirst, kDelivered };

  StationFiles(std::string station_dir, std::string data_dir, ErrorSink& errors);

  const std::string& station_dir() const { return station_dir_; }
  const std::string& data_dir() const { return data_dir_; }

  // Host path of an existing file for reading: the station directory first, then the data
  // directory (or the data directory only); empty when neither has it (or the name is bad).
  // Case-insensitive in every path element. Reports nothing.
  std::string FindForRead(std::string_view dos_path, Copy copy = Copy::kStationFirst) const;
  // Host path for writing in the station directory, reusing an existing entry's spelling and
  // making missing directories (BAKS, LOGS, HSTS, ...). Empty after a bad name (64) or a
  // directory that cannot be made (76).
  std::string PathForWrite(std::string_view dos_path);
  bool Exists(std::string_view dos_path, Copy copy = Copy::kStationFirst) const {
    return !FindForRead(dos_path, copy).empty();
  }
  // True when the directory exists in the station directory or the data directory.
  bool DirectoryExists(std::string_view dos_path) const;

  // Whole file as lines (without CR/LF). Reports 53 (or 76 when the directory is missing), 64
  // for a file that is no regular file or is over the limit of its kind.
  std::optional<std::vector<std::string>> ReadLines(std::string_view dos_path,
                                                    Copy copy = Copy::kStationFirst);
  std::optional<std::string> ReadAll(std::string_view dos_path, Copy copy = Copy::kStationFirst);
  // The file by input items and lines; past its end the reader reports 62 to this sink.
  std::optional<ItemReader> ReadItems(std::string_view dos_path);
  bool WriteLines(std::string_view dos_path, const std::vector<std::string>& lines);
  // Why the last whole-file write failed, in the system's words ("No space left on device");
  // empty after one that worked.
  const std::string& last_write_problem() const { return write_problem_; }
  bool WriteAll(std::string_view dos_path, std::string_view bytes);
  // One line and its line end at the end of the file (made when missing). A file whose last
  // line lacks its end gets one first, and a DOS end-of-file mark at the end is taken off, so the
  // new line is not lost to a reader.
  bool AppendLine(std::string_view dos_path, std::string_view line);
  // Remove the regular files of a directory of the station (such as "LOGS") last written before
  // the local day `first_kept_day` (days as DaysFromCivil counts them), oldest first. The number
  // removed; a missing directory has none.
  int RemoveFilesBefore(std::string_view dos_dir, int64_t first_kept_day);
  // Remove what writes cut short by a crash or kill -9 left: the temporary ".NAME.vexo-new" files
  // in the station directory and its directories. The files they were to replace are whole.
  // The number removed.
  int RemoveUnfinishedWrites();
  // Move a file of the station directory aside as NAME.1 (an older NAME.1 gives way), so that
  // the next write of NAME does not take its place. False when there is no such file or it
  // cannot be moved (then the error is raised).
  bool KeepAside(std::string_view dos_path);
  // Remove a file of the station directory (the data directory is never changed).
  bool Remove(std::string_view dos_path);

  // Names (as stored, without directory) matching a DOS wildcard such as "BAKS\*.*" or
  // "MAPLISTS\MAPLIST.*", from both directories, sorted without regard to case, without
  // duplicates (the station directory's spelling wins). Only files are listed. A directory
  // missing in both gives an empty list and no error; a bad name reports 64.
  std::vector<std::string> List(std::string_view dos_pattern) const;

 private:
  enum class Found { kFile, kDirectory, kMissingFile, kMissingDirectory };
  // The host path of `elements` under `base`, each element matched without regard to case.
  // Says what the last element is, or which part is missing; `path` is then the nearest
  // existing directory followed by the remaining elements as given.
  Found Resolve(const std::string& base, const std::vector<std::string>& elements,
                std::string& path) const;
  // The elements of a DOS path; false (and 64 when `report`) for a bad name.
  bool Split(std::string_view dos_path, bool pattern, std::vector<std::string>& elements,
             bool report) const;
  bool WriteWhole(std::string_view dos_path, std::string_view bytes);
  // A write that failed: the reason kept for last_write_problem(), the error number raised.
  void WriteFailed(int number, int error_number);

  std::string station_dir_;
  std::string data_dir_;
  ErrorSink& errors_;
  std::string write_problem_;
};

}  // namespace platform
