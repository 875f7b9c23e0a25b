// Every input the fuzzers keep (seeds and inputs that once crashed) runs through its driver here
// too, so that the ordinary and the sanitizer test runs hold them; and the drivers deliver what
// the receiver would and reach the screens the merges draw on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../fuzz/decode_driver.h"
#include "support/vexo_fixture.h"

using testing_support::VexoFixture;

namespace {

// A station prepared as the fuzz targets prepare theirs.
struct DriverFixture : VexoFixture {
  DriverFixture() { decode_fuzz::Prepare(*vexo); }
  void Feed(const std::string& bytes) {
    decode_fuzz::Feed(*vexo, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  void FeedPort(const std::string& bytes, decode_fuzz::Framing framing) {
    decode_fuzz::FeedPort(*vexo, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                          framing);
  }
};

}  // namespace

TEST(DecodeRegressions, KeptFuzzInputs) {
  DriverFixture f;
  struct Corpus {
    const char* dir;
    void (*run)(DriverFixture&, const std::string&);
  };
  const Corpus corpora[] = {
      {"corpus_decode", [](DriverFixture& f, const std::string& b) { f.Feed(b); }},
      {"corpus_receive",
       [](DriverFixture& f, const std::string& b) { f.FeedPort(b, decode_fuzz::Framing::kText); }},
      {"corpus_kiss",
       [](DriverFixture& f, const std::string& b) { f.FeedPort(b, decode_fuzz::Framing::kKiss); }},
  };
  for (const Corpus& corpus : corpora) {
    std::filesystem::path dir = std::filesystem::path(VEXO_TEST_DATA_DIR) / "../fuzz" / corpus.dir;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(std::string(corpus.dir) + "/" + entry.path().filename().string());
      corpus.run(f, bytes);
      ++count;
    }
    EXPECT_GT(count, 0) << corpus.dir;
  }
}

// The line driver cuts lines where the receiver does: at carriage returns only, with the line
// feed that follows one removed, so a line feed inside a line stays in it.
TEST(FuzzDriver, LinesAreCutAsTheReceiverCutsThem) {
  DriverFixture f;
  f.Feed(std::string("\0\0", 2) + "A1>B:>one\ntwo\r\nC1>D:>three");
  auto& rx = f.vexo->receiver();
  EXPECT_EQ(rx.ring_index(), 2);
  EXPECT_EQ(rx.ring(0), "A1>B:>one\ntwo");
  EXPECT_EQ(rx.ring(1), "C1>D:>three");
}

// Bytes on a channel reach the decoder through the receiver: text lines on either port (a line
// without its end after the 1 s limit), KISS frames split across reads on the second port.
TEST(FuzzDriver, PortBytesGoThroughTheReceiver) {
  const std::string frame = std::string("\xC0\x00", 2) + "\x82\x8A\xB0\x9E\x40\x40\x60" +
                            "\xA6\x82\xA8\x40\x40\x40\x63" + "\x03\xF0" + ">up there" + "\xC0";
  struct Case {
    const char* what;
    decode_fuzz::Framing framing;
    char channel_byte;  // bit 0 the text port, the rest the piece size
    std::string bytes;
    int port;
    std::vector<std::string> lines;
  };
  using decode_fuzz::Framing;
  const Case cases[] = {
      {"port 1, all at once",
       Framing::kText,
       0,
       "A1>B:>one\r\nC1>D:>two",
       1,
       {"A1>B:>one", "C1>D:>two"}},
      {"port 2, pieces of 3 bytes",
       Framing::kText,
       2 * 3 + 1,
       "A1>B:>one\r",
       2,
       {"A1>", "B:>", "one"}},
      {"KISS, pieces of 5 bytes", Framing::kKiss, 2 * 5, frame, 2, {"SAT-1>AEXO:>up there"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriverFixture f;
    f.FeedPort(std::string("\0\0", 2) + c.channel_byte + c.bytes, c.framing);
    auto& rx = f.vexo->receiver();
    ASSERT_EQ(rx.ring_index(), int(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(rx.ring(int(i)), c.lines[i]);
    EXPECT_EQ(f.vexo->db().last_port(), c.port);
  }
}

// A mode of the first two bytes puts a list page on screen, so that merges print their rows
// on it and the page is drawn again with them at the end.
TEST(FuzzDriver, ModeBytesSelectAListPage) {
  DriverFixture f;
  f.Feed(std::string("\x20\x40", 2) + "N0CALL>VEXO:!4903.50N/07201.75W-Test\r");
  EXPECT_EQ(f.vexo->state().display_mode, core::DisplayMode::kPosits);
  bool shown = false;
  for (int r = 1; r <= 25; ++r) shown |= f.vexo->screen().GridRow(r).rfind("N0CALL", 0) == 0;
  EXPECT_TRUE(shown);
}
