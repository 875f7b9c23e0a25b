// Typing and erasing the station's own lines, and dropping read incoming ones.
#include "core/basic.h"
#include "core/frame.h"
#include "messages/commands.h"
#include "messages/lines.h"
#include "messages/store.h"
#include "platform/platform.h"
#include "stations/database.h"

namespace messages {
namespace {

// Who asks for an erase: the E key, or an entry that found the table full.
enum class EraseCaller { kKey, kEntryS, kEntryF2 };

// An acknowledged line has no flag of its own: MatchAck writes the mark over characters of the
// line, and it is read back here without regard to case.
bool Acknowledged(const OutgoingLine& line) {
  return core::StartsWithNoCase(core::Mid(line.text.view(), outgoing::kAckMark.column, 6), kAckMark);
}

// The erase itself; true when it removed an acknowledged line.
bool Erase(Env& env, EraseCaller caller) {
  Store& store = env.store();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  // Off the message page a key press only calls ShowMessages, which normally brings that page up,
  // so the next press can erase. The S entry may erase whatever page is showing.
  const bool acts = st.display_mode == core::DisplayMode::kMsgs || caller == EraseCaller::kEntryS ||
                    dsp.screen_mode == platform::ScreenMode::kCga2;
  if (env.settings().lock || !acts) {
    ShowMessages(env);
    return false;
  }
  for (int i = 1; i <= store.outgoing_count(); ++i) {
    if (Acknowledged(store.outgoing(i))) {
      DeleteOutgoing(env, i);
      ShowMessages(env);
      return true;
    }
  }
  if (store.outgoing_count() >= 1 && caller != EraseCaller::kEntryS) {
    std::string answer;
    float value = 0;
    env.frame().Prompt(answer, value, "Enter OUTGOING message line number to erase [1]");
    if (answer.empty()) {
      DeleteOutgoing(env, 1);
      if (store.outgoing_count() >= 1) {
        store.outgoing(1).next_send_time = env.Now() - 1;
        store.outgoing(1).retry_interval_s = 8;
        store.delivery_requested = true;
      }
    } else {
      // Only a whole line number counts: 2.5 gives n = 2, which differs from the value, so nothing
      // is erased.
      const int n = int(value);
      if (n >= 1 && n <= store.outgoing_count() && float(n) == value) DeleteOutgoing(env, n);
    }
  }
  ShowMessages(env);
  return false;
}

// The next bulletin name: BLN1 proposes BLN2, BLNZ wraps to BLN0, and so does BLN9, so that
// a numbered bulletin stays numbered.
void NextBulletinName(decode::FixedText<9>& addressee) {
  if (!addressee.view().starts_with("BLN") || addressee.length() < 4) return;
  char c = char(addressee.at(4) + 1);
  // After '9' comes ':', which sorts below the letters and so needs its own test; the '[' after
  // 'Z' is caught by the comparison. BLNA simply becomes BLNB.
  if (c > 'Z' || c == '9' + 1) c = '0';
  addressee.set(4, c);
}

}  // namespace

void EraseOutgoing(Env& env) { Erase(env, EraseCaller::kKey); }

void DeleteOutgoing(Env& env, int n) {
  Store& store = env.store();
  if (n < 1 || n > store.outgoing_count()) return;
  store.DeleteOutgoing(n);
  // The counts are read after the deletion, so this is the row the smaller area no longer covers.
  // With 25 rows, 3 incoming and 2 outgoing lines the area began at row 19, and now 25 - 2 - 3 - 1
  // = 19. ShowMessages paints only rows in use and would leave the old text there.
  const int row = env.display().text_rows - 2 - store.incoming_count() - store.outgoing_count();
  if (row >= 1) env.screen().ClearText(row, 1, 80);
}

void KillIncoming(Env& env) {
  Store& store = env.store();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  if (env.settings().lock) return;
  if (st.display_mode != core::DisplayMode::kMsgs && dsp.screen_mode != platform::ScreenMode::kCga2)
    return;
  store.KillOldest();
  const int row = dsp.text_rows - 2 - store.incoming_count() - store.outgoing_count();
  if (row >= 1) env.screen().ClearText(row, 1, 80);
}

// The table slot is opened before anything is typed, and n stays its number to the end. A way out
// between that point and the storing of the text must therefore call DropLastOutgoing, or an
// unfinished line would stay in the table.
void EnterMessage(Env& env, EntryKey key) {
  Store& store = env.store();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  core::Settings& settings = env.settings();
  stations::Database& db = env.db();
  if (settings.lock) {
    ShowMessages(env);
    return;
  }
  // 1. Room for one more line.
  bool full = false;
  if (store.outgoing_count() >= kEnteredOutgoing)
    full = !Erase(env, key == EntryKey::kS ? EraseCaller::kEntryS : EraseCaller::kEntryF2);
  // OpenOutgoing stands last because it changes the table: it runs only when the earlier tests
  // have passed. The total may be kMessageAreaLines - 1 at most here, as the new line adds one.
  if (full || store.outgoing_count() + store.incoming_count() > kMessageAreaLines - 1 ||
      !store.OpenOutgoing()) {
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Show(core::Region::kSwitch, " *** Outgoing MSG buffer full!   ", 12);
    return;
  }
  const int n = store.outgoing_count();
  ShowMessages(env);

  // 2. The default addressee and prefix.
  decode::FixedText<9> addressee;
  std::string prefix = "To ";
  // A hooked station comes first and serves for one entry only. Next, for S, comes the addressee
  // of the previous own line together with its three-character prefix, and otherwise the sender of
  // the last incoming line.
  if (db.hooked_station() != -1) {
    addressee.assign(db.position_line(db.hooked_station()).Get(stations::position::kCall));
    db.set_hooked_station(-1);
  } else if (key == EntryKey::kS && n > 1 &&
             !core::RTrim(core::Mid(store.outgoing(n - 1).text.view(), 4, 9)).empty()) {
    std::string_view previous = store.outgoing(n - 1).text.view();
    addressee.assign(core::Mid(previous, outgoing::kAddressee.column, 9));
    prefix = std::string(core::Left(previous, 3));
  } else if (store.incoming_count() > 0) {
    addressee.assign(core::Left(store.incoming(store.incoming_count()), 9));
  }
  // Addressees are blank-padded to nine characters from here on; the columns of the stored line,
  // the comparison with "LOG      " and the match in MatchAck depend on that width.
  addressee.resize(9);
  NextBulletinName(addressee);

  // 3. Who it is for.
  platform::Screen& s = env.screen();
  const int rows = dsp.text_rows, h = dsp.char_height;
  const int row = rows - 2 - store.incoming_count();
  s.PrintAt(row, 1, core::Left("To:" + addressee.str() + std::string(68, ' '), 80), 14);
  s.Box(0, (rows - 2 - store.incoming_count() - n) * h, 639,
        (rows - 2 - store.incoming_count()) * h, 14);
  env.frame().Alert(core::AlertKind::kNotice);
  std::string typed;
  if (key == EntryKey::kS || core::RTrim(addressee.view()).empty()) {
    typed = env.platform().InputLine(row, 4, 14, 40);
    // Esc at the addressee leaves the whole entry, as it does at the text.
    if (env.platform().last_input_escaped()) {
      store.DropLastOutgoing();
      ShowMessages(env);
      return;
    }
  }
  if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
  if (!typed.empty()) {
    const size_t slash = typed.find('/');
    addressee.assign(core::Upper(typed.substr(0, slash)));
    addressee.resize(9);
    // The prefix has to be three characters long, or the addressee would leave its column.
    // "BLN2/wd" has its slash at index 4, so two characters are taken from 1-based position 6,
    // giving "WD "; "BLN2/w" is padded to "W  ".
    prefix = slash == std::string::npos ? "To " : core::Upper(core::Mid(typed, int(slash) + 2, 2));
    if (slash != std::string::npos) {
      prefix.resize(2, ' ');
      prefix += ' ';
    }
  }

  // 4. The text, or a copy of one of the own lines to edit.
  s.PrintAt(row, 1, "Entr MsgText:           ", 14);
  std::string text = env.platform().InputLine(row, 14, 14, kOutgoingText);
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int copy = text[0] - '0';
    if (copy < n && core::Mid(store.outgoing(copy).text.view(), 14, 3) != "ACK") {
      std::string_view v = store.outgoing(copy).text.view();
      // Before the text stand 13 characters (prefix, addressee, colon) and after it two ("{" and
      // the id), hence size - 15. A line of 35 characters yields 20 of text; typing then goes on
      // at column 34, with 47 columns left.
      text = std::string(core::Mid(v, 14, int(v.size()) - 15));
      s.PrintAt(row, 14, text, 14);
      const int column = 14 + int(text.size());
      if (column <= 80) text += env.platform().InputLine(row, column, 14, 81 - column);
    }
  }

