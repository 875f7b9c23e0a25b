// Libraries a feature opens by name the first time it is used, so that runs without that
// feature (the batch decoder, headless sessions) start without them and without the libraries
// they bring along: the window's SDL, the web server's HTTP library.
#pragma once

#include <string>

namespace platform {

// Opens the library `soname`; null with the loader's reason in `why` when it cannot.
void* OpenLibrary(const char* soname, std::string& why);

// The address of the function `name` in `library`; null, with " name" added to `missing`, when
// the library lacks it.
void* FindFunction(void* library, const char* name, std::string& missing);

// Closes a library whose functions could not all be found.
void CloseLibrary(void* library);

}  // namespace platform
