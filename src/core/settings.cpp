/*
 * Fills the named path slots at construction: 1 to 9 free, 10 to 12 preset.
 */
#include "core/settings.h"

namespace core {

void Settings::SetNamedPaths() {
  for (int i = 1; i <= 9; ++i) named_paths[size_t(i)] = "*";
  named_paths[0] = "";
  named_paths[10] = "NO VIA NONE";
  named_paths[11] = "RW VIA RELAY,WIDE";
  named_paths[12] = "WW VIA WIDE,WIDE";
}

}  // namespace core
