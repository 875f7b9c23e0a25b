// The digipeater paths: the path read back from the TNC, a path changed with U, named paths
// saved and selected, the alternates' shares, the path warnings and the UNPROTO destination.
#include "tnc/paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tnc/command.h"
#include "tnc/tnc_commands.h"
#include "tnc/tnc_fixture.h"
#include "transmit/scheduler.h"

using testing_support::TncFixture;

namespace {

// A TNC-2 that keeps its UNPROTO setting and answers "UN " in its reply form.
void AnswerLikeATnc2(TncFixture& f, std::string& unproto) {
  f.front_end->answer = [&unproto](const std::string& line) -> std::string {
    std::string l = line;
    if (!l.empty() && l[0] == '\x03') l.erase(0, 1);
    if (l == "UN ") return "\r\nUNPROTO " + unproto + "\r\ncmd:";
    if (l.rfind("UN ", 0) == 0) unproto = l.substr(3);
    return {};
  };
}

}  // namespace

TEST(Paths, ReadBackTakesThePathAfterVia) {
  struct Case {
    std::string reply;
    std::string path;
  } cases[] = {
      {"UNPROTO VEXO VIA RELAY,WIDE", " VIA RELAY,WIDE"},  // "VIA" at 14
      {"unproto VEXO via WIDE2-2", " via WIDE2-2"},
      {"UNPROTO VEXO", ""},
      {"UNPROTO CQ", ""},  // shorter than 8 after the empty line: read again, nothing comes
      {"UNPROTO VEXO\x01\x02 VIA RELAY", " VIA RELAY"},  // control characters left out
      {"?EH", ""},
      {"", " VIA OLD"},  // no answer: the known path stays
  };
  for (const Case& c : cases) {
    TncFixture f;
    f.vexo->settings().digi_path = " VIA OLD";
    f.front_end->answer = [&c](const std::string& line) {
      return line == "UN " ? "\r\n" + c.reply + "\r\ncmd:" : std::string();
    };
    tnc::ReadPathBack(*f.vexo);
    EXPECT_EQ(f.vexo->settings().digi_path, c.path) << c.reply;
  }
}

TEST(Paths, AnOverlongAnswerKeepsThePath) {
  TncFixture f;
  f.vexo->settings().digi_path = " VIA RELAY";
  const std::string reply = "UNPROTO VEXO VIA " + std::string(183, 'W');
  f.front_end->answer = [&reply](const std::string& line) {
    return line == "UN " ? reply + "\r" : std::string();
  };
  tnc::ReadPathBack(*f.vexo);
  EXPECT_EQ(f.vexo->settings().digi_path, " VIA RELAY");
  EXPECT_NE(f.machine->screen().GridRow(1).find("too long"), std::string::npos);
  // A TNC that never ends its line gives no answer, and changes nothing.
  const std::string endless(8000, 'V');
  f.front_end->answer = [&endless](const std::string& line) {
    return line == "UN " ? endless : std::string();
  };
  tnc::ReadPathBack(*f.vexo);
  EXPECT_EQ(f.vexo->settings().digi_path, " VIA RELAY");
}

TEST(Paths, ChangePathProgramsTheAnswerAndReadsItBack) {
  TncFixture f;
  std::string unproto = "VEXO VIA RELAY,WIDE";
  AnswerLikeATnc2(f, unproto);
  f.Type({"keys WIDE1-1,WIDE2-1\\r"});
  tnc::ChangePath(*f.vexo);
  EXPECT_EQ(unproto, "VEXO VIA WIDE1-1,WIDE2-1");
  EXPECT_EQ(f.vexo->settings().digi_path, " VIA WIDE1-1,WIDE2-1");
  const std::string sent = f.machine->port(1).sent();
  EXPECT_NE(sent.find("UN VEXO VIA WIDE1-1,WIDE2-1\r"), std::string::npos);
  EXPECT_EQ(sent.substr(sent.size() - 5), "conv\r");
  // The switch line shows the new path.
  EXPECT_NE(f.machine->screen().GridRow(24).find("|VIA WIDE1-1,WIDE2-1"), std::string::npos);

  // NONE leaves only the destination.
  f.Type({"keys none\\r"});
  tnc::ChangePath(*f.vexo);
  EXPECT_EQ(unproto, "VEXO");
  EXPECT_EQ(f.vexo->settings().digi_path, "");
}

