// The simulated TNC: command-mode answers, converse mode with and without the own monitor line,
// the AEA differences, demo traffic heard alongside, and the names it is opened by.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/serial.h"
#include "support/platform_fixture.h"

using platform::Channel;
using platform::LastErrorSink;
using platform::OpenChannel;
using platform::PortMap;
using platform::SimClock;
using testing_support::ScratchDir;

namespace {

struct Exchange {
  const char* sent;
  const char* reply;
};

// Sends each text in turn and checks what came back before the next; the whole exchange must
// also be in what the channel was sent.
void Exchanges(Channel& tnc, const std::vector<Exchange>& exchanges) {
  std::string all;
  for (const Exchange& e : exchanges) {
    tnc.Write(e.sent);
    all += e.sent;
    EXPECT_EQ(tnc.ReadAll(), e.reply) << "after " << testing::PrintToString(std::string(e.sent));
  }
  EXPECT_EQ(tnc.sent(), all);
}

std::unique_ptr<Channel> Open(const std::string& name, SimClock& clock, LastErrorSink& errors) {
  return OpenChannel(name, "9600", PortMap(), clock, errors);
}

}  // namespace

TEST(SimTnc, CommandModeKeepsSettingsAndAnswersLikeATnc2) {
  SimClock clock;
  LastErrorSink errors;
  auto tnc = Open("sim:tnc2", clock, errors);
  Exchanges(*tnc,
            {
                {"\x03\x03\x03", "\r\ncmd:\r\ncmd:\r\ncmd:"},
                {"\r", "\r\ncmd:"},
                {"UN \r", "\r\nUNPROTO CQ\r\ncmd:"},
                {"MYCALL n0call-9\r", "\r\ncmd:"},
                {"MY\r", "\r\nMYCALL N0CALL-9\r\ncmd:"},
                {"UN VEXO VIA RELAY,WIDE\r", "\r\ncmd:"},
                {"UN \r", "\r\nUNPROTO VEXO VIA RELAY,WIDE\r\ncmd:"},
                {"unproto vexo v wide2-2 wide1\r", "\r\ncmd:"},
                {"U\r", "\r\nUNPROTO VEXO VIA WIDE2-2,WIDE1\r\ncmd:"},
                {"MYA la\r", "\r\ncmd:"},
                {"MYALIAS\r", "\r\nMYALIAS LA\r\ncmd:"},
                {"BT !3404.12N/11814.50W>Vexo QRT\r", "\r\ncmd:"},
                {"BTEXT\r", "\r\nBTEXT !3404.12N/11814.50W>Vexo QRT\r\ncmd:"},
                {"B E 120\r", "\r\ncmd:"},
                {"b\r", "\r\nBEACON EVERY 120\r\ncmd:"},
                // An init file may set what the interpreter has no name for: kept as given.
                {"HEADERLINE off\r", "\r\ncmd:"},
                {"headerline\r", "\r\nHEADERLINE off\r\ncmd:"},
                {"MAX 1\r", "\r\ncmd:"},
                {"MAXFRAME\r", "\r\nMAXFRAME 1\r\ncmd:"},
                {"AUTOLF ON\r", "\r\ncmd:"},
                {"XYZZY\r", "\r\n?EH\r\ncmd:"},
                {"12 34\r", "\r\n?EH\r\ncmd:"},
                {"ALFD ON\r", "\r\n?EH\r\ncmd:"},
                {"D\r", "\r\ncmd:"},
                // A half-typed command is thrown away by Ctrl-C; Backspace and line feeds edit.
                {"MYCALL X\x03", "\r\ncmd:"},
                {"\nMYZ\bCALL\r", "\r\nMYCALL N0CALL-9\r\ncmd:"},
            });
  EXPECT_EQ(errors.count, 0);
}

