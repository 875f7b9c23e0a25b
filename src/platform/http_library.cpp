/*
 * Fills one process-wide table of libmicrohttpd function pointers at run time, all or nothing, and
 * hands out read-only access to it.
 */
#include "platform/http_library.h"

#include "platform/shared_library.h"

namespace platform {

namespace {

// The library of the Debian package libmicrohttpd12, by its soname.
constexpr const char* kHttpSoname = "libmicrohttpd.so.12";

HttpLibrary& Loaded() {
  static HttpLibrary library;
  return library;
}

}  // namespace

bool LoadHttp(std::string& why) {
  HttpLibrary& library = Loaded();
  if (library.start_daemon) return true;
  void* handle = OpenLibrary(kHttpSoname, why);
  if (!handle) return false;
  // Pointers are gathered in a local table first, so a library lacking a function leaves the
  // shared one empty and a later call tries again.
  HttpLibrary found;
  std::string missing;
#define VEXO_HTTP_FIND(name) \
  found.name = reinterpret_cast<decltype(found.name)>(FindFunction(handle, "MHD_" #name, missing));
  VEXO_HTTP_FUNCTIONS(VEXO_HTTP_FIND)
#undef VEXO_HTTP_FIND
  if (!missing.empty()) {
    CloseLibrary(handle);
    why = std::string(kHttpSoname) + " lacks" + missing;
    return false;
  }
  library = found;
  return true;
}

const HttpLibrary& Http() { return Loaded(); }

}  // namespace platform