TEST(Paths, SavingANamedPathReplacesItsEntryOrTheLast) {
  {
    TncFixture f;
    f.Type({"keys S\\r", "keys RW VIA WIDE2-1\\r"});
    tnc::PathMenu(*f.vexo);
    const auto& named = f.vexo->settings().named_paths;
    EXPECT_EQ(named[11], "RW VIA WIDE2-1");
    EXPECT_EQ(named[9], "*");
    // A new name takes the last free entry.
    f.Type({"keys S\\r", "keys ZZ VIA Q3DIG\\r"});
    tnc::PathMenu(*f.vexo);
    EXPECT_EQ(named[9], "ZZ VIA Q3DIG");
    EXPECT_EQ(f.vexo->state().display_mode, core::DisplayMode::kDigipath);
  }
  {
    TncFixture f;
    auto& named = f.vexo->settings().named_paths;
    for (int i = 1; i <= 9; ++i) named[size_t(i)] = std::string(2, char('A' + i)) + " VIA X";
    f.Type({"keys S\\r", "keys ZZ VIA Q3DIG\\r"});
    tnc::PathMenu(*f.vexo);
    EXPECT_EQ(named[12], "ZZ VIA Q3DIG");
    EXPECT_EQ(named[11], "RW VIA RELAY,WIDE");
    // Delete frees every entry of a name.
    f.Type({"keys D\\r", "keys ZZ\\r"});
    tnc::PathMenu(*f.vexo);
    EXPECT_EQ(named[12], "*");
  }
}

TEST(Paths, SelectingANamedPathProgramsItOnce) {
  TncFixture f;
  std::string unproto = "VEXO";
  AnswerLikeATnc2(f, unproto);
  f.Type({"keys WW\\r"});
  tnc::PathMenu(*f.vexo);
  EXPECT_EQ(unproto, "VEXO VIA WIDE,WIDE");
  EXPECT_EQ(f.vexo->settings().digi_path, " VIA WIDE,WIDE");
  EXPECT_EQ(f.vexo->settings().alternate_paths[0].name, "WW");
  // Again: the TNC has it already, nothing is sent.
  f.ForgetSent();
  tnc::ChoosePath(*f.vexo, tnc::RandomChoice::kOff);
  EXPECT_EQ(f.SentSince(), "");
  // "NO VIA NONE" means no digipeaters.
  f.Type({"keys NO\\r"});
  tnc::PathMenu(*f.vexo);
  EXPECT_EQ(unproto, "VEXO");
  // A name nobody saved.
  f.Type({"keys QQ\\r"});
  tnc::PathMenu(*f.vexo);
  EXPECT_NE(f.machine->screen().GridRow(25).find("NO Digipath saved under that name."),
            std::string::npos);
}

TEST(Paths, AlternatesOfThirtyAndThirtyPercent) {
  TncFixture f;
  f.vexo->settings().tnc_present = false;  // draws only, nothing to program
  core::Settings& s = f.vexo->settings();
  s.named_paths[1] = "AA VIA ALPHA";
  s.named_paths[2] = "BB VIA BRAVO";
  f.Type({"keys A\\r", "keys AA\\r", "keys 30\\r", "keys BB\\r", "keys 30\\r", "keys \\r"});
  tnc::PathMenu(*f.vexo);
  EXPECT_EQ(s.alternate_paths[0].percentage, 40);
  EXPECT_EQ(s.alternate_paths[3].percentage, 0);
  f.vexo->Randomize(12345);
  constexpr int kDraws = 20000;
  int alpha = 0, bravo = 0;
  for (int i = 0; i < kDraws; ++i) {
    tnc::ChoosePath(*f.vexo, tnc::RandomChoice::kOn);
    const std::string& c = f.vexo->tnc_paths().candidate;
    alpha += c == " VIA ALPHA";
    bravo += c == " VIA BRAVO";
  }
  // At least one alternate: 1 - 0.7 * 0.7 = 51 %; the second replaces the first, so BRAVO
  // takes its whole 30 % and ALPHA 30 % of the 70 % left.
  EXPECT_NEAR(double(alpha + bravo) / kDraws, 0.51, 0.015);
  EXPECT_NEAR(double(bravo) / kDraws, 0.30, 0.015);
  EXPECT_NEAR(double(alpha) / kDraws, 0.21, 0.015);
  // A share above 50 % is held to 50.
  f.Type({"keys A\\r", "keys AA\\r", "keys 80\\r", "keys \\r"});
  tnc::PathMenu(*f.vexo);
  EXPECT_EQ(s.alternate_paths[1].percentage, 50);
  EXPECT_EQ(s.alternate_paths[2].name, "");
  EXPECT_EQ(s.alternate_paths[0].percentage, 50);
}

