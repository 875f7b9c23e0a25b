/*
 * Rewrites a fixed-column line as a monitor line: a header built from columns 9 to 15, then a
 * report. Column 16 decides where a position and a time stamp are sought, and two hemisphere marks
 * decide whether the rest is written as a position or copied as text.
 */
#include "decode/de_line.h"

#include "core/basic.h"

namespace decode {

void ConvertDeLine(std::string_view line, LineText& out) {
  auto at = [&](int pos) {
    return (pos >= 1 && size_t(pos) <= line.size()) ? line[size_t(pos - 1)] : '\0';
  };
  FixedText<48> header;
  header.append(core::RTrim(core::Mid(line, 9, 6)));
  header.push_back('-');
  header.append(core::Mid(line, 15, 1));
  header.append(">VEXO:");

  FixedText<10> stamp;
  int position_start = 0, text_start = 16;
  if (at(16) == '!') {
    position_start = text_start = 17;
  } else if (at(16) == '/') {
    position_start = text_start = 24;
    bool digits = true;
    for (int p = 17; p <= 22; ++p) digits = digits && at(p) >= '0' && at(p) <= '9';
    // A stamp containing a non-digit is left out, and a position after it then starts with '!'.
    if (digits) {
      stamp.push_back('@');
      stamp.append(core::Mid(line, 17, 6));
      stamp.push_back('z');
    }
  }

  out.assign(header);
  char ns = 0, ew = 0;
  if (position_start) {
    int r = position_start;
    ns = at(r + 7) == '\'' ? 'N' : (at(r + 7) == ',' ? 'S' : 0);
    ew = at(r + 16) == ')' ? 'E' : (at(r + 16) == '(' ? 'W' : 0);
  }
  if (ns && ew) {
    int r = position_start;
    if (stamp.empty()) {
      out.push_back('!');
    } else {
      out.append(stamp);
    }
    int report_start = out.length() + 1;
    out.append(core::Mid(line, r, 7));
    out.push_back(ns);
    out.push_back('/');
    out.append(core::Mid(line, r + 8));
    // Latitude, its letter, the '/' and eight longitude characters fill 17 places, so this
    // overwrites the copied mark in the 18th.
    out.set(report_start + 17, ew);
  } else {
    out.append(stamp);
    out.append(core::Mid(line, text_start));
  }
}

}  // namespace decode
