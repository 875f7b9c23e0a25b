// The text pager: help files scroll up through a window of the screen, a page or a line at a
// time, while the bottom line says which keys page on.
#include <algorithm>
#include <deque>

#include "app/help.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "core/frame.h"
#include "lists/commands.h"
#include "maps/commands.h"
#include "messages/commands.h"

namespace app {

namespace {

constexpr int kPageLines = 23;
constexpr double kPagerWaitSeconds = 75;

// A help file line as the screen can show it: tabs to the next multiple of 8, other control
// characters blanked, cut to 80 columns.
std::string Printable(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      do out += ' ';
      while (out.size() % 8 != 0);
    } else if (static_cast<unsigned char>(c) < 32 || c == 127) {
      out += ' ';
    } else {
      out += c;
    }
    if (out.size() >= 80) break;
  }
  return core::Pad(out, 80);
}

// The scrolling window: rows first..last of the text grid.
class Window {
 public:
  Window(Vexo& vexo, int first, int last) : vexo_(vexo), first_(first), last_(last) {}
  void Add(std::string_view line) {
    lines_.push_back(Printable(line));
    if (int(lines_.size()) > last_ - first_ + 1) lines_.pop_front();
    Redraw();
  }

 private:
  void Redraw() {
    int row = first_;
    for (const std::string& l : lines_) vexo_.screen().PrintAt(row++, 1, l, 7);
  }
  Vexo& vexo_;
  int first_, last_;
  std::deque<std::string> lines_;
};

}  // namespace

std::string TextFilePath(std::string_view name, TextSource source) {
  std::string n(core::Trim(name));
  if (core::Instr(std::string(core::Right(n, 4)), ".") == 0) n += ".TXT";
  if (!n.empty() && n[0] == '\\') return n.substr(1);
  return (source == TextSource::kSystem ? "SYSTEM\\" : "README\\") + n;
}

bool ShowTextFiles(Vexo& vexo, const std::vector<std::string>& names, TextSource source,
                   int first_row, AtEnd at_end) {
  core::Display& dsp = vexo.display();
  core::ErrorHandler& errs = vexo.errors();
  core::Frame& frame = vexo.frame();
  Window window(vexo, first_row, dsp.text_rows - 1);

  // Every line of every file, each file announced by its "Loading" line. A file is read only
  // once its "Loading" line is on screen, so that an error the reading reports at the top of
  // the screen is not written over by it.
  std::vector<std::string> lines;
  size_t file = 0;            // the next file to announce
  bool read_pending = false;  // the file announced last is still to be read
  auto have_next = [&](size_t next) {
    while (next >= lines.size()) {
      if (read_pending) {
        read_pending = false;
        if (auto text = vexo.platform().files().ReadLines(errs.current_file_name))
          lines.insert(lines.end(), text->begin(), text->end());
      } else if (file < names.size()) {
        std::string path = TextFilePath(names[file++], source);
        lines.push_back("Loading " + path + "...");
        errs.current_file_name = path;
        read_pending = true;
      } else {
        return false;
      }
    }
    return true;
  };
  frame.Show(core::Region::kBottom,
             " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ", 11);

  size_t next = 0;
  auto print = [&](int count) {
    for (int i = 0; i < count && have_next(next); ++i, ++next) {
      window.Add(lines[next]);
      errs.set_error_state_text("Last line read:" + lines[next]);
    }
  };
  // The first page with its "Loading" line, as much of it as the window holds.
  print(std::min(kPageLines + 1, dsp.text_rows - first_row));
  // The last page stays until Q or Esc (or the wait runs out): paging on past the end does
  // not leave it, so a key meant for the pager never reaches the program behind it.
  for (;;) {
    if (at_end == AtEnd::kLeave && !have_next(next)) break;
    platform::Key k = vexo.platform().WaitKey(kPagerWaitSeconds);
    if (k.empty() || k == "Q" || k == "q" || k == "\x1b") break;
    if (k == "\r" || k == " " || k == platform::Extended(platform::scan::kPgDn)) {
      print(kPageLines);
    } else if (k == platform::Extended(platform::scan::kDown)) {
      print(1);
    }
  }
  frame.ClearBottomLine();
  return !have_next(next);
}

bool ShowTextFile(Vexo& vexo, std::string_view name, TextSource source, AtEnd at_end) {
  vexo.frame().ClearScreen();
  return ShowTextFiles(vexo, {std::string(name)}, source, 1, at_end);
}

void ReturnToDisplay(Vexo& vexo, core::DisplayMode mode) {
  using core::DisplayMode;
  switch (mode) {
    case DisplayMode::kPosits:
      lists::ShowPage(vexo, lists::Page::kPosits);
      break;
    case DisplayMode::kLsl:
      lists::ShowPage(vexo, lists::Page::kLsl);
      break;
    case DisplayMode::kLsh:
      lists::ShowPage(vexo, lists::Page::kLsh);
      break;
    case DisplayMode::kLsd:
      lists::ShowPage(vexo, lists::Page::kLsd);
      break;
    case DisplayMode::kAll:
      lists::ShowPage(vexo, lists::Page::kAll);
      break;
    case DisplayMode::kMsgs:
      messages::ShowMessages(vexo);
      break;
    case DisplayMode::kBltns:
      messages::ShowBulletins(vexo);
      break;
    case DisplayMode::kMail:
      messages::ShowTraffic(vexo);
      break;
    default:
      // The map, and the screens that are not kept (they came from the map).
      maps::DrawMap(vexo);
      break;
  }
}

}  // namespace app
