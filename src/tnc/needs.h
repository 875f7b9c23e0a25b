// What the TNC code needs from the subsystems above it: the scheduler's transmit timer, the
// message store's first line and the backup on quit. The program shell answers each need.
#pragma once

#include <string>
#include <vector>

namespace tnc {

class Needs {
 public:
  virtual ~Needs() = default;

  // Transmit scheduler: the clock time of the last line put on the air, which a path change
  // keeps 5 s away from and which initialisation sets back.
  virtual float LastTransmitTime() = 0;
  virtual void SetLastTransmitTime(float time) = 0;
  // Message store: the first outgoing message line ("" when none is queued).
  virtual std::string FirstOutgoingLine() = 0;
  // Backups: save the whole state to BACKUP.BK as the program ends. One line for each file
  // that could not be written ("Backup NOT saved (No space left on device)"); none when all
  // were.
  virtual std::vector<std::string> SaveBackupOnQuit() = 0;
  // Configuration: offer to save settings changed since the last load or save.
  virtual void OfferSettingsSave() = 0;
};

}  // namespace tnc
