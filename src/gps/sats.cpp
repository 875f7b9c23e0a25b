// The satellite page: the GPS's sentences one per text row by their type, its satellites as
// dots on three sky circles (elevations 60, 30 and 0 degrees) and as signal bars. It keeps
// control until a key, as every full page does; a shared port belongs to the GPS meanwhile.
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "gps/commands.h"
#include "gps/nmea.h"
#include "tnc/receiver.h"
#include "tnc/terminal.h"

namespace gps {

namespace {

constexpr int kCentreX = 160, kCentreY = 100;
constexpr float kAspect = 0.729167f;
constexpr float kBarPixelsPerUnit = 3.33f;
constexpr int kBarBaseY = 300;
// Each sentence type has its own row, by its place in this text; GSV takes two in turn.
constexpr std::string_view kRowOrder = "000,GSA,RME,VTG,RMC,GGA,GSV";
constexpr double kKeySlice = 0.1;
// Lines taken per look, so that a chattering receiver cannot keep the key unread.
constexpr int kLinesPerLook = 8;

struct Page {
  bool gsv_second = false;
};

// The page on a cleared screen: circles, titles and scale (what the switch of a shared port
// showed in the status corner stays).
void DrawFrame(Env& env) {
  platform::Screen& screen = env.screen();
  for (int elevation : {60, 30, 0}) {
    const int r = 90 - elevation;
    screen.Circle(kCentreX, kCentreY, r, 7, 0, 0, kAspect);
  }
  screen.PrintAt(2, 15, "AZ-EL DISPLAY", 15);
  screen.PrintAt(2, 60, "SIGNAL", 15);
  for (int level = 10; level <= 60; level += 10) {
    const int y = kBarBaseY - int(float(level) * kBarPixelsPerUnit);
    screen.Line(346, y, 350, y, 7);
  }
  env.frame().Show(core::Region::kBottom, "VEXO is suspended.  Any KEY to exit.", 15);
}

void ShowSentence(Env& env, Page& page, std::string_view sentence) {
  platform::Screen& screen = env.screen();
  const std::string_view type = SentenceType(sentence);
  if (type.size() != 3) return;
  int place = core::Instr(kRowOrder, type);
  int row = place > 0 ? 12 + (place - 1) / 4 : 12;
  if (type == "GSV") {
    row += page.gsv_second ? 1 : 0;
    page.gsv_second = !page.gsv_second;
  }
  // Only printable characters reach the screen.
  char shown[79];
  size_t n = 0;
  for (char c : core::Left(sentence, 78)) {
    const auto u = static_cast<unsigned char>(c);
    shown[n++] = u >= 32 && u < 127 ? c : '.';
  }
  screen.ClearText(row, 2, 78);
  screen.PrintAt(row, 2, std::string_view(shown, n), 10);
  std::array<SatelliteView, 4> sats;
  const int count = ReadGsv(sentence, sats);
  for (int i = 0; i < count; ++i) {
    const SatelliteView& s = sats[size_t(i)];
    const int colour = s.signal > 0 ? 12 : 14;
    if (s.number < 35) {
      const int x = 8 * s.number + 352;
      const int top = kBarBaseY - int(float(std::max(0, s.signal)) * kBarPixelsPerUnit);
      screen.Line(x, kBarBaseY, x, 100, 0);
      if (s.signal > 0) screen.Line(x, kBarBaseY, x, top, colour);
    }
    const double a = double(s.azimuth) * 3.14159265358979 / 180;
    const double d = 90.0 - s.elevation;
    const int x = kCentreX + int(std::lround(d * std::sin(a)));
    const int y = kCentreY - int(std::lround(d * std::cos(a) * kAspect));
    screen.Circle(x, y, 2, colour);
  }
}

}  // namespace

void SatellitePage(Env& env) {
  core::State& st = env.state();
  core::Display& dsp = env.display();
  platform::Platform& machine = env.platform();
  const core::DisplayMode before = st.display_mode;
  st.display_mode = core::DisplayMode::kSats;
  // The GPS is on the second port, unless it shares the TNC's line.
  const bool shared = env.settings().hsp_mode != 0 || env.settings().spm_device;
  const int channel = shared ? 1 : 2;
  env.frame().ClearScreen();
  if (env.settings().hsp_mode != 0) tnc::SwitchSharedPort(env.tnc(), tnc::SharedPortTo::kGps);
  DrawFrame(env);
  Page page;
  tnc::Receiver& rx = env.tnc().receiver();
  for (;;) {
    for (int i = 0; i < kLinesPerLook && rx.HasInput(channel, false); ++i)
      ShowSentence(env, page, rx.ReadLine(channel, false));
    if (!machine.WaitKey(kKeySlice).empty()) break;
  }
  if (env.settings().hsp_mode != 0) tnc::SwitchSharedPort(env.tnc(), tnc::SharedPortTo::kTnc);
  env.frame().ClearScreen();
  st.display_mode = before == core::DisplayMode::kSats ? core::DisplayMode::kOther : before;
  dsp.map_needs_redraw = true;
}

}  // namespace gps
