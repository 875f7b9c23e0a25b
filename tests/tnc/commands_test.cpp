// What the station sends its TNCs: the initialisation of each TNC kind and band, the station
// without a TNC, damaged init files, Quit's beacon answers and the terminal's ways out.
#include "maps/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/frame.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "platform/exit.h"
#include "stations/database.h"
#include "tnc/command.h"
#include "tnc/tnc_commands.h"
#include "tnc/tnc_fixture.h"
#include "tnc/user_file.h"
#include "transmit/scheduler.h"

using testing_support::TncFixture;
using Lines = std::vector<std::string>;

namespace {

// The comment lines and the blank line are there to be skipped: no expected list in these tests
// has them. A failed ASSERT here leaves only this helper, and the calling test runs on without the
// files.
void WriteInitFiles(TncFixture& f) {
  auto& files = f.machine->files();
  ASSERT_TRUE(
      files.WriteLines("SYSTEM\\initTAPR.tnc", {"* a comment", "TAPR ONE", "", "TAPR TWO"}));
  ASSERT_TRUE(files.WriteLines("SYSTEM\\initAEA.tnc", {"* a comment", "AEA ONE"}));
  ASSERT_TRUE(files.WriteLines("SYSTEM\\RESTORE.TNC", {"* a comment", "RESTORE ONE"}));
}

}  // namespace

// The type picks the file, initAEA.tnc for kAea and initTAPR.tnc otherwise. With dual at 0 an AEA
// also gets HBAUD and VHF lines, and MYA names RELAY on VHF or ECHO on HF. With dual at 1 or 2 a
// line such as "|A" or "~a" stands in their place and MYA names both. HF adds MAX 1 and AX25 off
// in each kind.
TEST(InitTncs, CommandSequenceForEachKindAndBand) {
  using core::TncType;
  struct Case {
    const char* name;
    TncType type;
    int dual;
    bool hf;
    Lines expected;
  } cases[] = {
      {"TAPR VHF",
       TncType::kOther,
       0,
       false,
       {"TAPR ONE", "TAPR TWO", "UN VEXO", "MYCALL Q3TST", "MYA RELAY", "conv"}},
      {"TAPR HF",
       TncType::kOther,
       0,
       true,
       {"TAPR ONE", "TAPR TWO", "UN VEXO", "MYCALL Q3TST", "MAX 1", "AX25 off", "MYA ECHO",
        "conv"}},
      {"AEA VHF",
       TncType::kAea,
       0,
       false,
       {"AEA ONE", "UN VEXO", "MYCALL Q3TST", "HBAUD 1200", "VHF on", "MYA RELAY", "conv"}},
      {"AEA HF",
       TncType::kAea,
       0,
       true,
       {"AEA ONE", "UN VEXO", "MYCALL Q3TST", "HBAUD 300", "VHF off", "MAX 1", "AX25 off",
        "MYA ECHO", "conv"}},
      {"KAM VHF",
       TncType::kOther,
       1,
       false,
       {"TAPR ONE", "TAPR TWO", "UN VEXO", "MYCALL Q3TST", "|A", "MYA ECHO/RELAY", "conv"}},
      {"KAM HF",
       TncType::kOther,
       1,
       true,
       {"TAPR ONE", "TAPR TWO", "UN VEXO", "MYCALL Q3TST", "~a", "MAX 1", "AX25 off",
        "MYA ECHO/RELAY", "conv"}},
      {"PK-900 VHF",
       TncType::kAea,
       2,
       false,
       {"AEA ONE", "UN VEXO", "MYCALL Q3TST", "|A", "MYA ECHO/RELAY", "conv"}},
      {"PK-900 HF",
       TncType::kAea,
       2,
       true,
       {"AEA ONE", "UN VEXO", "MYCALL Q3TST", "|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"}},
  };
  for (const Case& c : cases) {
    TncFixture f;
    WriteInitFiles(f);
    core::Settings& s = f.vexo->settings();
    s.tnc_type = c.type;
    s.dual_port_kind = c.dual;
    s.hf_mode = c.hf;
    tnc::InitTncs(*f.vexo);
    Lines sent = f.Sent();
    // Stops here on an empty list, because sent[0] below would read past its end.
    ASSERT_FALSE(sent.empty()) << c.name;
    // Three Ctrl-C come first, without a line end, then one command a line.
    EXPECT_EQ(sent[0].substr(0, 3), "\x03\x03\x03") << c.name;
    // With the three bytes gone, the whole list can be compared in one go, order and count
    // included.
    sent[0].erase(0, 3);
    EXPECT_EQ(sent, c.expected) << c.name;
    EXPECT_EQ(f.vexo->errors().current_file_name, "finish inittnc");
    // The transmit time is set 3.5 seconds back from now, not to now itself.
    EXPECT_NEAR(f.vexo->scheduler().last_transmit_time, f.vexo->Now() - 3.5f, 0.01) << c.name;
  }
}

