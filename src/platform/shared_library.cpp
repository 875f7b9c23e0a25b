/*
 * Opens, searches and closes shared libraries through the dynamic loader, handing failures back as
 * text.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

void* OpenLibrary(const char* soname, std::string& why) {
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    why = reason ? reason : soname;
  }
  return library;
}

void* FindFunction(void* library, const char* name, std::string& missing) {
  void* function = dlsym(library, name);
  if (!function) (missing += ' ') += name;
  return function;
}

void CloseLibrary(void* library) {
  if (library) dlclose(library);
}

}  // namespace platform
