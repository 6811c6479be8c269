/*
 * Writes the eyepiece picture for the requested moment to a file without a window. It parses the
 * arguments, resolves the zone, site, view and red spot, then draws through the same
 * TelescopeFrameAt and SaveTelescopePicture as the window.
 */
#include "ui/view_command.h"

#include <QString>

#include "app/command_options.h"
#include "app/site_entry.h"
#include "artwork/telescope_picture.h"
#include "events/eyepiece.h"
#include "ui/telescope_frame.h"

namespace ui {

int RunViewCommand(const std::vector<std::string>& args, const app::SavedSettings& saved,
                   std::ostream& err) {
  const app::Parsed<app::CommandRequest> parsed = app::ParseCommandLine(args);
  // A command line that parses but asks for something other than View is also a usage error,
  // reported as "--view is missing".
  if (!parsed || parsed->Kind != app::CommandKind::View) {
    err << "sarvendo: " << (parsed ? "--view is missing" : parsed.Error()) << '\n';
    return 2;
  }
  const app::CommandRequest& request = *parsed;
  const app::SettingsInEffect settings = app::SettingsFor(request, saved, err);
  // A site problem is only a warning; the picture is still drawn with the settings SettingsFor
  // returned.
  if (!settings.SiteProblem.empty())
    err << "sarvendo: " << app::SiteFileWarning(settings.SiteProblem) << '\n';
  const ephemeris::JulianDayUt moment = app::RequestMoment(request, settings.Zone);
  std::optional<events::ObservingSite> place;
  if (settings.Site) place = settings.Site->Place;
  const artwork::TelescopeFrame frame =
      TelescopeFrameAt(moment, settings.Zone, settings.View,
                       request.Zoom == app::PictureZoom::Disc ? artwork::TelescopeZoom::Disc
                                                              : artwork::TelescopeZoom::WholeSystem,
                       place);
  // The picture is square: one side serves as both width and height, with the default size when
  // none was given.
  const int side = request.PictureSize.value_or(app::kDefaultPictureSize);
  const QString path = QString::fromStdString(request.Output);
  const QString problem = artwork::SaveTelescopePicture(
      path, QSize(side, side), events::SeeEyepiece(moment, settings.RedSpot), frame);
  if (!problem.isEmpty()) {
    err << "sarvendo: cannot write " << request.Output << ": " << problem.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace ui
