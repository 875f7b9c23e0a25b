// The packet line at the bottom of the screen and the VIEW page's classification box: the
// decoder asks for them in its list of effects, and the receive step draws them.
#include <algorithm>
#include <array>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "maps/map_view.h"
#include "stations/database.h"

namespace decode {

namespace {

// The packet line is not shown while dozing, while a station is hooked, with the map's borders
// on, or on the VIEW page.
bool PacketLineShown(const Env& env) {
  const core::State& st = env.state();
  return !env.display().doze && env.db().hooked_station() < 0 &&
         env.map_view().border_display() == maps::BorderDisplay::kOff &&
         st.display_mode != core::DisplayMode::kView;
}

}  // namespace

void ShowPacketLine(Env& env, int column, std::string_view text) {
  if (!PacketLineShown(env)) return;
  const int row = env.display().text_rows;
  text = core::Left(text, 80 - column);
  if (env.settings().junk_filter) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 32) {
        text = core::Left("Embedded Ctrl-Chars.  Packet not displayed", 80 - column);
        break;
      }
    }
  }
  // A new line (column > 2) replaces the whole bottom line, its box too.
  env.frame().ShowPacketLine(row, column, text);
}

void Decoder::ShowPacketLine(int column, std::string_view text) {
  // Nothing in the line's effects changes what the packet line shows under.
  if (!PacketLineShown(env_)) return;
  Effect& e = AddEffect(EffectKind::kPacketLine);
  e.column = column;
  e.text.assign(text);
}

void Decoder::ViewRectangle(int colour) {
  const core::State& st = env_.state();
  const core::Display& dsp = env_.display();
  if (st.display_mode != core::DisplayMode::kView) return;
  const int rows = dsp.text_rows, h = dsp.char_height;
  AddBox(0, h * (rows - 3), 639, h * (rows - 2), colour);
}

void Decoder::Print(int row, int column, std::string_view text, int colour) {
  Effect& e = AddEffect(EffectKind::kPrint);
  e.row = row;
  e.column = column;
  e.colour = colour;
  e.text.assign(text);
}

void Decoder::AddBox(int x1, int y1, int x2, int y2, int colour) {
  Effect& e = AddEffect(EffectKind::kBox);
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.colour = colour;
}

}  // namespace decode
