// The station's small file of on-air settings: the layout of own frames and smart beaconing.
// It lives beside the configuration file, whose lines stay as they are.
#include "core/on_air.h"
#include "files/commands.h"
#include "files/env.h"

namespace files {

void LoadOnAirSettings(Env& env) {
  core::OnAirSettings& on_air = env.settings().on_air;
  on_air = core::OnAirSettings();
  auto& files = env.platform().files();
  if (!files.Exists(core::kOnAirFile)) return;
  if (auto lines = files.ReadLines(core::kOnAirFile)) core::ReadOnAirSettings(*lines, on_air);
}

void SaveOnAirSettings(Env& env) {
  env.platform().files().WriteLines(core::kOnAirFile,
                                    core::OnAirSettingsLines(env.settings().on_air));
}

}  // namespace files
