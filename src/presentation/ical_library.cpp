/*
 * Opens libical at run time and looks up each function the calendar needs, keeping the reason when
 * one cannot be found. It is opened once, on the first call to IcalMissing or Ical.
 */
#include "presentation/ical_library.h"

#include <dlfcn.h>

namespace presentation {

IcalOpened OpenIcal(const char* soname) {
  IcalOpened opened;
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    opened.Problem = why ? std::string(why) : std::string(soname) + " cannot be opened";
    return opened;
  }
// On a missing symbol the library is closed and the functions found so far stay set, but Problem
// marks the whole set as unusable.
#define SARVENDO_ICAL_FIND(name)                                                     \
  opened.Functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (!opened.Functions.name) {                                                      \
    opened.Problem = std::string(soname) + " lacks " #name;                          \
    dlclose(handle);                                                                 \
    return opened;                                                                   \
  }
  SARVENDO_ICAL_FUNCTIONS(SARVENDO_ICAL_FIND)
#undef SARVENDO_ICAL_FIND
  return opened;
}

namespace {

const IcalOpened& Library() {
  // A function-local static is initialised once, even across threads, and stays for the program's
  // life.
  static const IcalOpened opened = OpenIcal(SARVENDO_LIBICAL_SONAME);
  return opened;
}

}  // namespace

std::optional<std::string> IcalMissing() { return Library().Problem; }

const IcalLibrary& Ical() { return Library().Functions; }

}  // namespace presentation
