// Station files: the relative DOS paths the program uses ("SYSTEM\CHARS.SYS", "MAPS\" + name,
// "BAKS\*.*"), resolved case-insensitively in the station directory, with the installed data
// directory as a read-only fallback for the delivered files.
//
// Errors go to the error sink with the numbers of errors.h and the operation returns empty or
// false; the caller that must know looks at the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ErrorSink;

class StationFiles {
 public:
  StationFiles(std::string station_dir, std::string data_dir, ErrorSink& errors);

  const std::string& station_dir() const { return station_dir_; }
  const std::string& data_dir() const { return data_dir_; }

  // Host path of an existing file for reading: the station directory first, then the data
  // directory; empty when neither has it. Case-insensitive in every path element.
  std::string FindForRead(std::string_view dos_path) const;
  // Host path for writing in the station directory, reusing an existing entry's spelling and
  // making missing directories (BAKS, LOGS, HSTS, ...). Empty after a bad name.
  std::string PathForWrite(std::string_view dos_path);
  bool Exists(std::string_view dos_path) const { return !FindForRead(dos_path).empty(); }

  // Whole file as lines (without CR/LF). Reports 53 (or 76 when the directory is missing).
  std::optional<std::vector<std::string>> ReadLines(std::string_view dos_path);
  std::optional<std::string> ReadAll(std::string_view dos_path);
  bool WriteLines(std::string_view dos_path, const std::vector<std::string>& lines);
  bool WriteAll(std::string_view dos_path, std::string_view bytes);
  bool AppendLine(std::string_view dos_path, std::string_view line);
  bool Remove(std::string_view dos_path);

  // Names (as stored, without directory) matching a DOS wildcard such as "BAKS\*.*" or
  // "MAPLISTS\MAPLIST.*", from both directories, sorted, without duplicates.
  std::vector<std::string> List(std::string_view dos_pattern) const;

 private:
  std::string Resolve(const std::string& base, std::string_view dos_path) const;

  std::string station_dir_;
  std::string data_dir_;
  ErrorSink& errors_;
};

// True when `name` matches the DOS wildcard `pattern` (* and ?, case-insensitive; "*.*" matches
// everything).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Reads a text by comma-separated input items, as the old INPUT # did: leading blanks are
// skipped; a quoted text runs to the closing quote; an unquoted text runs to the next comma or
// the end of the line; a number ends at a comma, a blank or the end of the line.
class ItemReader {
 public:
  explicit ItemReader(std::vector<std::string> lines);
  bool eof() const;
  // Next item as text (a number item is its text).
  std::string NextText();
  // Next item as a number (number reading rule); 0 when the item holds no number.
  double NextNumber();
  // The rest of the current line, whole (LINE INPUT); moves to the next line.
  std::string NextLine();

 private:
  void SkipToItem();
  std::vector<std::string> lines_;
  size_t line_ = 0, pos_ = 0;
};

}  // namespace platform
