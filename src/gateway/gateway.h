// The gateway between the radio and the network server: what it remembers between lines (who
// was heard where and when, the messages and frames it put on the air, the positions it owes)
// and the counts of what it gated. It decides from the rules of rules.h and returns; the program
// shell sends what it says (to the server through the feed, on the air through the TNC) and
// traces the verdicts.
//
// Times are seconds of one steady platform clock (the caller's), so that no window breaks at
// midnight. Every table is sized once: nothing here allocates per line.
#pragma once

#include <array>
#include <string_view>

#include "decode/text.h"
#include "gateway/rules.h"

namespace gateway {

// What the gateway decided about one line. `text` (a view into the gateway, valid until its next
// line) is the server line of a frame gated to the network, or the information field of the
// third-party frame for the air.
struct Verdict {
  Rule rule = Rule::kOff;
  std::string_view text;
  bool courtesy = false;  // the owed position of a sender whose message went on the air
};

// Where a radio line comes from.
enum class Source { kHeardNow, kRecording };
// Whether the other side can take a gated line now (the server logged in with a passcode, a
// TNC on the first port).
enum class Outlet { kOpen, kClosed };

// The limits of what goes on the air.
constexpr double kSenderHeardSeconds = 60;  // a sender heard on the radio this recently is local
constexpr double kRepeatSeconds = 60;       // one message id goes on the air once in this time
constexpr int kFramesPerMinute = 6;
constexpr int kFramesPerFiveMinutes = 20;

class Gateway {
 public:
  // Stations remembered (the oldest is forgotten first), messages remembered for the repeat
  // rule, senders owed or given a position.
  static constexpr size_t kStations = 512;
  static constexpr size_t kMessages = 64;
  static constexpr size_t kSenders = 32;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // A line heard on a radio port. `own_call` is the station's call (also the gateway's). Every
  // sound frame of another station heard now is remembered as heard on the radio, with its
  // digipeaters, whether or not the gateway is on; a recording's are not. With the gateway off
  // or the server closed the verdict is kOff.
  Verdict FromRadio(std::string_view line, std::string_view own_call, double now_s, Source source,
                    Outlet server);
  // A line from the network server. Its source is remembered as heard on the network when the
  // line shows it there. A message for a station nearby on the radio, or the position owed
  // after a sender's first gated message, comes back with the third-party information field for
  // the air (and counts against the rate limits from now). kOff unless the gateway is on with
  // gate-to-radio and the radio is open.
  Verdict FromFeed(std::string_view line, std::string_view own_call, double now_s, Outlet radio);

  // What went each way (the caller counts what it really sent).
  int gated_to_net = 0;
  int gated_to_radio = 0;
  // When the counts were last shown (the caller's, which shows them).
  double counts_shown_s = 0;
  bool counts_shown = false;

 private:
  struct Station {
    decode::FixedText<9> call;
    double radio_s = 0;   // heard on the radio at all
    double nearby_s = 0;  // heard on the radio within the hop limit
    double net_s = 0;     // heard on the network itself
    bool radio = false, nearby = false, net = false;
  };
  struct Message {
    decode::FixedText<9> sender;
    decode::FixedText<9> addressee;
    decode::FixedText<80> id;  // the id, or the text of a message without one
    double sent_s = 0;
    bool used = false;
  };
  struct Sender {
    decode::FixedText<9> call;
    double since_s = 0;  // its first gated message
    bool owed = false;   // its next position goes on the air
    bool used = false;
  };

  // The station's entry (kStations when there is none); its entry, made when there was none,
  // heard now on one side.
  size_t IndexOf(std::string_view call) const { return IndexOf(call, Bucket(call)); }
  size_t IndexOf(std::string_view call, size_t bucket) const;
  enum class Side { kRadio, kNetwork };
  Station& Heard(std::string_view call, Side side, double now_s);
  const Station* Look(std::string_view call) const;
  bool RateAllows(double now_s) const;
  void OnAir(double now_s);
  bool Repeated(const FeedMessage& m, double now_s) const;
  void Remember(const FeedMessage& m, double now_s);
  Sender* Owing(std::string_view call, double now_s);
  void Owe(std::string_view call, double now_s);
  double Window() const { return double(settings_.heard_minutes) * 60; }

  // The station entries filed by call, whatever its case, so that a lookup follows a short
  // chain instead of passing over the whole table: each bucket chains its entries.
  static constexpr size_t kBuckets = 1024;
  static constexpr uint16_t kNoEntry = 0xFFFF;
  static_assert(kStations < kNoEntry && kBuckets <= kNoEntry);
  static size_t Bucket(std::string_view call);
  // Files entry i in `bucket`, its call's bucket.
  void File(size_t i, size_t bucket);
  void Unfile(size_t i);
  // When each entry was last heard on either side (-1e300 never), and over them a tournament:
  // node k (1 the root, the entries the leaves kStations + i) holds the entry heard longest ago
  // beneath it, the first of them on a tie, so that making room reads the root and keeping a
  // time climbs one path.
  void KeepLastHeard(size_t i);
  // A whole tree: a left child's entries always come before its right sibling's.
  static_assert((kStations & (kStations - 1)) == 0);
  std::array<double, kStations> last_heard_{};
  std::array<uint16_t, 2 * kStations> oldest_ = [] {
    std::array<uint16_t, 2 * kStations> first{};
    for (size_t i = 0; i < kStations; ++i) first[kStations + i] = uint16_t(i);
    for (size_t k = kStations - 1; k >= 1; --k) first[k] = first[2 * k];
    return first;
  }();

  Settings settings_;
  std::array<Station, kStations> stations_{};
  size_t station_count_ = 0;
  std::array<uint16_t, kBuckets> bucket_head_ = [] {
    std::array<uint16_t, kBuckets> none;
    none.fill(kNoEntry);
    return none;
  }();
  std::array<uint16_t, kStations> next_in_bucket_{};
  std::array<uint16_t, kStations> bucket_of_{};  // where each entry is filed
  std::array<Message, kMessages> messages_{};
  std::array<Sender, kSenders> senders_{};
  // When the last frames went on the air, as a ring.
  std::array<double, kFramesPerFiveMinutes> on_air_s_{};
  size_t on_air_count_ = 0;
  size_t on_air_next_ = 0;
  GateText text_;
};

}  // namespace gateway
