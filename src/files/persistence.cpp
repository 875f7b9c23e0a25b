/*
 * Copies the command line's choices into the run's state and keeps the damaged-file list, where
 * marking and taking fold a path to one key first, so hsts/a.hst finds the mark left on
 * HSTS\A.HST.
 */
#include "files/persistence.h"

#include <cctype>

namespace files {

void Persistence::TakeCommandLine(const core::Options& options) {
  config_extension = options.config_extension;
  load_backup = options.load_backup;
}

namespace {
// Names compare as the station's files do: without regard to case, either separator.
std::string Key(std::string_view dos_path) {
  std::string k(dos_path);
  for (char& c : k) {
    // std::toupper is undefined for a negative char, hence the cast to unsigned char.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c == '/') c = '\\';
  }
  return k;
}
}  // namespace

void Persistence::MarkDamaged(std::string_view dos_path) {
  std::string k = Key(dos_path);
  for (const std::string& d : damaged_files_)
    if (d == k) return;
  damaged_files_.push_back(std::move(k));
}

bool Persistence::TakeDamagedMark(std::string_view dos_path) {
  std::string k = Key(dos_path);
  for (size_t i = 0; i < damaged_files_.size(); ++i) {
    if (damaged_files_[i] == k) {
      damaged_files_.erase(damaged_files_.begin() + long(i));
      return true;
    }
  }
  return false;
}

}  // namespace files
