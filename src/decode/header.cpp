#include "decode/header.h"

#include <algorithm>

#include "core/basic.h"

namespace decode {
namespace {

void FindDestination(std::string_view line, Header& h) {
  int gt = h.source_end + 1;
  h.dest_start = gt + 1;
  int end = h.colon > 0 ? h.colon : int(line.size()) + 1;
  // The destination ends at the first "," or "/" from the third character after the ">" on,
  // before `end` and within 11 of the source's end; only that far is looked at.
  const int limit = std::min({end - 1, h.source_end + 11, int(line.size())});
  for (int i = gt + 2; i < limit; ++i) {
    if (line[size_t(i)] == ',' || line[size_t(i)] == '/') {
      end = i + 1;
      break;
    }
  }
  h.dest_end = end < h.dest_start ? h.dest_start : end;
}

// 1-based position of the first `c` in `line` from 0-based index `from` on; 0 when none.
int Find(std::string_view line, char c, size_t from = 0) {
  const size_t at = line.find(c, from);
  return at == std::string_view::npos ? 0 : int(at) + 1;
}

}  // namespace

Header ReadHeader(std::string_view line) {
  Header h;
  const int gt = Find(line, '>', 3);
  h.source_end = gt - 1;
  h.colon = Find(line, ':', 6);
  if (h.source_end < 1) return h;
  // Only the first "*" counts, and only where it stands before the ">" or the colon: the
  // information field (long, and without a "*" most often) is not searched.
  const size_t header_end = h.colon > 0 ? size_t(std::max(gt, h.colon)) : line.size();
  const int star = Find(line.substr(0, header_end), '*');
  int source_length = h.source_end;
  if (star > 0 && star == source_length) --source_length;
  h.source.assign(core::Left(line, source_length));
  h.source.resize(9);
  // A digipeater's mark belongs to the header; a "*" in the information field (an object's
  // live mark) says nothing about the path.
  h.digipeated = star > h.source_end && (h.colon == 0 || star < h.colon);
  FindDestination(line, h);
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
  h.source_end = gt - 1;
  FindDestination(line, h);
}

std::string_view Destination(std::string_view line, const Header& h) {
  if (h.dest_start < 1 || size_t(h.dest_start) > line.size()) return {};
  return core::Mid(line, h.dest_start, h.dest_end - h.dest_start);
}

}  // namespace decode
