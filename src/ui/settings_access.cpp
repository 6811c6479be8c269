/*
 * Moves settings between the files at places_ and the shared state. Read and ReadSite copy what
 * they read into the state and also return the outcome, Write saves the offset, and WriteView
 * reads the site file again and rewrites it with only the view replaced.
 */
#include "ui/settings_access.h"

#include "app/module1.h"
#include "app/site_entry.h"

namespace ui {

settings::ReadOutcome SettingsAccess::Read(app::Module1& state) const {
  settings::ReadOutcome outcome = settings::ReadSettingsFile(places_);
  state.TimeZoneOffset = outcome.Offset();
  return outcome;
}

settings::Outcome SettingsAccess::Write(const app::Module1& state) const {
  return settings::WriteSettingsFile(
      places_, state.TimeZoneOffset,
      {.LargestTail = kLargestRewrittenTail, .UnnamedNewFile = true});
}

settings::SiteReadOutcome SettingsAccess::ReadSite(app::Module1& state) const {
  settings::SiteReadOutcome outcome = settings::ReadSiteFile(places_);
  state.Site = outcome.Site;
  state.RedSpot = outcome.RedSpot;
  state.TelescopeView = outcome.View;
  return outcome;
}

std::string SettingsAccess::WriteView(const settings::TelescopeView& view) const {
  const settings::SiteReadOutcome read = settings::ReadSiteFile(places_);
  // A site file with a problem is not rewritten; its problem text goes back to the caller instead.
  if (std::string problem = app::SiteFileProblem(read); !problem.empty()) return problem;
  const settings::Outcome written =
      settings::WriteSiteFile(places_, {read.Site, read.RedSpot, view});
  return written ? std::string() : settings::Describe(written);
}

}  // namespace ui
