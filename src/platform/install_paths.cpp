/*
 * Checks, makes and removes directories, reads free memory and locates the data directory, through
 * std::filesystem and Linux calls. Filesystem errors go into an error_code instead of being
 * thrown, so callers see false, an empty string or a fallback path. The functions share no state.
 */
#include "platform/install_paths.h"

#include <stdlib.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#ifndef VEXO_SOURCE_DATA_DIR
#define VEXO_SOURCE_DATA_DIR ""
#endif
#ifndef VEXO_INSTALL_DATA_DIR
#define VEXO_INSTALL_DATA_DIR "/usr/local/share/vexo"
#endif

namespace platform {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by what is there afterwards, since create_directories also returns false for a
  // directory that already existed.
  return IsDirectory(path);
}

std::string MakeStationDirectory(const std::string& path) {
  if (IsDirectory(path)) return "";
  fs::path p(path);
  // "a/b/" has an empty filename; its parent_path is "a/b", so the parent checked below is "a".
  if (!p.has_filename()) p = p.parent_path();  // a trailing slash
  fs::path parent = p.parent_path();
  if (parent.empty()) parent = ".";
  if (!IsDirectory(parent.string()))
    return "no directory " + parent.string() + " to make the station directory " +
           p.filename().string() + " in";
  std::error_code ec;
  fs::create_directory(p, ec);
  if (!IsDirectory(p.string())) return "cannot make the station directory " + path;
  return "";
}

std::string MakeTemporaryDirectory(const std::string& prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data())) return "";
  return pattern;
}

bool RemoveDirectoryTree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

FreeMemory FreeMemoryFigures() {
  FreeMemory m;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return m;
  // Megabytes per unit: 262144 free units of 4096 bytes give 1024.
  const double unit = double(info.mem_unit) / (1024.0 * 1024.0);
  m.free_mb = long(double(info.freeram) * unit);
  m.with_buffers_mb = long(double(info.freeram + info.bufferram) * unit);
  return m;
}

std::string FindDataDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // /usr/local/bin/vexo leads to /usr/local/share/vexo, accepted only if it holds SYSTEM.
    fs::path installed = exe.parent_path().parent_path() / "share" / "vexo";
    if (fs::is_directory(installed / "SYSTEM", ec)) return installed.string();
  }
  if (*VEXO_SOURCE_DATA_DIR && IsDirectory(VEXO_SOURCE_DATA_DIR)) return VEXO_SOURCE_DATA_DIR;
  return VEXO_INSTALL_DATA_DIR;
}

}  // namespace platform
