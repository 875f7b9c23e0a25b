// libFuzzer target: any bytes as a station's own files, read back as a restart reads them. The
// first byte chooses the file: even, a backup (loaded as FILE-Load does, saved, loaded again:
// the tables after the second load are those after the first); odd, a configuration file (read,
// written, read again: the second reading gives the lines of the first).
#include <cstdint>
#include <string>
#include <vector>

#include "core/frame.h"
#include "decode_driver.h"
#include "files/backup.h"
#include "files/config.h"
#include "fuzz_station.h"
#include "platform/files.h"

namespace {

void Backup(app::Vexo& vexo, std::string_view bytes) {
  decode_fuzz::Start(vexo, 0, 0);
  platform::StationFiles& files = vexo.platform().files();
  if (!files.WriteAll("BAKS\\FUZZ.BK", bytes)) return;
  vexo.state().last_command = "L";
  // A prompt the load may show (the older heard layout) is answered at once.
  vexo.platform().PushKey("\r");
  if (!files::ReadBackup(vexo, "BAKS\\FUZZ.BK", false)) return;
  const std::vector<std::string> first = files::BackupLines(vexo);
  if (!files::WriteBackup(vexo, "BAKS\\FUZZ.BK")) __builtin_trap();
  vexo.state().last_command = "L";
  vexo.platform().PushKey("\r");
  if (!files::ReadBackup(vexo, "BAKS\\FUZZ.BK", false)) __builtin_trap();
  if (files::BackupLines(vexo) != first) __builtin_trap();
}

void Configuration(std::string_view bytes) {
  const std::vector<std::string> lines = platform::SplitTextLines(bytes);
  files::Configuration c;
  if (files::ReadConfigLines(lines, c)) return;  // refused: the file is left as it is
  const std::vector<std::string> written = files::ConfigLines(c);
  files::Configuration again;
  if (files::ReadConfigLines(written, again)) __builtin_trap();
  if (files::ConfigLines(again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    Backup(decode_fuzz::Station(), bytes);
  else
    Configuration(bytes);
  return 0;
}