  // 5. Log notes are kept, not sent.
  if (addressee.view() == "LOG      ") {
    env.db().AppendAll("LOG NOTE: " + st.local_stamp + ":" + text);
    // The emptied text makes the test below give the slot back, so a note never becomes an
    // outgoing line.
    text.clear();
  }
  // 6. Nothing to send, or a slave station, which keeps only bulletins.
  if (text.empty() || (settings.master_slave == core::MasterSlave::kSlave &&
                       !addressee.view().starts_with("BLN"))) {
    store.DropLastOutgoing();
    ShowMessages(env);
    return;
  }
  if (text.size() < 6) text += "    ";
  MessageText& line = store.outgoing(n).text;
  // MatchAck finds the addressee by its column and the id behind the last "{". The text is cut
  // before both are added, so a long one cannot push the id off the end.
  line.assign(prefix);
  line.append(addressee.view());
  line.push_back(':');
  line.append(core::Left(text, kOutgoingText));
  line.push_back('{');
  line.push_back(store.NextMessageId());
  store.outgoing(n).next_send_time = env.Now() - 1;
  store.outgoing(n).retry_interval_s = 8;
  store.delivery_requested = true;
  env.db().AppendAll(">" + addressee.str() + st.local_stamp +
                     std::string(core::Mid(line.view(), 13)));
  if (st.meteor_scatter && store.outgoing_count() > 1) {
    while (store.outgoing_count() > 1) store.DropLastOutgoing();
  }
  ShowMessages(env);
}

}  // namespace messages
