#include "decode/mic_e.h"

namespace decode {
namespace {

constexpr std::string_view kStatusTexts[8] = {"Off duty..", "Enroute...", "In Service",
                                              "Returning.", "Committed.", "Special...",
                                              "PRIORITY..", "EMERGENCY!"};

// Byte at a 1-based position of the information field; a blank when the field is shorter.
int Byte(std::string_view info, int pos) {
  return (pos >= 1 && size_t(pos) <= info.size()) ? static_cast<unsigned char>(info[pos - 1]) : ' ';
}

// The last two digits of a value, with a leading zero.
void TwoDigits(int v, char out[2]) {
  if (v < 0) v = -v;
  out[0] = char('0' + (v / 10) % 10);
  out[1] = char('0' + v % 10);
}

// Value of one upper-case hexadecimal character; anything else counts as 0.
int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

template <size_t N>
void AppendThreeDigits(FixedText<N>& out, int v) {
  char d[3] = {char('0' + (v / 100) % 10), char('0' + (v / 10) % 10), char('0' + v % 10)};
  out.append(std::string_view(d, 3));
}

}  // namespace

std::string_view MicEStatusText(int code) { return kStatusTexts[code & 7]; }

MicEResult MicEConvert(std::string_view dest, std::string_view info, std::string_view tag,
                       std::string_view utc_stamp, LineText& out) {
  MicEResult r;

  // Destination: characters above "9" are lowered by 32 and count as letters.
  char d[6];
  bool letter[6];
  for (int i = 0; i < 6; ++i) {
    int c = i < int(dest.size()) ? static_cast<unsigned char>(dest[size_t(i)]) : ' ';
    letter[i] = c > '9';
    d[i] = char(letter[i] ? c - 32 : c);
  }
  r.message_code = 4 * !letter[0] + 2 * !letter[1] + !letter[2];

  char lat[8] = {d[0], d[1], d[2], d[3], '.', d[4], d[5], letter[3] ? 'N' : 'S'};

  // Longitude: offset digit, degrees, minutes, ".", hundredths, hemisphere.
  char lon[9];
  lon[0] = letter[4] ? '1' : '0';
  TwoDigits(Byte(info, 2) - 28, &lon[1]);
  TwoDigits(Byte(info, 3) - 28, &lon[3]);
  lon[5] = '.';
  TwoDigits(Byte(info, 4) - 28, &lon[6]);
  lon[8] = letter[5] ? 'W' : 'E';
  if (lon[0] == '1' && lon[1] == '8') lon[1] = '0';           // 180-189 stand for 100-109
  if (lon[0] == '1' && lon[1] == '9') lon[0] = lon[1] = '0';  // 190-199 stand for 0-9
  if (lon[3] == '6') lon[3] = '0';                            // minutes 60-69 stand for 0-9

  // Speed and course.
  int speed_code = Byte(info, 5);
  if (speed_code > 107) speed_code -= 80;
  char s[2], u[2], t[2];
  TwoDigits(speed_code - 28, s);
  TwoDigits(Byte(info, 6) - 28, u);
  TwoDigits(Byte(info, 7) - 28, t);
  char cs[7] = {u[1], t[0], t[1], '/', s[0], s[1], u[0]};
  if (cs[0] >= '4') cs[0] = char(cs[0] - 4);  // course 400-799 stands for 0-399

  bool e_variant = info.size() >= 1 && (info[0] == '`' || info[0] == '\'');
  char symbol = char(Byte(info, 8));
  char table = e_variant ? char(Byte(info, 9)) : '/';
  int comment_start = e_variant ? 10 : 9;

  // Telemetry.
  if (Byte(info, 9) == 29) {
    r.telemetry.append("T#MIC");
    for (int i = 0; i < 5; ++i) {
      r.telemetry.push_back(',');
      AppendThreeDigits(r.telemetry, Byte(info, 10 + i));
    }
    comment_start = 15;
  } else if (Byte(info, 10) == '\'' || Byte(info, 10) == '`') {
    int values = Byte(info, 10) == '\'' ? 5 : 2;
    r.telemetry.append("T#MIC");
    for (int i = 0; i < values; ++i) {
      int v = 16 * HexDigit(Byte(info, 11 + 2 * i)) + HexDigit(Byte(info, 12 + 2 * i));
      r.telemetry.push_back(',');
      AppendThreeDigits(r.telemetry, v);
      if (values == 2) r.telemetry.append(i == 0 ? ",---" : ",---,---");
    }
    comment_start = 11 + 2 * values;
  }
  std::string_view comment =
      size_t(comment_start) <= info.size() ? info.substr(size_t(comment_start - 1)) : "";

  out.clear();
  out.push_back('/');
  out.append(utc_stamp);
  out.append(std::string_view(lat, 8));
  out.push_back(table);
  out.append(std::string_view(lon, 9));
  out.push_back(symbol);
  out.append(std::string_view(cs, 7));
  out.push_back('/');
  out.append(tag);
  out.append("/M");
  out.push_back(char('0' + r.message_code));
  out.push_back('/');
  out.append(MicEStatusText(r.message_code));
  // The comment comes last: the position path keeps it with the position, and the message mark
  // stays in the columns where plotting looks for an emergency.
  if (!comment.empty()) {
    out.push_back('/');
    out.append(comment);
  }
  out.append(24, ' ');
  return r;
}

}  // namespace decode
