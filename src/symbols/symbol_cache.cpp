#include "symbols/symbol_cache.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>

namespace symbols {

namespace {

using platform::PixelPicture;
using platform::PixelRegion;
using platform::PixelWord;
using platform::Screen;

// A picture kept with the place it was learned at set aside: it is the same anywhere.
constexpr int32_t kAnywhere = INT32_MIN;
// Place classes from here on name the stretch [2^k, 2^(k+1)) by k; below it, a place is the
// coordinate itself.
constexpr int32_t kStretch = 1 << 24;
// Spots further off than this are walked: nothing of their pictures can show, and the sums of
// places stay far from the ends of an int.
constexpr int kFarthest = 1 << 13;

constexpr int kEntries = 1024;
constexpr int kWays = 8;  // entries a key may use; the one least recently used gives way
constexpr int kSets = kEntries / kWays;
// Words of eight pixels a picture may take, all its segments together: the largest pictures
// drawn take 160.
constexpr int kMaxWords = 160;
constexpr int kMaxFills = 4;
// Rows of the regions of a picture's fills that are known before they run, all together.
constexpr int kMaxRegionRows = 64;
// The box round the spot that a kept picture's pixels lie in, a side of it.
constexpr int kBox = 2 * SymbolCache::kReach + 1;
constexpr size_t kMaxGlyphText = 48;

// What the drawings of a symbol pair have shown so far, by table and code: whether its picture
// turns with the course, reads the range, and put points between pixels without a turn.
constexpr uint8_t kKnown = 1, kTurns = 2, kReadsRange = 4, kRounds = 8;

// The place class of a coordinate for a picture whose points fall between pixels: the stretch
// between two powers of two that all its points lie in (with a pixel to spare for rounding), or
// the coordinate alone.
int32_t PlaceOf(int v) {
  const int lo = v - SymbolCache::kReach - 1, hi = v + SymbolCache::kReach + 1;
  if (lo >= 1) {
    const int k = std::bit_width(unsigned(lo)) - 1;
    if (hi < (2 << k)) return kStretch + k;
  }
  return v;
}

// Where along an axis of `size` pixels a picture of place class `place` can be learned on the
// cache's page, as near `v` as may be: its reach must fit on the page and, for a class of a
// stretch, within that stretch. INT_MIN when nowhere.
int LearnAt(int v, int32_t place, int size) {
  constexpr int r = SymbolCache::kReach;
  int lo = r, hi = size - 1 - r;
  if (place == kAnywhere) {
  } else if (place >= kStretch) {
    const int k = place - kStretch;
    lo = std::max(lo, (1 << k) + r + 1);
    hi = std::min(hi, (2 << k) - r - 2);
  } else {
    lo = std::max(lo, v);
    hi = std::min(hi, v);
  }
  if (lo > hi) return INT_MIN;
  return std::clamp(v, lo, hi);
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

struct SymbolCache::Key {
  char table = 0, code = 0;
  uint8_t colour = 0;
  uint8_t mode = 0;
  int16_t turn = 0;  // 0 when the picture does not turn
  float range = 0;   // 0 when the picture does not read it
  int32_t place_x = kAnywhere, place_y = kAnywhere;
  bool operator==(const Key&) const = default;
  uint64_t Hash() const {
    uint64_t h = uint8_t(table) | uint64_t(uint8_t(code)) << 8 | uint64_t(colour) << 16 |
                 uint64_t(mode) << 24 | uint64_t(uint16_t(turn)) << 32;
    h = Mix(h, std::bit_cast<uint32_t>(range));
    h = Mix(h, uint32_t(place_x));
    h = Mix(h, uint32_t(place_y));
    return h * 0xFF51AFD7ED558CCDu;
  }
};

// The pixels a picture sets between two fills: the rows of words from `first` on, for the box
// they lie in round the spot.
struct Segment {
  uint16_t first = 0;
  uint8_t per_row = 0, rows = 0;
  int8_t dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
};

// A fill of a picture, run on the screen after the segment of the same number.
struct FillStep {
  bool inside = false;  // Turtle::PaintInside round the spot, else Screen::Paint
  int8_t dx = 0, dy = 0, cx = 0, cy = 0;
  uint8_t fill = 0, border = 0;
  // A fill inside the picture's own outline can reach no further than the region it reaches
  // over a blank page, wherever it is put down: the rows of masks from `first_row` on, bit 0 at
  // `region_dx`, and the seed's bit.
  bool known = false;
  uint8_t first_row = 0, row_count = 0, width = 0, seed_bit = 0;
  int8_t region_dx = 0, region_dy = 0;
};

// The text of an overlay glyph a picture drew, to tell that the glyphs are still those.
struct GlyphCopy {
  int index = -1;
  uint8_t length = 0;
  std::array<char, kMaxGlyphText> text{};
};

struct SymbolCache::Entry {
  Key key;
  bool used = false;
  bool walk = false;  // the picture is walked every time
  uint64_t last_use = 0;
  uint16_t word_count = 0;
  uint8_t fill_count = 0;
  std::array<GlyphCopy, 2> glyphs{};
  std::array<FillStep, kMaxFills> fills{};
  std::array<Segment, kMaxFills + 1> segments{};  // one more than the fills
  std::array<PixelWord, kMaxWords> words{};
  // The regions of the known fills.
  std::array<uint64_t, kMaxRegionRows> region_rows{};
  uint8_t region_row_count = 0;
};

struct SymbolCache::Storage {
  // A set's entries are made when a picture is first learned into it: a session knows a few
  // dozen pictures, and the untouched sets then cost no memory.
  using Set = std::array<Entry, kWays>;
  std::array<std::unique_ptr<Set>, kSets> sets{};
  Set* SetOf(const Key& key, bool make) {
    std::unique_ptr<Set>& set = sets[(key.Hash() >> 32) % kSets];
    if (!set && make) set = std::make_unique<Set>();
    return set.get();
  }
  std::array<uint8_t, 1 << 16> traits{};  // by table << 8 | code
  uint64_t clock = 0;
  Screen page;  // where pictures are learned
};

namespace {

std::string_view GlyphText(const PictureInputs& env, int index) {
  if (index < 0 || size_t(index) >= env.glyphs.size()) return {};
  return env.glyphs[size_t(index)];
}

}  // namespace

// Takes the pixels and fills of one drawing on the cache's page into an entry.
class SymbolCache::Learner : public FillSink {
 public:
  Learner(Screen& page, Entry& entry, int x, int y) : page_(page), entry_(entry), x_(x), y_(y) {
    page_.FillUnwritten(x_ - kReach, y_ - kReach, x_ + kReach, y_ + kReach);
    shown_.fill(Screen::kUnwritten);
  }

  void PaintInside(int x, int y, int fill, int border, int cx, int cy) override {
    AddFill(true, x, y, fill, border, cx, cy);
  }
  void Paint(int x, int y, int fill, int border) override {
    AddFill(false, x, y, fill, border, x_, y_);
  }

  // The pixels drawn since the last fill, as the next segment.
  void TakePixels() {
    int dx1 = kReach + 1, dy1 = kReach + 1, dx2 = -kReach - 1, dy2 = -kReach - 1;
    const uint8_t* page = page_.page(page_.active_page());
    const auto at = [&](int dx, int dy) {
      return page[(y_ + dy) * Screen::kWidth + (x_ + dx)];
    };
    for (int dy = -kReach; dy <= kReach; ++dy) {
      for (int dx = -kReach; dx <= kReach; ++dx) {
        if (at(dx, dy) == Screen::kUnwritten) continue;
        dx1 = std::min(dx1, dx);
        dx2 = std::max(dx2, dx);
        dy1 = std::min(dy1, dy);
        dy2 = std::max(dy2, dy);
      }
    }
    for (int dy = dy1; dy <= dy2; ++dy) {
      for (int dx = dx1; dx <= dx2; ++dx) {
        if (at(dx, dy) != Screen::kUnwritten) shown_[Index(dx, dy)] = at(dx, dy);
      }
    }
    Segment& segment = entry_.segments[entry_.fill_count];
    segment = {entry_.word_count, 0, 0, 0, 0, 0, 0};
    if (dx1 <= dx2) {
      const int per_row = (dx2 - dx1) / 8 + 1, rows = dy2 - dy1 + 1;
      if (entry_.word_count + per_row * rows > kMaxWords) {
        full_ = true;
        return;
      }
      for (int dy = dy1; dy <= dy2; ++dy) {
        for (int k = 0; k < per_row; ++k) {
          uint8_t pixels[8] = {}, mask[8] = {};
          for (int i = 0; i < 8; ++i) {
            const int dx = dx1 + 8 * k + i;
            const uint8_t c = dx <= dx2 ? at(dx, dy) : Screen::kUnwritten;
            if (c == Screen::kUnwritten) continue;
            pixels[i] = c;
            mask[i] = 0xFF;
          }
          PixelWord& word = entry_.words[entry_.word_count++];
          std::memcpy(&word.pixels, pixels, 8);
          std::memcpy(&word.mask, mask, 8);
        }
      }
      segment = {segment.first,  uint8_t(per_row), uint8_t(rows), int8_t(dx1),
                 int8_t(dy1),    int8_t(dx2),      int8_t(dy2)};
    }
    page_.FillUnwritten(x_ - kReach, y_ - kReach, x_ + kReach, y_ + kReach);
  }

  bool full() const { return full_; }

 private:
  void AddFill(bool inside, int x, int y, int fill, int border, int cx, int cy) {
    TakePixels();
    const bool near = std::abs(x - x_) <= kReach && std::abs(y - y_) <= kReach &&
                      std::abs(cx - x_) <= kReach && std::abs(cy - y_) <= kReach;
    if (entry_.fill_count == kMaxFills || !near) {
      full_ = true;
      return;
    }
    FillStep& step = entry_.fills[entry_.fill_count++];
    step = {inside,          int8_t(x - x_),  int8_t(y - y_), int8_t(cx - x_),
            int8_t(cy - y_), uint8_t(fill),   uint8_t(border)};
    // Once a fill is not known, neither is what the picture shows after it.
    if (!inside || shown_unknown_ || !LearnRegion(step)) shown_unknown_ = true;
  }

  static int Index(int dx, int dy) { return (dy + kReach) * kBox + (dx + kReach); }

  // Works out the region of a fill inside the picture as PaintWithin finds it, over what the
  // picture shows so far with every pixel it did not draw open: the pixels that close the region
  // are then all the picture's own, and the same wherever it is put down. False when the region
  // is not closed within the picture's box (it depends on what the screen shows round it) or
  // when the seed lies outside the fill's square (nothing is painted; it is left to run).
  bool LearnRegion(FillStep& step) {
    const int fill = step.fill & 15, border = step.border & 15;
    constexpr int kSide = 2 * Turtle::kReach + 1;
    static_assert(kSide <= Screen::kMostWithin);
    const int left = step.cx - Turtle::kReach, top = step.cy - Turtle::kReach;
    const int right = left + kSide - 1, bottom = top + kSide - 1;
    if (step.dx < left || step.dx > right || step.dy < top || step.dy > bottom) return false;
    const auto open = [&](int dx, int dy) {
      const uint8_t c = shown_[Index(dx, dy)];
      return c != border && c != fill;
    };
    if (!open(step.dx, step.dy)) {
      // The picture's own pixel stops it at the seed: the region is the seed alone.
      if (entry_.region_row_count == kMaxRegionRows) return false;
      step = {step.inside, step.dx, step.dy, step.cx, step.cy, step.fill, step.border,
              true,        entry_.region_row_count, 1, 1, 0, step.dx, step.dy};
      entry_.region_rows[entry_.region_row_count++] = 1;
      return true;
    }
    std::array<bool, kBox * kBox> seen{};
    std::array<int16_t, kBox * kBox> reached;
    size_t count = 0, next = 0;
    seen[Index(step.dx, step.dy)] = true;
    reached[count++] = int16_t(Index(step.dx, step.dy));
    int dx1 = kReach, dx2 = -kReach, dy1 = kReach, dy2 = -kReach;
    while (next < count) {
      const int j = reached[next++];
      const int px = j % kBox - kReach, py = j / kBox - kReach;
      if (px == left || px == right || py == top || py == bottom) return false;
      dx1 = std::min(dx1, px);
      dx2 = std::max(dx2, px);
      dy1 = std::min(dy1, py);
      dy2 = std::max(dy2, py);
      const int nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py + 1, py - 1};
      for (int k = 0; k < 4; ++k) {
        if (std::abs(nx[k]) > kReach || std::abs(ny[k]) > kReach) return false;
        const int n = Index(nx[k], ny[k]);
        if (!seen[n] && open(nx[k], ny[k])) {
          seen[n] = true;
          reached[count++] = int16_t(n);
        }
      }
    }
    // Within the box and clear of its edge, the region is less than 64 pixels wide.
    const int rows = dy2 - dy1 + 1;
    if (entry_.region_row_count + rows > kMaxRegionRows) return false;
    step.first_row = entry_.region_row_count;
    step.row_count = uint8_t(rows);
    step.width = uint8_t(dx2 - dx1 + 1);
    step.region_dx = int8_t(dx1);
    step.region_dy = int8_t(dy1);
    step.seed_bit = uint8_t(step.dx - dx1);
    for (int dy = dy1; dy <= dy2; ++dy) {
      uint64_t mask = 0;
      for (int dx = dx1; dx <= dx2; ++dx)
        if (seen[Index(dx, dy)]) mask |= uint64_t{1} << (dx - dx1);
      entry_.region_rows[entry_.region_row_count++] = mask;
    }
    const uint8_t ink = page_.Ink(fill);
    for (size_t n = 0; n < count; ++n) shown_[size_t(reached[n])] = ink;
    step.known = true;
    return true;
  }


  Screen& page_;
  Entry& entry_;
  int x_, y_;
  bool full_ = false;
  // What the picture shows so far in its box (kUnwritten where it drew nothing), while its fills
  // are known.
  std::array<uint8_t, kBox * kBox> shown_;
  bool shown_unknown_ = false;
};

SymbolCache::SymbolCache() = default;
SymbolCache::~SymbolCache() = default;

SymbolCache::Entry* SymbolCache::Find(const Key& key, const PictureInputs& env) {
  Storage::Set* ways = storage_->SetOf(key, false);
  if (!ways) return nullptr;
  Entry* set = ways->data();
  for (int w = 0; w < kWays; ++w) {
    Entry& e = set[w];
    if (!e.used || !(e.key == key)) continue;
    if (!e.walk) {
      for (const GlyphCopy& g : e.glyphs) {
        if (g.index < 0) continue;
        if (GlyphText(env, g.index) != std::string_view(g.text.data(), g.length)) {
          // The glyphs were read again since: learn the picture afresh.
          e.used = false;
          return nullptr;
        }
      }
    }
    e.last_use = ++storage_->clock;
    return &e;
  }
  return nullptr;
}

SymbolCache::Entry& SymbolCache::Slot(const Key& key) {
  Entry* set = storage_->SetOf(key, true)->data();
  Entry* slot = set;
  for (int w = 0; w < kWays; ++w) {
    if (!set[w].used) {
      slot = &set[w];
      break;
    }
    if (set[w].last_use < slot->last_use) slot = &set[w];
  }
  *slot = Entry();
  slot->key = key;
  slot->used = true;
  slot->last_use = ++storage_->clock;
  return *slot;
}

SymbolCache::Entry* SymbolCache::Learn(Screen& screen, const PictureInputs& env,
                                       const SymbolSpot& spot, Key key) {
  Storage& s = *storage_;
  const int x = Pixel(spot.x), y = Pixel(spot.y);
  s.page.SetMode(screen.mode());
  const int turn = RotationAngle(spot.course_deg);
  uint8_t& traits = s.traits[uint8_t(spot.table) << 8 | uint8_t(spot.code)];
  // At most twice: a picture first taken to be the same anywhere may turn out to round.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int at_x = LearnAt(x, key.place_x, Screen::kWidth);
    const int at_y = LearnAt(y, key.place_y, s.page.height());
    if (at_x == INT_MIN || at_y == INT_MIN) return nullptr;

    Entry scratch_entry;
    SymbolSpot there = spot;
    there.x = at_x;
    there.y = at_y;
    PictureReads reads;
    Learner learner(s.page, scratch_entry, at_x, at_y);
    DrawSymbol(s.page, env, there, reads, &learner);
    learner.TakePixels();
    ++counts_.learned;

    traits |= kKnown;
    if (reads.turns) traits |= kTurns;
    if (reads.reads_range) traits |= kReadsRange;
    const bool rounds = reads.trace.turned || reads.scaled;
    if (rounds && !(reads.turns && turn != 0)) traits |= kRounds;

    key.turn = reads.turns ? int16_t(turn) : 0;
    key.range = reads.reads_range ? env.range : 0;
    if (rounds && key.place_x == kAnywhere) {
      key.place_x = PlaceOf(x);
      key.place_y = PlaceOf(y);
      continue;
    }
    const TurtleTrace& t = reads.trace;
    bool keep = !reads.absolute && !t.absolute && !reads.more_glyphs && !learner.full() &&
                t.x1 >= at_x - kReach && t.x2 <= at_x + kReach && t.y1 >= at_y - kReach &&
                t.y2 <= at_y + kReach;
    for (size_t g = 0; g < reads.glyphs.size(); ++g) {
      if (reads.glyphs[g] < 0) continue;
      const std::string_view text = GlyphText(env, reads.glyphs[g]);
      if (text.size() > kMaxGlyphText) {
        keep = false;
        break;
      }
      GlyphCopy& copy = scratch_entry.glyphs[g];
      copy.index = reads.glyphs[g];
      copy.length = uint8_t(text.size());
      std::copy(text.begin(), text.end(), copy.text.begin());
    }
    Entry& e = Slot(key);
    if (keep) {
      const Key k = e.key;
      const uint64_t last_use = e.last_use;
      e = scratch_entry;
      e.key = k;
      e.used = true;
      e.last_use = last_use;
    } else {
      e.walk = true;
    }
    return &e;
  }
  return nullptr;
}

void SymbolCache::Put(const Entry& e, Screen& screen, int x, int y) const {
  // The pixels that close a known region are the picture's own, written just before (drawing
  // held in their rows is drawn before any of them is written, so it cannot cover them), until a
  // fill is run: what that leaves depends on the screen.
  bool known = true;
  for (size_t i = 0; i <= e.fill_count; ++i) {
    const Segment& g = e.segments[i];
    screen.DrawPicture(x, y, {e.words.data() + g.first, g.per_row, g.rows, g.dx1, g.dy1, g.dx2,
                              g.dy2});
    if (i == e.fill_count) break;
    const FillStep& f = e.fills[i];
    if (known && f.known) {
      const PixelRegion region{e.region_rows.data() + f.first_row, f.row_count, f.width,
                               f.region_dx, f.region_dy, f.dy - f.region_dy, f.seed_bit};
      if (screen.PaintRegion(x, y, region, f.fill, f.border, y + f.cy - Turtle::kReach,
                             y + f.cy + Turtle::kReach)) {
        continue;
      }
    }
    // Run as drawn; what the picture shows after it is no longer known.
    known = false;
    if (f.inside) {
      Turtle(screen).PaintInside(x + f.dx, y + f.dy, f.fill, f.border, x + f.cx, y + f.cy);
    } else {
      screen.Paint(x + f.dx, y + f.dy, f.fill, f.border);
    }
  }
}

void SymbolCache::Draw(Screen& screen, const PictureInputs& env, const SymbolSpot& spot) {
  const int x = Pixel(spot.x), y = Pixel(spot.y);
  if (std::abs(x) > kFarthest || std::abs(y) > kFarthest) {
    ++counts_.walked;
    DrawSymbol(screen, env, spot);
    return;
  }
  if (!storage_) storage_ = std::make_unique<Storage>();
  const uint8_t traits = storage_->traits[uint8_t(spot.table) << 8 | uint8_t(spot.code)];
  const bool known = traits & kKnown;
  Key key;
  key.table = spot.table;
  key.code = spot.code;
  key.colour = uint8_t(spot.colour & 15);
  key.mode = uint8_t(screen.mode());
  const int turn = RotationAngle(spot.course_deg);
  key.turn = known && !(traits & kTurns) ? 0 : int16_t(turn);
  key.range = known && !(traits & kReadsRange) ? 0 : env.range;
  if (known && ((traits & kRounds) || ((traits & kTurns) && turn != 0))) {
    key.place_x = PlaceOf(x);
    key.place_y = PlaceOf(y);
  }
  Entry* e = Find(key, env);
  if (!e) e = Learn(screen, env, spot, key);
  if (!e || e->walk) {
    ++counts_.walked;
    DrawSymbol(screen, env, spot);
    return;
  }
  ++counts_.replayed;
  Put(*e, screen, x, y);
}

}  // namespace symbols
