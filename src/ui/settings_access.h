// Where the program keeps its settings (the time zone, the site), and reading
// or writing them into the shared state.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_places.h"
#include "settings/site_file.h"

namespace app {
struct Module1;
}  // namespace app

namespace ui {

// OK rewrites the whole file on the GUI thread; beyond this many bytes of data
// after the record it refuses and says so rather than freeze the window.
inline constexpr std::uint64_t kLargestRewrittenTail = 16 * 1024 * 1024;

class SettingsAccess {
 public:
  explicit SettingsAccess(settings::SettingsPlaces places) : places_(std::move(places)) {}
  // Beside the program or in the user's folder, as the program runs.
  static SettingsAccess Default() { return SettingsAccess(settings::DefaultSettingsPlaces()); }

  // An offset no time zone has is used as 0; the file keeps it until OK.
  settings::ReadOutcome Read(app::Module1& state) const;
  settings::Outcome Write(const app::Module1& state) const;

  // A damaged site.ini leaves no site; the file stays until the site window's OK.
  settings::SiteReadOutcome ReadSite(app::Module1& state) const;
  // Neither a site nor a Red Spot: a file that says so.
  settings::Outcome WriteSite(const settings::SiteFileContents& contents) const {
    return settings::WriteSiteFile(places_, contents);
  }
  // The view saved with the site and Red Spot the file holds now, read again
  // so that a save elsewhere is kept and a damaged file is not replaced. Why
  // it was not saved, in a few words; empty when it was.
  std::string WriteView(const settings::TelescopeView& view) const;

 private:
  settings::SettingsPlaces places_;
};

}  // namespace ui
