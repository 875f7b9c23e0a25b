// The line's preparation, the header's verdicts and the receive filters, from tables of lines,
// and the SSID symbol table a line may bring: the decoder alone.
#include <string>

#include "decode/room/decoder_room.h"

namespace {

using decode_room::DecoderRoom;

constexpr const char* kPos = "!4903.50N/07201.75W-Test";

TEST_F(DecoderRoom, LinePreparation) {
  struct Case {
    std::string line;
    const char* source;
  } cases[] = {
      {std::string("p1 NOCALL>VEXO:") + kPos, "NOCALL   "},
      {std::string("p2 NOCALL>VEXO:") + kPos, "NOCALL   "},
      {std::string("\rNOCALL>VEXO:") + kPos, "NOCALL   "},
      {std::string(">NOCALL>VEXO:") + kPos, "NOCALL   "},
      {std::string("NOCALL*>VEXO:") + kPos, "NOCALL   "},
      // The receive loop keeps a leading STX; outside a navigator's block it is junk too.
      {std::string("\x02NOCALL>VEXO:") + kPos, "NOCALL   "},
      {std::string("p1 \x03\x02NOCALL>VEXO:") + kPos, "NOCALL   "},
  };
  for (auto& c : cases) {
    Decode(c.line);
    EXPECT_EQ(dec.header().source.view(), c.source) << c.line;
    EXPECT_EQ(dec.decoded_line().str().substr(0, 9), c.source) << c.line;
  }
  EXPECT_LT(db.FindStation("\x02NOCALL  "), 0);
  // Not a port prefix ("p3 ") and a leading blank stay, and leave a source that is no call.
  const Case refused[] = {{std::string("p3 NOCALL>VEXO:") + kPos, "3 NOCALL "},
                          {std::string(" NOCALL>VEXO:") + kPos, " NOCALL  "}};
  for (const Case& c : refused) {
    const decode::Packet& p = Decode(c.line);
    EXPECT_EQ(dec.header().source.view(), c.source) << c.line;
    EXPECT_EQ(p.tag, "Src?") << c.line;
  }
}

TEST_F(DecoderRoom, HeaderVerdictsAndFilters) {
  struct Case {
    const char* what;
    std::string line;
    const char* tag;
    bool direct = false, other = false;
  } cases[] = {
      {"11-character source", std::string("NOCALL-1000>VEXO:") + kPos, "No>:"},
      {"no >", "NOCALL VEXO:!x", "No>:"},
      {"no colon", "NOCALL>VEXO !4903.50N/07201.75W-", "Hdr?"},
      {"short information field", "NOCALL>VEXO:ab", "Hdr?"},
      {"nothing after the colon", "NOCALL>VEXO:", "Hdr?"},
      {"own frame", std::string("OWN>VEXO:") + kPos, "My:"},
      {"digipeated, Direct filter", std::string("NOCALL>VEXO,RELAY*:") + kPos, "Via?", true},
      {"other destination, Other/BCNS filter", "NOCALL>XX:>status", "To?", false, true},
      {"too long", "NOCALL>VEXO:>" + std::string(140, 'x'), "Long"},
  };
  for (auto& c : cases) {
    st.direct_only = c.direct;
    s.other_filter = c.other;
    const decode::Packet& p = Decode(c.line);
    EXPECT_EQ(p.tag, c.tag) << c.what;
    EXPECT_FALSE(p.update && p.row >= 0) << c.what;
  }
  EXPECT_GT(dec.own_frame_heard_time(), 0);
}

TEST_F(DecoderRoom, AcceptedByTheFilters) {
  struct Case {
    std::string line;
    bool direct, other;
  } cases[] = {
      {std::string("NOCALL>VEXO,RELAY:") + kPos, true, false},             // heard direct
      {"NOCALL>VEXO:;OBJECT   *221200z4903.50N/07201.75W-", true, false},  // a live mark
      {std::string("NOCALL>VEXO:") + kPos, false, true},                   // prefix VE
      {std::string("NOCALL>BEACON:") + kPos, false, true},                 // prefix BE
      {std::string("NOCALL>TEST:") + kPos, false, true},                   // prefix TE
      {std::string("NOCALL>XX:") + kPos, false, false},     // every frame without the filter
      {std::string("NOCALL>E,WIDE:") + kPos, false, true},  // "E," is in the list text
  };
  for (auto& c : cases) {
    st.direct_only = c.direct;
    s.other_filter = c.other;
    const decode::Packet& p = Decode(c.line);
    EXPECT_TRUE(p.update && p.row >= 0) << c.line << " " << p.tag;
  }
}

TEST_F(DecoderRoom, SsidSymbolTable) {
  Decode("NOCALL>VEXO:!VEXO1<abcdefghijklmnop");  // 23 characters: not a table
  EXPECT_EQ(dec.ssid_symbols(), "aUfbYX's><OjRkv");
  Decode("NOCALL>VEXO:!VEXO1<abcdefghijklmno");
  EXPECT_EQ(dec.ssid_symbols(), "abcdefghijklmno");
  db.AddStation("NOCALL-12");
  const decode::SymbolPair symbol = decode::NmeaSymbol(db, dec.ssid_symbols(), db.current_row());
  EXPECT_EQ(symbol.table, '/');
  EXPECT_EQ(symbol.code, 'l');
}

}  // namespace
