// Where the program keeps its setting, and reading or writing it into the
// shared state.
#pragma once

#include "astro/module1.h"
#include "settings/settings_file.h"

namespace ui {

// The executable's folder, and the per-user configuration folder Qt names
// for the application.
settings::SettingsPlaces DefaultSettingsPlaces();

class SettingsAccess {
 public:
  explicit SettingsAccess(settings::SettingsPlaces places) : places_(std::move(places)) {}

  void Read(astro::Module1& state) const { state.TimeZoneOffset = settings::ReadSettings(places_); }
  bool Write(const astro::Module1& state) const {
    return settings::WriteSettings(places_, state.TimeZoneOffset);
  }

 private:
  settings::SettingsPlaces places_;
};

}  // namespace ui
