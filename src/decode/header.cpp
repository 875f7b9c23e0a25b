#include "decode/header.h"

#include <algorithm>

#include "core/basic.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace decode {
namespace {

inline void FindDestination(std::string_view line, Header& h) {
  const int gt = h.source_end + 1;
  h.dest_start = gt + 1;
  int end = h.colon > 0 ? h.colon : int(line.size()) + 1;
  // The destination ends at the first "," or "/" from the third character after the ">" on,
  // before `end` and within 11 of the source's end; only that far is looked at.
  int limit = end - 1 < h.source_end + 11 ? end - 1 : h.source_end + 11;
  if (limit > int(line.size())) limit = int(line.size());
  for (int i = gt + 2; i < limit; ++i) {
    const char c = line[size_t(i)];
    if (c == ',' || c == '/') {
      end = i + 1;
      break;
    }
  }
  h.dest_end = end < h.dest_start ? h.dest_start : end;
}

// Where the header's marks stand (0-based; npos when none): the first ">" from the fourth
// character on, the first ":" from the seventh on, and the first "*" of what was looked at, which
// ends where both of the others are found (or with the line).
struct Marks {
  size_t gt = std::string_view::npos;
  size_t colon = std::string_view::npos;
  size_t star = std::string_view::npos;
};

Marks FindMarks(std::string_view line) {
  constexpr size_t npos = std::string_view::npos;
  Marks m;
  const char* p = line.data();
  const size_t n = line.size();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time: a header most often lies within the first sixteen or two.
  const __m128i gt = _mm_set1_epi8('>'), colon = _mm_set1_epi8(':'), star = _mm_set1_epi8('*');
  for (; i + 16 <= n && (m.gt == npos || m.colon == npos); i += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    unsigned g = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, gt)));
    unsigned k = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, colon)));
    const unsigned s = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, star)));
    if (i == 0) {
      g &= ~0x7u;
      k &= ~0x3fu;
    }
    if (g != 0 && m.gt == npos) m.gt = i + size_t(__builtin_ctz(g));
    if (k != 0 && m.colon == npos) m.colon = i + size_t(__builtin_ctz(k));
    if (s != 0 && m.star == npos) m.star = i + size_t(__builtin_ctz(s));
  }
#endif
  for (; i < n && (m.gt == npos || m.colon == npos); ++i) {
    const char c = p[i];
    if (c == '>') {
      if (i >= 3 && m.gt == npos) m.gt = i;
    } else if (c == ':') {
      if (i >= 6 && m.colon == npos) m.colon = i;
    } else if (c == '*' && m.star == npos) {
      m.star = i;
    }
  }
  return m;
}

}  // namespace

void ReadHeader(std::string_view line, Header& h) {
  // One look over the header finds its three marks.
  const Marks m = FindMarks(line);
  const int gt = m.gt == std::string_view::npos ? 0 : int(m.gt) + 1;
  h.source_end = gt - 1;
  h.colon = m.colon == std::string_view::npos ? 0 : int(m.colon) + 1;
  if (h.source_end < 1) {
    h.source.clear();
    h.source_length = 0;
    h.digipeated = false;
    h.dest_start = h.dest_end = 0;
    return;
  }
  // Only the first "*" counts, and only where it stands before the ">" or the colon: the
  // information field (long, and without a "*" most often) is not searched.
  const size_t header_end = h.colon > 0 ? size_t(std::max(gt, h.colon)) : line.size();
  const int star = m.star < header_end ? int(m.star) + 1 : 0;
  int source_length = h.source_end;
  if (star > 0 && star == source_length) --source_length;
  h.source.assign_padded(core::Left(line, source_length));
  h.source_length = source_length < 9 ? source_length : 9;
  // A digipeater's mark belongs to the header; a "*" in the information field (an object's
  // live mark) says nothing about the path.
  h.digipeated = star > h.source_end && (h.colon == 0 || star < h.colon);
  FindDestination(line, h);
}

Header ReadHeader(std::string_view line) {
  Header h;
  ReadHeader(line, h);
  return h;
}

std::string_view SourceCall(std::string_view line) {
  // As ReadHeader: up to the first ">" from the fourth character on, without a "*" that is the
  // first one of the line and stands right before it, at most nine characters.
  const size_t gt = line.size() > 3 ? line.find('>', 3) : std::string_view::npos;
  if (gt == std::string_view::npos) return {};
  size_t length = gt;
  if (line[length - 1] == '*' && line.substr(0, length - 1).find('*') == std::string_view::npos)
    --length;
  return line.substr(0, length < 9 ? length : 9);
}

void MoveToLastGreaterThan(std::string_view line, Header& h) {
  int gt = h.source_end + 1;
  for (;;) {
    int next = core::Instr(gt + 3, line, ">");
    if (next == 0 || (h.colon > 0 && next >= h.colon) || h.colon == 0) break;
    gt = next;
  }
  // The source text and the relayed mark stay as ReadHeader set them.
  h.source_end = gt - 1;
  FindDestination(line, h);
}

}  // namespace decode