// Port 2 is read raw here, so the carriage return after each command shows. The second TNC gets
// the same file lines, UN and MYCALL, but no MYA line before conv.
TEST(InitTncs, SecondTncGetsItsLinesWithCarriageReturns) {
  TncFixture f;
  WriteInitFiles(f);
  f.vexo->settings().altnet_destination = "ALTNET";
  f.machine->OpenPort(2, "loop", "4800");
  tnc::InitTncs(*f.vexo);
  EXPECT_EQ(f.machine->port(2).sent(),
            "\x03\x03\x03TAPR ONE\rTAPR TWO\rUN ALTNET\rMYCALL Q3TST\rconv\r");
  // TNC 1 follows the alternate network too.
  EXPECT_EQ(f.Sent()[2], "UN ALTNET");
}

// All four calls run before the port is read, so the one check for an empty port covers every one
// of them. InitTncs still leaves its "finish inittnc" mark.
TEST(InitTncs, WithoutATncNothingIsSentAndTheTopAreaSaysWhy) {
  TncFixture f;
  f.vexo->settings().tnc_present = false;
  tnc::InitTncs(*f.vexo);
  tnc::ChoosePath(*f.vexo, tnc::RandomChoice::kOn);
  tnc::ChangePath(*f.vexo);
  tnc::TncTerminal(*f.vexo, "T", "Entering CMD: mode...");
  EXPECT_EQ(f.machine->port(1).sent(), "");
  EXPECT_NE(f.machine->screen().GridRow(1).find("No TNC attached"), std::string::npos);
  EXPECT_EQ(f.vexo->errors().current_file_name, "finish inittnc");
}

TEST(InitTncs, DamagedOrMissingInitFiles) {
  {
    // Binary bytes and overlong lines are not sent; the good lines are, and the top area
    // counts what was left out.
    TncFixture f;
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after four characters.
    std::string binary("BIN\x01\x00\xff", 6);
    // Of the four lines, the binary one and the one of 300 characters are the two left out. The
    // tab in the last line goes out as a space.
    ASSERT_TRUE(f.machine->files().WriteAll(
        "SYSTEM\\initTAPR.tnc",
        "GOOD ONE\r\n" + binary + "\r\n" + std::string(300, 'A') + "\r\nGOOD\tTWO\r\n"));
    tnc::InitTncs(*f.vexo);
    Lines sent = f.Sent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], "\x03\x03\x03GOOD ONE");
    EXPECT_EQ(sent[1], "GOOD TWO");
    EXPECT_EQ(sent[2], "UN VEXO");
    EXPECT_NE(f.machine->screen().GridRow(1).find("2 lines not sent"), std::string::npos);
  }
  {
    // A file of thousands of lines sends at most the limit.
    TncFixture f;
    Lines many(5000, "X");
    ASSERT_TRUE(f.machine->files().WriteLines("SYSTEM\\initTAPR.tnc", many));
    tnc::InitTncs(*f.vexo);
    // The four beyond the limit are UN, MYCALL, MYA and conv, as in the TAPR VHF case above. The
    // Ctrl-C bytes share the first line and add none.
    EXPECT_EQ(f.Sent().size(), tnc::kMaxFileCommands + 4);
  }
  {
    // A missing file is reported and the TNC still gets the rest of its set-up.
    TncFixture f(TncFixture::Data::kNone);
    // Only the TAPR file is written while the type asks for the AEA one, so the file InitTncs
    // looks for is missing.
    ASSERT_TRUE(f.machine->files().WriteLines("SYSTEM\\initTAPR.tnc", {"TAPR ONE"}));
    f.vexo->settings().tnc_type = core::TncType::kAea;
    ASSERT_NO_THROW(tnc::InitTncs(*f.vexo));
    EXPECT_EQ(f.vexo->errors().last_error, 53);
    EXPECT_EQ(f.vexo->errors().error_count, 1);
    EXPECT_EQ(f.Sent().back(), "conv");
  }
}