TEST(Paths, ChoosingWaitsFiveSecondsAfterATransmission) {
  TncFixture f;
  std::string unproto = "VEXO";
  AnswerLikeATnc2(f, unproto);
  f.vexo->scheduler().last_transmit_time = f.vexo->Now() - 1;
  const double start = f.machine->Monotonic();
  tnc::ChoosePath(*f.vexo, tnc::RandomChoice::kOn);
  EXPECT_GE(f.machine->Monotonic() - start, 4.0);
  EXPECT_EQ(unproto, "VEXO VIA RELAY,WIDE");
  EXPECT_EQ(f.vexo->tnc_paths().tnc_path, " VIA RELAY,WIDE");
}

TEST(Paths, WarningsForHarmfulPaths) {
  using tnc::PathWarning;
  struct Case {
    const char* path;
    bool hf, dual;
    PathWarning warning;
  } cases[] = {
      {" VIA WIDE,WIDE,WIDE", false, false, PathWarning::kWideWideWide},
      {" VIA RELAY,GATE,WIDE", false, false, PathWarning::kVhfGate},  // "GATE," at 12
      {" VIA RELAY,GATE,WIDE", false, true, PathWarning::kNone},      // dual port: from 23
      {" VIA RELAY,WIDE,WIDE1,GATE,WIDE", false, true, PathWarning::kVhfGate},  // at 23
      {" VIA GATE,WIDE,WIDE,WIDE", false, false, PathWarning::kWideWideWide},
      {" VIA ECHO,GATE,WIDE", true, false, PathWarning::kHfEcho},
      {" VIA RELAY,GATE,WIDE", true, false, PathWarning::kHfGate},
      {" VIA RELAY,WIDE", false, false, PathWarning::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(tnc::WarningFor(c.path, c.hf, c.dual), c.warning) << c.path;

  TncFixture f;
  f.vexo->settings().digi_path = " VIA WIDE,WIDE,WIDE";
  EXPECT_EQ(tnc::ShowPathWarnings(*f.vexo), PathWarning::kWideWideWide);
  EXPECT_EQ(f.machine->screen().GridRow(7).substr(16, 51),
            " Please do not do W,W,W  unless it is very urgent! ");
  EXPECT_EQ(f.machine->screen().GridRow(9).substr(16, 51),
            " of 27 TIMES! If there are 3 or more W digis here. ");
  f.vexo->display().doze = true;
  EXPECT_EQ(tnc::ShowPathWarnings(*f.vexo), PathWarning::kNone);
}

TEST(Unproto, LaterRulesWin) {
  struct Case {
    tnc::UnprotoRules rules;
    const char* command;
  } cases[] = {
      {{}, "UN VEXO"},
      {{.special = true}, "UN SPCL"},
      {{.special = true, .altnet = "ALTNET"}, "UN ALTNET"},
      {{.altnet = "ALTNET", .grid = true, .locator = "FM18lv"}, "UN FM18lv"},
      {{.grid = true, .locator = "FM18lv", .queued_message = "1  Q3XYZ    :hello"}, "UN Q3XYZ "},
      {{.special = true, .grid = true, .locator = "FM18lv", .game = true}, "UN GAME"},
  };
  for (const Case& c : cases) EXPECT_EQ(tnc::UnprotoCommand(c.rules), c.command);
  EXPECT_EQ(tnc::GridLocator(38.9f, 77.03f), "FM18lv");  // longitude west-positive
  EXPECT_EQ(tnc::GridLocator(-33.9f, -18.4f), "JF96ec");
}
