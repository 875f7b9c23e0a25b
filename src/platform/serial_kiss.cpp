// The KISS adapter: a KISS TNC on a serial device or a TCP port, driven as if it were a
// text-mode TNC (see serial.h).
#include <string>

#include "platform/ax25.h"
#include "platform/kiss.h"
#include "platform/serial.h"
#include "platform/tnc_adapter.h"

namespace platform {

namespace {

// Damaged frames are told at most this often, with their count so far.
constexpr double kTellEverySeconds = 60;
// Reads of the device's bytes in one look, so that a device that never stops cannot hold the
// station.
constexpr int kReadsPerLook = 4;

class KissAdapter : public TncAdapter {
 public:
  using TncAdapter::TncAdapter;
  PortKind kind() const override { return PortKind::kKiss; }

 protected:
  void Receive() override {
    Channel& device = below();
    for (int reads = 0; reads < kReadsPerLook && device.BytesWaiting() > 0; ++reads) {
      // The connection is looked at before the read: the bytes one read gives all came over it.
      const unsigned connection = device.connection();
      if (connection != connection_) {
        connection_ = connection;
        deframer_.DropUnfinished();
      }
      deframer_.Add(device.ReadAll());
      bool damaged = false;
      while (deframer_.Next(frame_, &damaged)) Frame(damaged);
      if (deframer_.runaways() != runaways_) {
        runaways_ = deframer_.runaways();
        Damaged("a frame without its end");
      }
    }
  }

  void Converse(std::string_view text) override {
    std::string frame;
    if (!ax25::BuildUiFrame(mycall(), destination(), digis(), text, frame)) return;
    below().Write(KissDataFrame(frame, 0));
    // A monitoring TNC shows its own frames as heard.
    Deliver(Header() + ":" + std::string(text));
  }

  unsigned long damaged() const override { return damaged_; }

 private:
  void Frame(bool damaged) {
    // Any other command than data is the TNC talking about itself.
    const bool data = (static_cast<unsigned char>(frame_[0]) & 0x0F) == 0;
    ax25::FrameKind kind = ax25::FrameKind::kNotUi;
    if (damaged) {
      Damaged("an escape that stands for nothing");
      kind = ax25::FrameKind::kMalformed;
    } else if (data) {
      kind = ax25::MonitorLine(std::string_view(frame_).substr(1), line_);
      if (kind == ax25::FrameKind::kMalformed) Damaged("an address field that is no call sign");
    }
    if (kind == ax25::FrameKind::kUi) {
      // The information ends at its first line end: what follows could pose as a line of its
      // own, with another station's header.
      size_t end = line_.find_first_of("\r\n");
      if (end != std::string::npos) line_.resize(end);
      if (line_.size() > kLongestMonitorLine) {
        Damaged("a frame too long to show");
        kind = ax25::FrameKind::kMalformed;
      }
    }
    Deliver(kind == ax25::FrameKind::kUi ? std::string_view(line_) : "notUI");
  }

  void Damaged(const char* what) {
    ++damaged_;
    const double now = Now();
    if (told_ && now - told_at_ < kTellEverySeconds && now >= told_at_) return;
    told_ = true;
    told_at_ = now;
    TellStatus(name() + ": " + what + " (" + std::to_string(damaged_) + " damaged frames)");
  }

  KissDeframer deframer_;
  std::string frame_, line_;
  unsigned connection_ = 0;
  size_t runaways_ = 0;
  size_t damaged_ = 0;
  bool told_ = false;
  double told_at_ = 0;
};

}  // namespace

std::unique_ptr<Channel> OpenKissAdapter(const std::string& name, std::unique_ptr<Channel> device,
                                         Clock& clock, ErrorSink& errors, NoticeSink* notices) {
  return std::make_unique<KissAdapter>(name, std::move(device), clock, errors, notices);
}

}  // namespace platform