TEST(SimTnc, ConverseModePrintsOwnFramesWithTheCurrentPath) {
  SimClock clock;
  LastErrorSink errors;
  for (const char* enter : {"conv", "CONV", "Conv", "k", "K", "CONVERSE"}) {
    auto tnc = Open("sim:tnc2", clock, errors);
    Exchanges(*tnc, {
                        {"\x03MYCALL N0CALL\rUN VEXO VIA RELAY,WIDE\r", "\r\ncmd:\r\ncmd:\r\ncmd:"},
                        {(std::string(enter) + "\r").c_str(), "\r\n"},
                        {">on the air\r", "N0CALL>VEXO,RELAY,WIDE:>on the air\r\n"},
                        // Empty lines (the pacing carriage returns) send nothing.
                        {"\r\r", ""},
                        {"\x03UN VEXO\rK\r", "\r\ncmd:\r\ncmd:\r\n"},
                        {"!3404.12N/11814.50W-\r", "N0CALL>VEXO:!3404.12N/11814.50W-\r\n"},
                        {"\x03", "\r\ncmd:"},
                        {"hello\r", "\r\n?EH\r\ncmd:"},
                    });
  }

  // Without the own monitor line the frames go out silently; the ECHO setting echoes typing.
  auto quiet = Open("sim:tnc2,noecho", clock, errors);
  Exchanges(*quiet, {
                        {"\x03K\r", "\r\ncmd:\r\n"},
                        {"text\r", ""},
                        {"\x03"
                         "ECHO ON\r",
                         "\r\ncmd:\r\ncmd:"},
                        {"E\r", "E\r\nECHO ON\r\ncmd:"},
                        {"K\rab\r", "K\r\nab\r\n"},
                    });

  // The AEA prints the digipeaters before the destination and has its own command names.
  auto aea = Open("SIM:AEA", clock, errors);
  Exchanges(*aea, {
                      {"\x03MYCALL N0CALL\rUN VEXO VIA RELAY,WIDE\r", "\r\ncmd:\r\ncmd:\r\ncmd:"},
                      {"ALFD ON\rVHF on\rAUTOLF ON\r", "\r\ncmd:\r\ncmd:\r\n?EH\r\ncmd:"},
                      {"conv\rhi\r", "\r\nN0CALL>RELAY>WIDE>VEXO:hi\r\n"},
                  });
  EXPECT_EQ(errors.count, 0);
}

TEST(SimTnc, HearsDemoTrafficBesideItsAnswers) {
  ScratchDir dir;
  std::string capture = dir.path() + "/la.cap";
  std::ofstream(capture) << "+2 A>VEXO:one\n";
  SimClock clock;
  LastErrorSink errors;
  std::string log = dir.path() + "/tnc,1.log";
  auto tnc = Open("sim:tnc2,log=" + log + "+demo:" + capture, clock, errors);
  ASSERT_FALSE(tnc->unavailable());
  tnc->Write("\x03MYCALL N0CALL\rK\rhi\r");
  EXPECT_EQ(tnc->ReadAll(), "\r\ncmd:\r\ncmd:\r\nN0CALL>CQ:hi\r\n");
  clock.Advance(2);
  EXPECT_EQ(tnc->ReadAll(), "A>VEXO:one\r");

  // A heard line that does not fit the buffer waits whole until the station reads.
  for (int i = 0; i < 200; ++i) tnc->Write("0123456789\r");
  clock.Advance(2);
  std::string full = tnc->ReadAll();
  EXPECT_EQ(full.find("A>VEXO"), std::string::npos);
  EXPECT_EQ(errors.last, platform::err::kCommOverflow);
  EXPECT_EQ(tnc->ReadAll(), "A>VEXO:one\r");

  // The log file holds what the TNC was sent, one line per command.
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_EQ(text.str().substr(0, 27), "^C\nMYCALL N0CALL\nK\nhi\n01234");
}

TEST(SimTnc, NamesOfNoKnownFormAreUnavailable) {
  SimClock clock;
  for (const char* name :
       {"sim:", "sim:tnc3", "sim:tnc2,bogus", "sim:tnc2,log=", "sim:tnc2+demo:", "sim:aea+loop"}) {
    LastErrorSink errors;
    auto c = Open(name, clock, errors);
    EXPECT_TRUE(c->unavailable()) << name;
    EXPECT_EQ(errors.last, platform::err::kDeviceUnavailable) << name;
  }
  LastErrorSink errors;
  EXPECT_FALSE(Open(" Sim:Tnc2,NoEcho ", clock, errors)->unavailable());
  EXPECT_EQ(errors.count, 0);
}
