/*
 * Answers web requests by matching the path and building the whole reply as a string from the live
 * tables. Station lists and tracks go through ReadStation and the writers of feeds, while messages
 * and status are put together here, with JsonString for text that needs escaping. A position row
 * does not say when its station was last heard, so Stations looks that up in the status table by
 * call. Site changes none of the tables, and nothing is kept between requests but the start time.
 */
#include "web/site.h"

#include <cmath>
#include <vector>

#include "core/settings.h"
#include "gateway/gateway.h"
#include "messages/store.h"
#include "stations/database.h"
#include "tnc/receiver.h"
#include "web/feeds.h"

namespace web {

namespace {

constexpr const char kJson[] = "application/json";

// Table fields are padded with blanks, so calls must be trimmed before they are compared.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

// Any kind without a case of its own is reported as "text". Status tests is_none() first, so an
// unused port does not come out that way.
const char* KindName(platform::PortKind kind) {
  switch (kind) {
    case platform::PortKind::kKiss:
      return "kiss";
    case platform::PortKind::kNetFeed:
      return "net";
    default:
      return "text";
  }
}

}  // namespace

// Only references are kept, so all six objects must outlive the Site. Uptime counts from this
// construction, on the monotonic clock.
Site::Site(const stations::Database& db, const messages::Store& messages,
           const tnc::Receiver& receiver, const gateway::Gateway& gateway,
           const core::Settings& settings, platform::Platform& platform)
    : db_(db),
      messages_(messages),
      receiver_(receiver),
      gateway_(gateway),
      settings_(settings),
      platform_(platform),
      started_s_(platform.Monotonic()) {}

// Paths must match exactly, and only the path is looked at. Replies that name no status keep the
// default of WebReply.
platform::WebReply Site::Answer(const platform::WebRequest& request) {
  const std::string& path = request.path;
  if (path == "/") return {.content_type = "text/html; charset=utf-8", .body = kPage};
  if (path == "/stations.geojson")
    return {.content_type = "application/geo+json", .body = Stations(true)};
  if (path == "/stations.json") return {.content_type = kJson, .body = Stations(false)};
  if (path == "/messages.json") return {.content_type = kJson, .body = Messages()};
  if (path == "/status.json") return {.content_type = kJson, .body = Status()};
  constexpr std::string_view kTracks = "/tracks/", kGpx = ".gpx";
  // The length must exceed both ends together, so at least one character is left for the call:
  // "/tracks/.gpx" is 8 + 4 = 12 long and falls through to 404, while "/tracks/AB-1.gpx" is 16
  // long and yields "AB-1".
  if (path.size() > kTracks.size() + kGpx.size() && path.starts_with(kTracks) &&
      path.ends_with(kGpx)) {
    const std::string call =
        path.substr(kTracks.size(), path.size() - kTracks.size() - kGpx.size());
    // A malformed call gets 400 here; a well-formed one that is not in the tables gets 404 from
    // Track.
    if (ValidCall(call)) return Track(call);
    return {.status = 400, .body = "a call is letters, digits and \"-\"\n"};
  }
  return {.status = 404, .body = "not found\n"};
}

// The first row with this call decides, even if its stamp cannot be read; the result is then
// empty, as for a call not found, and the lists show null.
std::string Site::LastHeard(std::string_view call) const {
  for (int r = 0; r <= db_.status_count(); ++r) {
    const core::Line80& line = db_.status_line(r);
    if (Trimmed(line.Get(stations::status::kCall)) != call) continue;
    return HeardUtc(line.Get(stations::status::kStoredUtc), platform_.clock().Now(),
                    settings_.time_zone_h);
  }
  return {};
}

std::string Site::Stations(bool geojson) const {
  std::vector<StationRecord> list;
  // Rows run from 0 to the count inclusive, hence one more than the count.
  list.reserve(size_t(db_.station_count()) + 1);
  for (int r = 0; r <= db_.station_count(); ++r) {
    std::optional<StationRecord> s = ReadStation(db_.position_line(r));
    if (!s) continue;
    // Searches the status table once for each station listed, so the work grows with the product
    // of the two tables.
    s->last_heard = LastHeard(s->call);
    list.push_back(std::move(*s));
  }
  return geojson ? StationsGeoJson(list) : StationsJson(list);
}

platform::WebReply Site::Track(const std::string& call) const {
  // The track memory is a ring: the rows after the newest are the older ones when it has come
  // round, blank when it has not.
  std::vector<TrackPoint> points;
  const int newest = db_.track_count();
  const platform::DateTime now = platform_.clock().Now();
  bool known = false;
  for (int i = 1; i <= core::kTrackRowsUsed; ++i) {
    // Starts just after the newest row and ends on it, which gives the points oldest first. With
    // 10 rows and the newest at 3, i = 1 gives row 4, i = 7 gives row 10, i = 8 wraps to row 1 and
    // i = 10 gives row 3.
    const int row = (newest + i - 1) % core::kTrackRowsUsed + 1;
    const core::Line80& line = db_.track_line(row);
    if (Trimmed(line.Get(stations::position::kCall)) != call) continue;
    std::optional<StationRecord> s = ReadStation(line);
    if (!s) continue;
    points.push_back({s->latitude, s->longitude, ReportUtc(line, now, settings_.time_zone_h)});
  }
  // A station in the position table without track points gets an empty track; 404 is for a call
  // found in neither place.
  for (int r = 0; r <= db_.station_count() && !known; ++r)
    known = Trimmed(db_.position_line(r).Get(stations::position::kCall)) == call;
  if (points.empty() && !known) return {.status = 404, .body = "no such station\n"};
  return {.content_type = "application/gpx+xml", .body = TrackGpx(call, points)};
}

// Message rows count from 1, unlike the station rows. Each row becomes one JSON string, trimmed
// but not split into fields.
std::string Site::Messages() const {
  std::string out = "{\"incoming\":[";
  for (int r = 1; r <= messages_.incoming_count(); ++r) {
    if (r > 1) out += ",";
    out += JsonString(Trimmed(messages_.incoming(r)));
  }
  out += "],\"outgoing\":[";
  for (int r = 1; r <= messages_.outgoing_count(); ++r) {
    if (r > 1) out += ",";
    out += JsonString(Trimmed(messages_.outgoing(r).text.view()));
  }
  out += "],\"bulletins\":[";
  for (int r = 1; r <= messages_.bulletin_count(); ++r) {
    if (r > 1) out += ",";
    out += JsonString(Trimmed(messages_.bulletin(r).view()));
  }
  out += "]}\n";
  return out;
}

std::string Site::Status() const {
  std::string out =
      "{\"uptime_s\":" + std::to_string(int64_t(std::floor(platform_.Monotonic() - started_s_))) +
      ",\"ports\":[";
  for (int n = 1; n <= 2; ++n) {
    const platform::Channel& port = platform_.port(n);
    // One copy of the counters serves the whole entry, so down_since and down_for_s come from the
    // same reading.
    const platform::ChannelStats stats = port.stats();
    if (n > 1) out += ",";
    // down_since is worked out by going back down_s seconds from the clock, and is null while the
    // port is up; down_for_s is written in both cases, cut to whole seconds. Damaged lines are the
    // sum of the channel's own count and its cut lines.
    out += "{\"port\":" + std::to_string(n) + ",\"name\":" + JsonString(port.name()) +
           ",\"kind\":\"" + (port.is_none() ? "none" : KindName(port.kind())) + "\",\"state\":\"" +
           (port.up() ? "up" : "down") + "\",\"down_since\":" +
           (port.up() ? std::string("null")
                      : JsonString(UtcBefore(platform_.clock().Now(), settings_.time_zone_h,
                                             stats.down_s))) +
           ",\"down_for_s\":" + std::to_string(int64_t(stats.down_s)) +
           ",\"reconnects\":" + std::to_string(stats.reconnects) +
           ",\"lines_heard\":" + std::to_string(receiver_.lines_heard(n)) +
           ",\"lines_damaged\":" + std::to_string(stats.damaged + port.cut_lines()) +
           ",\"frames_sent\":" + std::to_string(stats.frames_sent) + "}";
  }
  out += "],\"gateway\":{\"to_internet\":" + std::to_string(gateway_.gated_to_net) +
         ",\"to_rf\":" + std::to_string(gateway_.gated_to_radio) + "}}\n";
  return out;
}

}  // namespace web
