#include "app/batch.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/receive.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "decode/de_line.h"
#include "decode/header.h"
#include "stations/database.h"
#include "tnc/receiver.h"

namespace app {

namespace {

// Writes each input line's result as the receive step applies it (the first round's verdict:
// follow-on lines are merged but give no line of their own).
class LineWriter : public ReceiveWatcher {
 public:
  LineWriter(std::FILE* out, BatchOutput output) : out_(out), output_(output) {
    text_.reserve(256);
  }

  void Start(std::string_view line) { line_ = line; }

  void Applied(const decode::Packet& received, int round) override {
    if (round != 0 || output_ != BatchOutput::kLines) return;
    std::string_view decoded;
    if (received.update && received.row >= 0) decoded = received.decoded;
    FormatBatchLine(received.tag, Source(), decoded, text_);
    text_ += '\n';
    if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) failed_ = true;
  }

  bool failed() const { return failed_; }

 private:
  // The source as the header of the line names it; a DE line names it after its conversion.
  // Only the source is read here: the decoder has taken the header apart already.
  std::string_view Source() {
    std::string_view line = line_;
    if (line.starts_with("VEXO DE")) {
      decode::ConvertDeLine(line, de_line_);
      line = de_line_.view();
    }
    return core::RTrim(decode::SourceCall(line));
  }

  std::FILE* out_;
  BatchOutput output_;
  std::string_view line_;
  std::string text_;
  decode::LineText de_line_;
  bool failed_ = false;
};

// The station as the batch runs it: started on its own directory without a TNC, dozing (no
// drawing, no tones) and with the screen output of the tables held back.
void StartBatchStation(Vexo& vexo) {
  vexo.StartUp();
  // The clock stands at the start for the whole batch: the stamps are made once.
  vexo.RefreshClockStrings();
  vexo.display().doze = true;
  vexo.db().set_screen_output_suppressed(true);
}

}  // namespace

void FormatBatchLine(std::string_view tag, std::string_view source, std::string_view decoded,
                     std::string& out) {
  // Sized once and filled in place: this runs for every line of a log.
  tag = core::RTrim(tag);
  source = core::RTrim(source);
  decoded = core::RTrim(decoded);
  out.resize(tag.size() + 1 + source.size() + 1 + decoded.size());
  char* at = out.data();
  const auto put = [&at](std::string_view text) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
  };
  put(tag);
  *at++ = '\t';
  put(source);
  *at++ = '\t';
  put(decoded);
}

int DecodeBatch(Vexo& vexo, std::FILE* in, std::FILE* out, BatchOutput output) {
  StartBatchStation(vexo);
  LineWriter writer(out, output);
  auto& rx = vexo.receiver();
  char* buffer = nullptr;
  size_t capacity = 0;
  ssize_t n;
  while ((n = ::getline(&buffer, &capacity, in)) >= 0) {
    std::string_view line(buffer, size_t(n));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // As the serial line reader gives it: without the controls in front.
    line = tnc::StripLeadingControls(line);
    rx.last_receive_time = vexo.Now();
    vexo.errors().current_file_name = "back in rcv";
    writer.Start(line);
    ReceiveLine(vexo, 1, line, "Hrd:", &writer);
    if (writer.failed()) break;
  }
  std::free(buffer);
  bool failed = writer.failed() || std::ferror(in);
  if (output == BatchOutput::kStations) {
    auto& db = vexo.db();
    for (int row = 0; row <= db.station_count() && !failed; ++row) {
      std::string_view text = core::RTrim(db.position_line(row).view());
      // A batch station without a configuration has no own row to show.
      if (row == 0 && text.empty()) continue;
      if (std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
          std::fputc('\n', out) == EOF)
        failed = true;
    }
  }
  if (std::fflush(out) != 0) failed = true;
  return failed ? 1 : 0;
}

}  // namespace app
