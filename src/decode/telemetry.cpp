/*
 * Turns comma-separated definition texts into names, units, coefficients and bit settings, and
 * lays out the newest telemetry reports as a table scaled and labelled by them. The built-in
 * defaults go through the same parser as later definitions. The only state is the TelemetryDefs
 * held by the caller, which must be filled before a page is built; the page builder just reads it.
 */
#include "decode/telemetry.h"

#include "core/basic.h"

namespace decode {
namespace {

constexpr std::string_view kDefaultParm =
    "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
constexpr std::string_view kDefaultUnit =
    ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
constexpr std::string_view kDefaultEqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
constexpr std::string_view kDefaultBits = "11111111,the VEXO Mic-Encoder";
// One digit per channel. With one blank before each column, the 51 characters and 13 gaps fill
// screen columns 17 to 80 exactly, so widening one channel means narrowing another.
constexpr std::string_view kWidths = "7655454333222";

// Calls `f(index, field)` for each comma-separated field; a field ends before a "{" (the
// message id that closes the value).
template <typename F>
void SplitFields(std::string_view value, F f) {
  int index = 0;
  size_t start = 0;
  // The "<=" lets an empty value, or the end after a trailing comma, still yield an empty field:
  // "a," calls f(0, "a") and f(1, "").
  while (start <= value.size()) {
    size_t comma = value.find(',', start);
    size_t end = comma == std::string_view::npos ? value.size() : comma;
    std::string_view field = value.substr(start, end - start);
    size_t brace = field.find('{');
    if (brace != std::string_view::npos) field = field.substr(0, brace);
    f(index++, field);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

template <size_t N>
void SetNames(std::array<FixedText<N>, kTelemetryChannels>& names, std::string_view value) {
  // Clearing first means a short definition leaves the later names empty instead of mixing in old
  // ones.
  for (auto& n : names) n.clear();
  SplitFields(value, [&](int i, std::string_view field) {
    if (i < kTelemetryChannels) names[size_t(i)].assign(field);
  });
}

}  // namespace

int TelemetryWidth(int channel) { return kWidths[size_t(channel)] - '0'; }

TelemetryDefs DefaultTelemetryDefs() {
  TelemetryDefs d;
  ApplyTelemetryDefinition(d, "PARM", kDefaultParm);
  ApplyTelemetryDefinition(d, "UNIT", kDefaultUnit);
  ApplyTelemetryDefinition(d, "EQNS", kDefaultEqns);
  ApplyTelemetryDefinition(d, "BITS", kDefaultBits);
  return d;
}

bool ApplyTelemetryDefinition(TelemetryDefs& defs, std::string_view keyword,
                              std::string_view value) {
  value = core::RTrim(value);
  if (keyword == "PARM") {
    SetNames(defs.parm, value);
  } else if (keyword == "UNIT") {
    SetNames(defs.unit, value);
  } else if (keyword == "EQNS") {
    // Coefficients that are not sent stay 0, so a channel without any shows 0 whatever its raw
    // value.
    defs.eqns.fill(0);
    SplitFields(value, [&](int i, std::string_view field) {
      if (i < 15) defs.eqns[size_t(i)] = float(core::Val(field));
    });
  } else if (keyword == "BITS") {
    if (value.size() >= 2 && value[value.size() - 2] == '{') value.remove_suffix(2);
    defs.bits.assign(value);
  } else {
    return false;
  }
  return true;
}

void BuildTelemetryPage(const TelemetryDefs& defs, std::span<const std::string_view> all_rows,
                        TelemetryPageRows& rows) {
  for (auto& r : rows) r.Clear();
  FixedText<80> title(" VEXO TELEMETRY FOR ");
  title.append(core::Mid(defs.bits.view(), 10));
  rows[2].Set(3, 78, title);
  rows[4].Set(1, 16, "CALL   SER TIME ");
  rows[6].Set(1, 16, "------ --- ----");
  int column = 17;
  for (int k = 0; k < kTelemetryChannels; ++k) {
    int w = TelemetryWidth(k);
    rows[4].Set(column + 1, w, defs.parm[size_t(k)]);
    rows[5].Set(column + 1, w, defs.unit[size_t(k)]);
    for (int i = 0; i < w; ++i) rows[6].SetAt(column + 1 + i, '-');
    column += w + 1;
  }

  int out_row = 7;
  for (size_t i = all_rows.size(); i-- > 0 && out_row < 7 + 16;) {
    std::string_view row = all_rows[i];
    // IsTelemetryRow only vouches for 19 characters, so the length is tested before row[22], the
    // comma that puts the first value at column 24.
    if (!IsTelemetryRow(row) || row.size() < 23 || row[22] != ',') continue;
    core::Line80& line = rows[size_t(out_row++)];
    line.Set(1, 6, core::Mid(row, 1, 6));
    line.Set(8, 3, core::Mid(row, 20, 3));
    line.Set(12, 4, core::Mid(row, 13, 4));
    column = 17;
    for (int k = 0; k < kTelemetryChannels; ++k) {
      int w = TelemetryWidth(k);
      if (k < 5) {
        // The values start at columns 24, 28, 32, 36 and 40. With a, b, c of 0, 2, 5 a raw 100
        // becomes 205.
        float x = float(core::Val(core::Mid(row, 24 + 4 * k, 3)));
        float v = defs.eqns[size_t(3 * k)] * x * x + defs.eqns[size_t(3 * k + 1)] * x +
                  defs.eqns[size_t(3 * k + 2)];
        std::string text = core::NumTextTrim(v);
        line.Set(column + 1, w, text);
      } else {
        int bit = k - 5;
        // Bit 0 compares digit 1 of BITS with column 44. Equality shows the unit text, so a 0 in
        // BITS labels the off state. The empty test keeps a missing bit from matching a missing
        // digit.
        std::string_view want = core::Mid(defs.bits.view(), bit + 1, 1);
        std::string_view got = core::Mid(row, 44 + bit, 1);
        line.Set(
            column + 1, w,
            (!got.empty() && got == want) ? defs.unit[size_t(k)].view() : std::string_view("..."));
      }
      column += w + 1;
    }
  }
}

}  // namespace decode
