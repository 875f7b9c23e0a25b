#include "decode/header.h"

#include <algorithm>

#include "core/basic.h"

namespace decode {
namespace {

void FindDestination(std::string_view line, Header& h) {
  int gt = h.source_end + 1;
  h.dest_start = gt + 1;
  int end = h.colon > 0 ? h.colon : int(line.size()) + 1;
  // Only a separator before `end` and within 11 of the source's end counts, so only that far
  // is searched (not the whole information field).
  const int limit = std::min(end, h.source_end + 12);
  const std::string_view near = core::Left(line, limit - 1);
  for (std::string_view sep : {std::string_view(","), std::string_view("/")}) {
    int p = core::Instr(gt + 3, near, sep);
    if (p > 0 && p < end && p - h.source_end < 12) end = p;
  }
  h.dest_end = end < h.dest_start ? h.dest_start : end;
}

}  // namespace

Header ReadHeader(std::string_view line) {
  Header h;
  int gt = core::Instr(4, line, ">");
  h.source_end = gt - 1;
  h.colon = core::Instr(7, line, ":");
  int star = core::Instr(line, "*");
  if (h.source_end < 1) return h;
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
  if (line.find('*') + 1 == length) --length;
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
