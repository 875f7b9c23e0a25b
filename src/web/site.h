// The station's resources on the web: the page that shows its screen and takes its keys, the
// position list as GeoJSON and JSON, one station's track as GPX, the messages and the ports'
// status. Answered on the main thread when the platform's web server asks (see
// platform/web_server.h), so it reads the tables as they stand, without copies or locks.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/web_server.h"

namespace core {
struct Settings;
}
namespace stations {
class Database;
}
namespace messages {
class Store;
}
namespace tnc {
class Receiver;
}
namespace gateway {
class Gateway;
}

namespace web {

// The page: the live screen scaled to the window, keys and clicks sent back. Everything it
// needs is in it.
extern const char kPage[];

class Site : public platform::WebResponder {
 public:
  Site(const stations::Database& db, const messages::Store& messages, const tnc::Receiver& receiver,
       const gateway::Gateway& gateway, const core::Settings& settings,
       platform::Platform& platform);
  platform::WebReply Answer(const platform::WebRequest& request) override;

 private:
  std::string Stations(bool geojson) const;
  platform::WebReply Track(const std::string& call) const;
  std::string Messages() const;
  std::string Status() const;
  std::string LastHeard(std::string_view call) const;

  const stations::Database& db_;
  const messages::Store& messages_;
  const tnc::Receiver& receiver_;
  const gateway::Gateway& gateway_;
  const core::Settings& settings_;
  platform::Platform& platform_;
  double started_s_;
};

}  // namespace web
