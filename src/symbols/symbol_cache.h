// The cache of symbol pictures. Every report that merges draws its station's symbol, and the
// old place's mark too, so the same few pictures are drawn over and over; the cache learns what
// a picture draws once and puts its pixels down again, instead of walking its commands each time.
//
// A picture is learned on a page of its own. The pixels it draws between fills are kept as rows
// of words of eight pixels (the values and a mask of those set) relative to its spot, so that
// putting them down on the page is a few word writes a row; its fills, which read what the screen
// already shows, are kept as steps and run on the screen at their place in the sequence. At the
// page's edges the pixels are clipped one by one, which is what the clipped strokes draw.
//
// A picture drawn elsewhere is the same picture shifted when every point it worked out was a
// whole number of pixels from its spot. It is then kept by its symbol, colour, screen mode, the
// course's turn if it turns and the range if it reads it. A turned picture (or one scaled by the
// range) puts points between pixels, and which pixel such a point rounds to depends on how finely
// a double holds coordinates where it lies, which changes at each power of two: such a picture is
// kept for one stretch between two powers of two that its whole reach lies in, or for its spot
// alone where its reach crosses one. Pictures that use places of the screen itself (the label
// frame, area objects) or outgrow an entry are walked every time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/screen.h"
#include "symbols/draw_symbol.h"

namespace symbols {

class SymbolCache {
 public:
  SymbolCache();
  ~SymbolCache();
  SymbolCache(const SymbolCache&) = delete;
  SymbolCache& operator=(const SymbolCache&) = delete;

  // Draw symbol through the cache: the same pixels as DrawSymbol, with the cells and rows
  // written counted as drawn over.
  void Draw(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot);

  struct Counts {
    uint64_t replayed = 0;  // put down from the cache
    uint64_t learned = 0;   // learned on the cache's own page
    uint64_t walked = 0;    // drawn by walking the commands on the screen
  };
  const Counts& counts() const { return counts_; }

  // How far from its spot a kept picture may reach, in pixels.
  static constexpr int kReach = 32;

 private:
  struct Storage;
  struct Entry;
  struct Key;
  class Learner;

  Entry* Find(const Key& key, const PictureInputs& env);
  Entry& Slot(const Key& key);
  // Learns the picture of `spot` for `key` (its place fields as predicted); nullptr when it
  // cannot be learned here and must be walked.
  Entry* Learn(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot, Key key);
  void Put(const Entry& entry, platform::Screen& screen, int x, int y) const;

  std::unique_ptr<Storage> storage_;  // made on first use
  Counts counts_;
};

}  // namespace symbols
