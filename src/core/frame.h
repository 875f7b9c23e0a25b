// The fixed frame round the map and the list pages: the message areas, the prompt line, the
// switch line and control panel, the one-key menus, the alerts, the 25/43-row switch and the
// command shell. Prompts and menus keep control until they are answered; meanwhile no packet is
// read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/alerts.h"
#include "core/context.h"
#include "core/display.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace core {

enum class Region { kTop, kStatusCorner, kUpperRight, kPrompt, kSwitch, kBottom };

struct Rect {
  int x1, y1, x2, y2;
};

// Pixel rows of the frame for h pixels per text row and R rows, recomputed whenever the row
// count changes.
struct FramePositions {
  int h = 14, rows = 25;
  int y1 = 0, y2 = 0, y3 = 0, y4 = 0, y5 = 0, y3_plus_4 = 0;  // h .. 5h, 3h + 4
  int r7 = 0, r6 = 0, r4 = 0, r3 = 0, r2 = 0, r1 = 0;         // (R-7)h .. (R-1)h
  int r1_less_1 = 0;                                          // (R-1)h - 1
  int bottom = 0;                                             // Rh - 1
  static FramePositions For(int h, int rows);
};

// Where each region's text goes and the rectangle drawn round it.
struct RegionLayout {
  int row, column, width;
  Rect rect;
};
RegionLayout LayoutOf(Region region, const FramePositions& p);

class Frame {
 public:
  explicit Frame(Context ctx);
  // Held lines are drawn before the frame goes: the screen outlives it.
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  const FramePositions& positions() const { return pos_; }
  // The display geometry the frame lays its regions out in.
  Display& display() { return ctx_.display(); }
  const Display& display() const { return ctx_.display(); }
  // Recompute the pixel rows from the character height and row count of the display.
  void ComputePositions();

  // Text in a region, padded or cut to its width, with its rectangle in the same colour
  // (colour 0 erases). The top area, status corner and switch line stay silent while dozing.
  // The switch line, which every received packet may show again, is drawn when its pixels are
  // next needed (the screen's held drawing): only the last text of a frame is drawn.
  void Show(Region region, std::string_view text, int colour);
  // The packet line on text row `row`: from `column` > 2 the whole row is replaced, its box
  // cleared, the text starting there; at column 1 or 2 the text is printed over what is there.
  // Held like the switch line.
  void ShowPacketLine(int row, int column, std::string_view text);
  // A one-line question on the prompt line in a yellow box. With the answer "X" the text is
  // only shown. Otherwise the typed line becomes the answer, upper-cased; a non-empty answer
  // also sets value to its number value (Enter leaves the answer empty and value as it was).
  void Prompt(std::string& answer, float& value, std::string_view prompt);
  // The same for callers that only want the text.
  std::string Ask(std::string_view prompt);
  // A question shown as it stands (it carries its own "? " and proposal), the answer typed
  // after it, upper-cased.
  std::string AskAsShown(std::string_view question);
  // Whether the last prompt was left with Esc: an entry of several prompts ends there.
  bool cancelled() const { return cancelled_; }
  // A one-key menu on the bottom line ("H" shows "Hit any key to continue..."); the key,
  // upper-cased, or "" after 30 s or Enter. It becomes the last command.
  std::string Menu(std::string_view menu_text);
  // Wait up to 30 s for a key; Enter counts as none. Bytes from a weather station on the
  // second port are dropped meanwhile.
  platform::Key WaitKey();
  // Leave doze, show page 0 and clear the screen.
  void ClearScreen();
  void ClearBottomLine();
  // Alert sounds; silent while dozing, only the short beep when quiet. Queued to the speaker as
  // one sequence; the program goes on at once.
  void Alert(AlertKind kind);

  void DrawSwitchLine();
  void DrawControlPanel();
  // The key summary on the bottom line, shown after a screen is drawn.
  void QuickHelp();
  // Start-up: packet processing stops while a prompt waits.
  void SuspendedNotice();

  // F7: 43 text rows and back, when the display offers them.
  void ToggleRows();
  // F10: blank the display; back through Clear screen or LeaveDoze.
  void EnterDoze();
  void LeaveDoze();

 private:
  void PrintRegion(Region region, std::string_view lead, std::string_view text, int colour);
  // Select the text layout of the display on the screen (after a mode change).
  void ApplyTextRows();

  // The switch line's last text while it is held.
  struct HeldSwitch : platform::Screen::Holder {
    explicit HeldSwitch(Frame& f) : frame(f) {}
    void DrawHeld(platform::Screen& screen) override;
    Frame& frame;
    std::array<char, 80> text{};
    size_t length = 0;
    int colour = 0;
  };
  // The packet line's cells printed since it was last drawn, and whether its box goes first.
  struct HeldPacketLine : platform::Screen::Holder {
    void DrawHeld(platform::Screen& screen) override;
    int row = 0;
    bool box_first = false;
    Rect box{};
    std::array<char, 80> text{};
    std::array<bool, 80> set{};
  };

  Context ctx_;
  FramePositions pos_;
  HeldSwitch held_switch_{*this};
  HeldPacketLine held_packet_line_;
  bool cancelled_ = false;
  // What each region last showed, and the screen's stamp of its pixel rows just after, so that
  // showing the same again while nothing drew there since leaves the screen alone.
  struct Shown {
    bool valid = false;
    int row = 0, column = 0, colour = 0, page = 0;
    bool boxed = true;
    uint64_t stamp = 0;
    std::array<char, 80> text{};
  };
  std::array<Shown, 6> shown_{};
};

}  // namespace core
