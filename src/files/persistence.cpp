/*
 * Takes over the command line's choice of configuration extension and backup reload.
 */
#include "files/persistence.h"

namespace files {

void Persistence::TakeCommandLine(const core::Options& options) {
  config_extension = options.config_extension;
  load_backup = options.load_backup;
}

}  // namespace files
