#include "app/batch.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/receive.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "decode/de_line.h"
#include "decode/header.h"
#include "stations/database.h"
#include "tnc/receiver.h"

namespace app {

namespace {

// A result line is at most a verdict, a call and a position row with their separators; a block
// is written out once it has no longer room for one more.
constexpr size_t kBlockBytes = size_t(1) << 16;
constexpr size_t kLongestResultLine = 256;

// A field put down at `to` without its trailing blanks: copied whole and trimmed where it
// landed. A field of its usual length `kUsual` (the verdict's four characters, the source's nine
// columns, the whole position row) is copied in one move of fixed size.
template <size_t kUsual>
char* PutTrimmed(std::string_view text, char* to) {
  if (text.size() == kUsual) {
    std::memcpy(to, text.data(), kUsual);
  } else if (!text.empty()) {
    std::memcpy(to, text.data(), text.size());
  }
  // Most fields end in no blank at all.
  if (text.empty() || text.back() != ' ') return to + text.size();
  return to + core::RTrim(std::string_view(to, text.size())).size();
}

// One result line with its line end at `to`: the verdict tag, the source of the frame's header
// (empty when the line has none) and the decoded position line when the line gave one, each
// without trailing blanks, separated by tabs. Returns the end of what it wrote.
char* PutBatchLine(std::string_view tag, std::string_view source, std::string_view decoded,
                   char* to) {
  to = PutTrimmed<4>(tag.substr(0, 96), to);
  *to++ = '\t';
  to = PutTrimmed<9>(source.substr(0, 9), to);
  *to++ = '\t';
  to = PutTrimmed<core::Line80::kWidth>(decoded.substr(0, core::Line80::kWidth), to);
  *to++ = '\n';
  return to;
}

// Writes the results in blocks, one write per block rather than one per line: each input
// line's result as the receive step applies it (the first round's verdict: follow-on lines are
// merged but give no line of their own), or the position list's rows at the end.
class LineWriter : public ReceiveWatcher {
 public:
  LineWriter(std::FILE* out, BatchOutput output)
      : out_(out), output_(output), block_(kBlockBytes) {}

  void Start(std::string_view line) { line_ = line; }

  void Applied(const decode::Packet& received, int round) override {
    if (round != 0 || output_ != BatchOutput::kLines) return;
    std::string_view decoded;
    if (received.update && received.row >= 0) decoded = received.decoded;
    const std::string_view source = received.heard_source ? *received.heard_source : Source();
    used_ =
        size_t(PutBatchLine(received.tag, source, decoded, block_.data() + used_) - block_.data());
    if (used_ > kBlockBytes - kLongestResultLine) Flush();
  }

  // A row of the position list, without its trailing blanks.
  void Row(std::string_view row) {
    row = core::RTrim(row.substr(0, core::Line80::kWidth));
    std::memcpy(block_.data() + used_, row.data(), row.size());
    used_ += row.size();
    block_[used_++] = '\n';
    if (used_ > kBlockBytes - kLongestResultLine) Flush();
  }

  // Writes out what the block still holds.
  void Flush() {
    if (used_ > 0 && std::fwrite(block_.data(), 1, used_, out_) != used_) failed_ = true;
    used_ = 0;
  }

  bool failed() const { return failed_; }

 private:
  // The source as the header of the line names it, for a line whose header the decoder did not
  // read as it came (a DE line names it after its conversion).
  std::string_view Source() {
    std::string_view line = line_;
    if (line.starts_with("VEXO DE")) {
      decode::ConvertDeLine(line, de_line_);
      line = de_line_.view();
    }
    return decode::SourceCall(line);
  }

  std::FILE* out_;
  BatchOutput output_;
  std::string_view line_;
  std::vector<char> block_;
  size_t used_ = 0;
  decode::LineText de_line_;
  bool failed_ = false;
};

// Hands out the lines of a file without their line ends, read in blocks: each line is a view
// into the block, valid until the next line is asked for. A line longer than a block makes the
// block grow to hold it.
class LineReader {
 public:
  explicit LineReader(std::FILE* in) : in_(in), buffer_(kBlockBytes) {}

  bool Next(std::string_view& line) {
    for (;;) {
      const char* at = buffer_.data() + begin_;
      if (const void* nl = std::memchr(at, '\n', end_ - begin_)) {
        const size_t length = size_t(static_cast<const char*>(nl) - at);
        line = std::string_view(at, length);
        begin_ += length + 1;
        return true;
      }
      if (eof_) {
        // The last line may come without its line end.
        if (begin_ == end_) return false;
        line = std::string_view(at, end_ - begin_);
        begin_ = end_;
        return true;
      }
      Refill();
    }
  }

  bool failed() const { return std::ferror(in_) != 0; }

 private:
  // Moves the unfinished line to the front and reads behind it.
  void Refill() {
    const size_t kept = end_ - begin_;
    if (kept > 0 && begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    end_ = kept;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, in_);
    end_ += n;
    if (n == 0) eof_ = true;
  }

  std::FILE* in_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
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

int DecodeBatch(Vexo& vexo, std::FILE* in, std::FILE* out, BatchOutput output) {
  // The results go out in whole blocks of their own: the stream needs no buffer besides.
  std::setvbuf(out, nullptr, _IONBF, 0);
  StartBatchStation(vexo);
  LineWriter writer(out, output);
  LineReader reader(in);
  std::string_view line;
  while (reader.Next(line)) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // As the serial line reader gives it: without the controls in front.
    line = tnc::StripLeadingControls(line);
    NoteReceiving(vexo);
    writer.Start(line);
    ReceiveLine(vexo, 1, line, "Hrd:", &writer);
    if (writer.failed()) break;
  }
  if (output == BatchOutput::kStations && !writer.failed() && !reader.failed()) {
    auto& db = vexo.db();
    for (int row = 0; row <= db.station_count(); ++row) {
      // A batch station without a configuration has no own row to show.
      if (row == 0 && core::RTrim(db.position_line(row).view()).empty()) continue;
      writer.Row(db.position_line(row).view());
    }
  }
  writer.Flush();
  bool failed = writer.failed() || reader.failed();
  if (std::fflush(out) != 0) failed = true;
  return failed ? 1 : 0;
}

}  // namespace app
