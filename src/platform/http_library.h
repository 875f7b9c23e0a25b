// The web server's HTTP library (libmicrohttpd), loaded when --web starts the server rather
// than when the program starts: every other run then starts without it and without the TLS
// libraries it brings along, whose start-up work would otherwise come with every batch run.
// The web server calls it through Http().
#pragma once

#include <microhttpd.h>

#include <string>

namespace platform {

// The functions the web server uses, without their MHD_ prefix.
// clang-format off
#define VEXO_HTTP_FUNCTIONS(X)                                                                    \
  X(add_response_header) X(create_response_from_buffer) X(destroy_response) X(get_daemon_info)    \
  X(lookup_connection_value) X(queue_response) X(resume_connection) X(start_daemon)               \
  X(stop_daemon) X(suspend_connection)
// clang-format on

struct HttpLibrary {
#define VEXO_HTTP_POINTER(name) decltype(&::MHD_##name) name = nullptr;
  VEXO_HTTP_FUNCTIONS(VEXO_HTTP_POINTER)
#undef VEXO_HTTP_POINTER
};

// Loads the library the first time (later calls return true at once); false with the reason in
// `why` when it is missing or lacks a function.
bool LoadHttp(std::string& why);
// The loaded library; LoadHttp must have succeeded.
const HttpLibrary& Http();

}  // namespace platform