// An empty answer, or one that is not a number, gives the default beacon time: 20 with dual at 1,
// 120 with dual at 0. A typed 0 is kept as 0. A path with GATE in it is sent again cut off before
// the gate, so " VIA RELAY,GATE,WIDE" becomes "UN VEXO VIA RELAY"; without GATE no UN line goes
// out. The last line is ALFD ON for an AEA and AUTOLF ON otherwise.
TEST(Quit, BeaconAnswersRestoreLinesAndTheGatePath) {
  struct Case {
    const char* name;
    core::TncType type;
    int dual;
    const char* answer;
    const char* path;
    std::string expected;
  } cases[] = {
      {"empty on a KAM", core::TncType::kOther, 1, "", " VIA RELAY,WIDE",
       "\x03"
       "B E 20\rRESTORE ONE\rAUTOLF ON\r"},
      {"empty on a TNC-2", core::TncType::kOther, 0, "", " VIA RELAY,WIDE",
       "\x03"
       "B E 120\rRESTORE ONE\rAUTOLF ON\r"},
      {"zero", core::TncType::kOther, 1, "0", " VIA RELAY,WIDE",
       "\x03"
       "B E 0\rRESTORE ONE\rAUTOLF ON\r"},
      {"not a number", core::TncType::kOther, 0, "SOON", " VIA RELAY,WIDE",
       "\x03"
       "B E 120\rRESTORE ONE\rAUTOLF ON\r"},
      {"AEA through a gate", core::TncType::kAea, 0, "30", " VIA RELAY,GATE,WIDE",
       "\x03"
       "B E 30\rUN VEXO VIA RELAY\rRESTORE ONE\rALFD ON\r"},
  };
  for (const Case& c : cases) {
    TncFixture f;
    WriteInitFiles(f);
    core::Settings& s = f.vexo->settings();
    s.tnc_type = c.type;
    s.dual_port_kind = c.dual;
    s.digi_path = c.path;
    // The settings changed here are not to be kept.
    f.Type({"keys Q", "keys N\\r", std::string("keys ") + c.answer + "\\r"});
    // Quit ends the program by throwing ProgramExit. If it returned instead, code would stay -1
    // and the check below would fail.
    int code = -1;
    try {
      tnc::Quit(*f.vexo);
    } catch (const platform::ProgramExit& e) {
      code = e.code();
    }
    EXPECT_EQ(code, 0) << c.name;
    EXPECT_EQ(f.machine->port(1).sent(), c.expected) << c.name;
  }
}

TEST(Quit, AnyOtherKeyGoesBackAndAMissingRestoreFileIsShown) {
  TncFixture f(TncFixture::Data::kNone);
  const std::string grid = f.dir.path() + "/quit.txt";
  // The screen is written out before the x is typed, so it shows the question together with the
  // notice about the missing file.
  f.Type({"screen " + grid, "keys x"});
  ASSERT_NO_THROW(tnc::Quit(*f.vexo));
  EXPECT_EQ(f.machine->port(1).sent(), "");
  EXPECT_NE(f.machine->screen().GridUtf8().find("VEXO HAS RESUMED PROCESSING..."),
            std::string::npos);
  auto shown = platform::SplitTextLines(f.machine->files().ReadAll("\\quit.txt").value_or(""));
  // shown counts from 0 and screen rows from 1, so shown[row - 1] is screen row text_rows - 4:
  // with 25 rows, row 21.
  const size_t row = size_t(f.vexo->display().text_rows - 4);
  ASSERT_GT(shown.size(), row);
  EXPECT_EQ(shown[row - 1].substr(1, 37), "File SYSTEM\\RESTORE.TNC not found!...");
}

// The backup cannot be written: BAKS/BACKUP.BK is a link to a device that takes no byte, as a
// full disk (this works as root too, where a read-only directory would not).
void FillTheDisk(TncFixture& f) {
  ::mkdir((f.dir.path() + "/BAKS").c_str(), 0777);
  // If the directory could not be made, the link fails too, so this one check covers both steps. A
  // write to /dev/full fails with "No space left on device", the reason the tests look for in the
  // message.
  ASSERT_EQ(::symlink("/dev/full", (f.dir.path() + "/BAKS/BACKUP.BK").c_str()), 0);
}

