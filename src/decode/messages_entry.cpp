// Message decoding: who a message is for and what it is. Bulletins and traffic between other
// stations go to their lists; a message to this station is a query, an acknowledgement, a
// rejection or a plain message that is stored and answered. Queries are answered by moving
// the own transmissions forward, or at once for the two that ask for lists.
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/message_fields.h"
#include "decode/needs.h"
#include "maps/map_view.h"
#include "stations/database.h"

namespace decode {
namespace {

namespace pos = stations::position;

// At most this many rows answer one heard query, of each list: a short call prefix must not
// make the station send its whole lists at once.
constexpr int kHeardAnswerRows = 5;
// The text of a list answer stays inside one message text.
constexpr int kAnswerText = 67;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool StartsWithUpper(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (UpperChar(s[i]) != prefix[i]) return false;
  return true;
}

// The heard counts of the last 12 hours, three characters each: the count right-aligned in
// two, or " ." for none, and a blank.
void AppendTwelveHours(const stations::HeardCounts& counts, FixedText<96>& out) {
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

}  // namespace

void Decoder::DecodeMessage() {
  set_packet_tag("Msg:");
  const int c = colon_;
  std::string_view line = line_.view();
  const FixedText<9> addressee = MessageAddressee(line, c);
  Needs& needs = env_.needs();
  if (addressee.view() != core::RTrim(env_.settings().own_call)) {
    if (addressee.view().starts_with("BLN")) {
      needs.StoreBulletin(line, c, source_.view(), addressee.view());
    } else {
      needs.NoteTraffic(line, c, source_.view(), addressee.view());
    }
    ViewRectangle(5);
    return;
  }
  std::string_view text = core::Mid(line, c + 11);
  if (StartsWithUpper(text, "?VE")) {
    QueryAnswer(c, text, 0);
  } else if (StartsWithUpper(text, "ACK")) {
    needs.MatchAck(source_.view(), ReadAckId(text.substr(3)).view());
  } else if (StartsWithUpper(text, "REJ")) {
    env_.frame().Alert(core::AlertKind::kReject);
  } else {
    scratch_.assign(source_.view());
    scratch_.append(core::Mid(line, c + 10, 67));
    std::string_view answer =
        needs.StoreIncoming(line, scratch_.view(), source_.view(), message_layout_);
    // A slave station leaves the answers to its master; an id of ":" is never answered.
    if (env_.settings().master_slave != core::MasterSlave::kSlave && !answer.empty() &&
        answer.back() != ':')
      needs.AnswerMessage(source_.view(), answer, message_layout_);
  }
}

void Decoder::DirectMessage() {
  // A frame addressed to this station directly is stored like a message but not answered, and
  // the acknowledgement queued for a repeated message is not sent either.
  scratch_.assign(source_.view());
  scratch_.append(core::Left(Info(), 67));
  env_.needs().StoreIncoming(line_.view(), scratch_.view(), source_.view(), message_layout_);
  env_.needs().DropPendingAcknowledgement();
}

void Decoder::StartAnswer() {
  answer_.clear();
  if (message_layout_ == core::AirLayout::kToday) answer_.push_back(':');
  answer_.append(source_.view());
}

void Decoder::GeneralQuery() { QueryAnswer(colon_, Info(), 1); }

void Decoder::QueryAnswer(int c, std::string_view text, int spread) {
  core::Settings& s = env_.settings();
  stations::Database& db = env_.db();
  Needs& needs = env_.needs();
  ViewRectangle(4);
  stations::HeardCounts& queries = db.query_counts();
  int code = static_cast<unsigned char>(queries.At(1)) + 1;
  queries.SetAt(1, char(code > 127 ? 127 : code));

  std::string_view line = line_.view();
  char kind = '?';
  if (StartsWithUpper(core::Mid(line, c + 14, 2), "XO")) kind = UpperChar(line_.at(c + 16));
  if (kind == '\0' || core::Instr("PMOSDH", std::string_view(&kind, 1)) == 0) kind = '?';
  if (kind == 'P' || kind == 'M' || kind == 'O' || kind == 'S') spread = 0;

  if (kind == 'D') {
    // The stations heard direct, as one message to the querier.
    StartAnswer();
    answer_.append(":Dir= ");
    for (int r = 1; r <= db.status_count(); ++r) {
      const stations::Line& digi = db.digi_line(r);
      if (digi.At(stations::digi::kDirect.column) != '*') continue;
      std::string_view header = digi.Get(stations::digi::kHeader);
      const int gt = core::Instr(header, ">");
      std::string_view call = core::Left(header, gt >= 3 && gt <= 10 ? gt - 1 : 8);
      const int lead = message_layout_ == core::AirLayout::kToday ? 1 : 0;
      if (answer_.length() - 10 - lead + int(call.size()) + 1 > kAnswerText) break;
      answer_.append(call);
      answer_.push_back(' ');
    }
    answer_.append("{:");
    needs.SendAnswer(3, answer_.view());
    return;
  }
  if (kind == 'H') {
    // Positions and heard counts of the stations whose call begins with the one asked for.
    FixedText<9> asked;
    for (char ch : core::RTrim(core::Mid(text, 8, 9))) asked.push_back(UpperChar(ch));
    if (asked.empty()) return;  // an empty call would match every station
    int sent = 0;
    for (int r = 1; r <= db.station_count() && sent < kHeardAnswerRows; ++r) {
      const stations::Line& row = db.position_line(r);
      if (!row.view().starts_with(asked.view())) continue;
      answer_.assign(row.Get(pos::kCall));
      answer_.push_back('*');
      answer_.append(core::RTrim(row.Get(pos::kLatitude.column, stations::Line::kWidth)));
      needs.SendAnswer(3, answer_.view());
      ++sent;
    }
    sent = 0;
    for (int r = 1; r <= db.status_count() && sent < kHeardAnswerRows; ++r) {
      if (!db.status_line(r).view().starts_with(asked.view())) continue;
      StartAnswer();
      answer_.append(":Hrd ");
      answer_.append(asked.view());
      answer_.push_back(' ');
      AppendTwelveHours(db.heard_counts(r), answer_);
      answer_.append("{:");
      needs.SendAnswer(3, answer_.view());
      ++sent;
    }
    return;
  }

  // Position, messages, objects and status: moved forward with a delay that spreads the
  // answers of many stations over a minute (two on HF), and only from inside the area asked.
  const stations::ParsedPosition own = stations::ParsePositionLine(db.position_line(0));
  QueryArea area = ReadQueryArea(text);
  if (!area.given) {
    area.latitude = own.latitude;
    area.longitude = own.longitude;
  }
  const int b = s.hf_mode ? 2 : 1;
  if (std::pow(8.0f, float(b)) > area.radius_miles) spread = 0;
  float delay = float(5 * b) + std::floor(env_.Rnd() * 60.0f * float(b)) * float(spread);
  const float cos_lat = std::cos(env_.map_view().centre_lat() * float(M_PI) / 180.0f);
  const bool inside =
      std::fabs(own.latitude - area.latitude) < area.radius_miles / 70.0f &&
      std::fabs(own.longitude - area.longitude) < area.radius_miles * cos_lat / 70.0f;
  if (!inside) return;
  const float now = Now();
  const bool all = kind == '?';
  if (all || kind == 'P') needs.SetPositionDue(now + delay);
  if (all || kind == 'S') needs.SetStatusDue(now + delay + 4);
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
  if (all || kind == 'M') needs.BringOutgoingForward(now + delay);
}

}  // namespace decode
