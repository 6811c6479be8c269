#include "ui/settings_access.h"

#include "app/module1.h"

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
  return outcome;
}

}  // namespace ui
