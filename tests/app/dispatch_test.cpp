// Every key of the two tables reaches a command and comes back: none crashes or hangs, whatever
// the command does with the screen. A command that waits for input ends the run here, since the
// script has nothing more to type.
#include <gtest/gtest.h>

#include "app/vexo.h"
#include "platform/exit.h"
#include "platform/session_script.h"
#include "support/vexo_fixture.h"

namespace {

std::vector<platform::Key> AllKeys() {
  std::vector<platform::Key> keys;
  for (const char* k : {"\r", " ", "\t", "\x1b", "+", ">", ".", "-", "<", ",", "?"})
    keys.push_back(k);
  for (char c = '1'; c <= '9'; ++c) keys.push_back(std::string(1, c));
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string(1, c));
  namespace sc = platform::scan;
  for (uint8_t code :
       {sc::kPgUp, sc::kPgDn, sc::kCtrlPgUp, sc::kCtrlPgDn, sc::kHome, sc::kInsert, sc::kRight,
        sc::kLeft, sc::kUp,   sc::kDown,     sc::kEnd,      sc::kF1,   sc::kF2,     sc::kF3,
        sc::kF4,   sc::kF5,   sc::kF6,       sc::kF7,       sc::kF9,   sc::kF10})
    keys.push_back(platform::Extended(code));
  for (char c : {'E', 'T', 'S'}) keys.push_back(platform::Extended(sc::AltLetter(c)));
  return keys;
}

}  // namespace

TEST(Dispatch, EveryKeyOfTheTablesComesBack) {
  for (const platform::Key& key : AllKeys()) {
    core::Options options;
    options.port1 = "NONE";
    options.port2 = "NONE";
    testing_support::VexoFixture f(options);
    f.InstallTestConfiguration();
    // Q asks before it ends the program; the script answers Q.
    const std::string keys = key == "Q" ? "keys \\r\\r\\rQ" : "keys \\r\\r\\r";
    f.machine->set_script(
        std::make_unique<platform::SessionScript>(std::vector<std::string>{keys}));
    f.vexo->StartUp();
    int code = -1;
    try {
      f.vexo->Dispatch(key);
      f.vexo->AfterKey();
    } catch (const platform::ProgramExit& e) {
      code = e.code();
    }
    if (key == "Q") {
      EXPECT_EQ(code, 0) << "Q ends the program";
    } else {
      // Either the command returned, or it waited for input that the script did not give.
      EXPECT_TRUE(code == -1 || code == 2) << platform::KeyName(key) << " ended with " << code;
    }
  }
}