// Both halves answer the same questions up to the failed save and differ only in the last key. Y
// throws ProgramExit with status 1 and the reason as its text; N makes Quit return normally.
TEST(Quit, AFailedSaveAsksAndAQuitWithoutItEndsWithStatusOne) {
  {
    TncFixture f;
    WriteInitFiles(f);
    FillTheDisk(f);
    const std::string grid = f.dir.path() + "/asked.txt";
    // The settings of the fixture are not to be kept; then the beacon answer.
    f.Type({"keys Q", "keys N\\r", "keys \\r", "screen " + grid, "keys Y"});
    int code = -1;
    std::string told;
    try {
      tnc::Quit(*f.vexo);
    } catch (const platform::ProgramExit& e) {
      code = e.code();
      told = e.what();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(told, "vexo: Backup NOT saved (No space left on device)");
    EXPECT_NE(f.machine->files()
                  .ReadAll("\\asked.txt")
                  .value_or("")
                  .find("Backup NOT saved (No space left on device). Quit anyway? (Y/N)"),
              std::string::npos);
  }
  {
    // N goes back to the station, with the TNC in converse mode again.
    TncFixture f;
    WriteInitFiles(f);
    FillTheDisk(f);
    f.Type({"keys Q", "keys N\\r", "keys \\r", "keys N"});
    ASSERT_NO_THROW(tnc::Quit(*f.vexo));
    EXPECT_EQ(f.Sent().back(), "conv");
    EXPECT_NE(f.machine->screen().GridUtf8().find("VEXO HAS RESUMED PROCESSING..."),
              std::string::npos);
  }
}

// No keys are queued, as nothing is asked. The bytes sent are those of Quit with an empty beacon
// answer on a TNC-2.
TEST(StopOnRequest, LeavesTheTncAsQuitDoesAndSavesWithoutAsking) {
  TncFixture f;
  WriteInitFiles(f);
  int code = -1;
  try {
    tnc::StopOnRequest(*f.vexo);
  } catch (const platform::ProgramExit& e) {
    code = e.code();
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(f.machine->port(1).sent(),
            "\x03"
            "B E 120\rRESTORE ONE\rAUTOLF ON\r");
  EXPECT_TRUE(f.machine->files().Exists("BAKS\\BACKUP.BK"));

  // code still holds 0 from the first stop, so the 1 expected below can only come from this second
  // one.
  TncFixture full;
  FillTheDisk(full);
  try {
    tnc::StopOnRequest(*full.vexo);
  } catch (const platform::ProgramExit& e) {
    code = e.code();
  }
  EXPECT_EQ(code, 1);
}

TEST(TncTerminal, EscRestoresAltXDoesNot) {
  // The Ctrl-C stands in a literal of its own because a hex escape takes in every hex digit after
  // it: "\x03FLOW" would swallow the F. The same goes for the E of Echo and the B of the beacon
  // lines above.
  const std::string entry =
      "\x03"
      "FLOW on\rBK off\rEcho ON\r";
  const std::string restore =
      "\x03"
      "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";
  {
    TncFixture f;
    f.Type({"keys mh\\r\\e"});
    tnc::TncTerminal(*f.vexo, "T", "Entering CMD: mode...");
    EXPECT_EQ(f.machine->port(1).sent(), entry + "mh\r" + restore);
    EXPECT_NE(f.machine->screen().GridUtf8().find("VEXO HAS RESUMED PROCESSING..."),
              std::string::npos);
    EXPECT_FALSE(f.vexo->errors().terminal_mode);
  }
  {
    TncFixture f;
    // After Alt-X the port holds just the entry commands and what was typed, so the TNC stays as
    // the terminal set it.
    f.Type({"keys mh\\r{Alt-X}"});
    tnc::TncTerminal(*f.vexo, "T", "Entering CMD: mode...");
    EXPECT_EQ(f.machine->port(1).sent(), entry + "mh\r");
  }
  {
    // A connect notice sounds the alert and answers with K.
    TncFixture f;
    f.Type({"keys \\e"});
    tnc::TncTerminal(*f.vexo, "T", "*** CONNECTED to Q3ABC");
    EXPECT_EQ(f.machine->port(1).sent(), entry + "K\r" + restore);
  }
}

// No key is typed, so only the time limit can end the terminal: 240 seconds on VHF, 360 on HF.
// Both times are read from the machine's own clock, and the close may come up to two seconds late.
TEST(TncTerminal, ClosesAfterTheInactivityLimitAndRestores) {
  struct Case {
    bool hf;
    double limit_s;
  } cases[] = {{false, 240}, {true, 360}};
  for (const Case& c : cases) {
    TncFixture f;
    f.vexo->settings().hf_mode = c.hf;
    const double start = f.machine->Monotonic();
    tnc::TncTerminal(*f.vexo, "T", "Entering CMD: mode...");
    const double took = f.machine->Monotonic() - start;
    EXPECT_GE(took, c.limit_s);
    EXPECT_LT(took, c.limit_s + 2);
    EXPECT_NE(f.machine->port(1).sent().find("Echo OFF\rFLOW off"), std::string::npos);
  }
}

TEST(TncTerminal, PrintsWhatTheTncSaysAndHidesTheBackspaceEcho) {
  TncFixture f;
  const std::string grid = f.dir.path() + "/terminal.txt";
  // The TNC answers with a control character among its text, then echoes a Backspace as "\".
  f.Type({"keys ab", "feedhex 1 0d 0a 63 6d 64 3a 01 67 61 72 62 61 67 65", "wait 1", "keys \\b",
          "feedhex 1 5c", "wait 1", "screen " + grid, "keys \\e"});
  tnc::TncTerminal(*f.vexo, "T", "Entering CMD: mode...");
  // The Backspace itself does go to the TNC; only its echo is kept off the screen.
  EXPECT_NE(f.machine->port(1).sent().find("ab\b"), std::string::npos);
  auto shown = platform::SplitTextLines(f.machine->files().ReadAll("\\terminal.txt").value_or(""));
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0].substr(0, 21), "Entering CMD: mode...");
  EXPECT_EQ(shown[3].substr(0, 12), "cmd:garbage ");
  for (const std::string& row : shown) EXPECT_EQ(row.find('\\'), std::string::npos) << row;
}

