// Queries heard from other stations: the lists asked for (the stations heard direct, and the
// positions and heard counts of a call) go out at once through the outbox; the own position,
// status, objects and messages are moved forward, spread over a minute (two on HF) when many
// stations may answer, and only from inside the area asked.
#include <cmath>

#include "core/basic.h"
#include "decode/message_fields.h"
#include "maps/map_view.h"
#include "messages/commands.h"
#include "messages/lines.h"
#include "messages/store.h"
#include "stations/database.h"

namespace messages {
namespace {

namespace pos = stations::position;

// At most this many rows answer one heard query, of each list: a short call prefix must not
// make the station send its whole lists at once.
constexpr int kHeardAnswerRows = 5;
// The text of a list answer stays inside one message text.
constexpr int kAnswerText = 67;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }


// The heard counts of the last 12 hours, three characters each: the count right-aligned in
// two, or " ." for none, and a blank.
void AppendTwelveHours(const stations::HeardCounts& counts, decode::FixedText<96>& out) {
  for (int h = 1; h <= 12; ++h) {
    const int n = static_cast<unsigned char>(counts.At(h)) - 32;
    if (n > 0) {
      const int last2 = n % 100;
      out.push_back(last2 >= 10 ? char('0' + last2 / 10) : ' ');
      out.push_back(char('0' + last2 % 10));
    } else {
      out.append(" .");
    }
    out.push_back(' ');
  }
}

// The querier's call (9 columns), after a ":" when the query came in today's layout.
void StartAnswer(const decode::QueryRead& q, decode::FixedText<96>& answer) {
  answer.clear();
  if (q.layout == core::AirLayout::kToday) answer.push_back(':');
  answer.append(q.sender);
}

}  // namespace

QueryDue AnswerQuery(Env& env, const decode::QueryRead& q, float now) {
  QueryDue due;
  const int c = q.colon;
  const std::string_view text = q.text;
  int spread = q.spread;
  const core::Settings& s = env.settings();
  stations::Database& db = env.db();
  Outbox& outbox = env.store().outbox();
  decode::FixedText<96> answer;
  stations::HeardCounts& queries = db.query_counts();
  int code = static_cast<unsigned char>(queries.At(1)) + 1;
  queries.SetAt(1, char(code > 127 ? 127 : code));

  std::string_view line = q.packet;
  char kind = '?';
  if (core::StartsWithNoCase(core::Mid(line, c + 14, 2), "XO"))
    kind = UpperChar(c + 16 <= int(line.size()) ? line[size_t(c + 15)] : '\0');
  if (kind == '\0' || core::Instr("PMOSDH", std::string_view(&kind, 1)) == 0) kind = '?';
  if (kind == 'P' || kind == 'M' || kind == 'O' || kind == 'S') spread = 0;

  if (kind == 'D') {
    // The stations heard direct, as one message to the querier.
    StartAnswer(q, answer);
    answer.append(":Dir= ");
    for (int r = 1; r <= db.status_count(); ++r) {
      const stations::Line& digi = db.digi_line(r);
      if (digi.At(stations::digi::kDirect.column) != '*') continue;
      std::string_view header = digi.Get(stations::digi::kHeader);
      const int gt = core::Instr(header, ">");
      std::string_view call = core::Left(header, gt >= 3 && gt <= 10 ? gt - 1 : 8);
      const int lead = q.layout == core::AirLayout::kToday ? 1 : 0;
      if (answer.length() - 10 - lead + int(call.size()) + 1 > kAnswerText) break;
      answer.append(call);
      answer.push_back(' ');
    }
    answer.append("{:");
    outbox.Post(3, answer.view());
    return due;
  }
  if (kind == 'H') {
    // Positions and heard counts of the stations whose call begins with the one asked for.
    decode::FixedText<9> asked;
    for (char ch : core::RTrim(core::Mid(text, 8, 9))) asked.push_back(UpperChar(ch));
    if (asked.empty()) return due;  // an empty call would match every station
    int sent = 0;
    for (int r = 1; r <= db.station_count() && sent < kHeardAnswerRows; ++r) {
      const stations::Line& row = db.position_line(r);
      if (!row.view().starts_with(asked.view())) continue;
      answer.assign(row.Get(pos::kCall));
      answer.push_back('*');
      answer.append(core::RTrim(row.Get(pos::kLatitude.column, stations::Line::kWidth)));
      outbox.Post(3, answer.view());
      ++sent;
    }
    sent = 0;
    for (int r = 1; r <= db.status_count() && sent < kHeardAnswerRows; ++r) {
      if (!db.status_line(r).view().starts_with(asked.view())) continue;
      StartAnswer(q, answer);
      answer.append(":Hrd ");
      answer.append(asked.view());
      answer.push_back(' ');
      AppendTwelveHours(db.heard_counts(r), answer);
      answer.append("{:");
      outbox.Post(3, answer.view());
      ++sent;
    }
    return due;
  }

  // Position, messages, objects and status: moved forward with a delay that spreads the
  // answers of many stations over a minute (two on HF), and only from inside the area asked.
  const stations::RowPlace own = db.place(0);
  decode::QueryArea area = decode::ReadQueryArea(text);
  if (!area.given) {
    area.latitude = own.latitude;
    area.longitude = own.longitude;
  }
  const int b = s.hf_mode ? 2 : 1;
  if (std::pow(8.0f, float(b)) > area.radius_miles) spread = 0;
  float delay = float(5 * b) + std::floor(env.Rnd() * 60.0f * float(b)) * float(spread);
  const float cos_lat = std::cos(env.map_view().centre_lat() * float(M_PI) / 180.0f);
  const bool inside =
      std::fabs(own.latitude - area.latitude) < area.radius_miles / 70.0f &&
      std::fabs(own.longitude - area.longitude) < area.radius_miles * cos_lat / 70.0f;
  if (!inside) return due;
  const bool all = kind == '?';
  if (all || kind == 'P') {
    due.position = true;
    due.position_time = now + delay;
  }
  if (all || kind == 'S') {
    due.status = true;
    due.status_time = now + delay + 4;
  }
  delay += 4;
  if (all || kind == 'O') {
    for (int r = 1; r <= db.station_count() && r < core::kObjectTimerRows; ++r) {
      float& due = db.object_due_time(r);
      if (due > now + delay) {
        due = now + delay;
        delay += 2;
      }
    }
  }
  if (all || kind == 'M') env.store().BringOutgoingForward(now + delay);
  return due;
}

}  // namespace messages