TEST(InitTncs, MeteorScatterNamesTheGridSquareOrTheFirstQueuedMessage) {
  TncFixture f;
  WriteInitFiles(f);
  // 39 N, 77 W gives FM19ma. Longitude: -77 + 180 = 103, which is 5 x 20 (F), then 1 x 2 (1), with
  // 1 degree left, or 12 steps of 5 minutes (m). Latitude: 39 + 90 = 129, which is 12 x 10 (M),
  // then 9, with nothing left (a).
  f.vexo->db().position_line(0).Assign("Q3TST     @221200z3900.00N/07700.00W-own station");
  f.vexo->state().meteor_scatter = true;
  f.vexo->map_view().SetView(39, 77, 64);
  maps::LoadMapList(*f.vexo);
  maps::DrawMap(*f.vexo);
  platform::Screen& screen = f.machine->screen();
  // Clears what DrawMap left, so that the pixels of colour 1 counted below come from InitTncs.
  screen.Cls();
  auto grid_pixels = [&screen] {
    int n = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < platform::Screen::kWidth; ++x) n += screen.Point(x, y) == 1;
    return n;
  };

  // No message queued: the own grid square, shown and drawn with its lines on the map.
  tnc::InitTncs(*f.vexo);
  EXPECT_EQ(f.Sent()[2], "UN FM19ma");
  EXPECT_EQ(screen.GridRow(4).substr(1, 9), "GS FM19ma");
  EXPECT_GE(grid_pixels(), 2 * platform::Screen::kWidth) << "the grid lines over the map";

  // A message queued: six characters of the first outgoing line from its fourth.
  messages::Store& store = f.vexo->message_store();
  ASSERT_TRUE(store.OpenOutgoing());
  // Three spaces are skipped and six characters taken, "AB1CD" and one space, which is why the
  // line expected below has a space before its carriage return.
  store.outgoing(1).text.assign("   AB1CD    :hello{1");
  // Without this the output of the first InitTncs would be searched as well.
  f.ForgetSent();
  tnc::InitTncs(*f.vexo);
  EXPECT_NE(f.SentSince().find("\rUN AB1CD \r"), std::string::npos) << f.SentSince();
}
