#include "app/command_line.h"

#include <algorithm>
#include <string_view>

#include "app/command_options.h"
#include "app/site_entry.h"
#include "presentation/calendar_file.h"

namespace app {

namespace {

// Qt's own options, which QGuiApplication and QApplication take from the
// command line: those followed by a value ("-style fusion" or
// "-style=fusion") and those standing alone.
constexpr std::string_view kQtOptionsWithValue[] = {"-platform",
                                                    "-platformpluginpath",
                                                    "-platformtheme",
                                                    "-plugin",
                                                    "-qwindowgeometry",
                                                    "-geometry",
                                                    "-qwindowicon",
                                                    "-icon",
                                                    "-qwindowtitle",
                                                    "-title",
                                                    "-session",
                                                    "-style",
                                                    "-stylesheet",
                                                    "-display",
                                                    "-name",
                                                    "-qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb",
                                         "-dograb",  "-sync",        "-testability"};

bool OneOf(std::string_view arg, const auto& names) {
  return std::find(std::begin(names), std::end(names), arg) != std::end(names);
}

// An option that starts a command, alone or with "=" and a value.
bool IsCommandWord(std::string_view arg) {
  const std::string_view name = arg.substr(0, arg.find('='));
  const std::span<const OptionRow> table = OptionTable();
  return std::any_of(table.begin(), table.end(),
                     [name](const OptionRow& row) { return row.Starts && row.Name == name; });
}

}  // namespace

bool IsCommand(const std::vector<std::string>& args) {
  // Anything but Qt's own options gets the help or an error line rather than
  // a window that would hang without a display.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (IsCommandWord(arg)) return true;
    if (OneOf(arg, kQtFlags)) continue;
    if (OneOf(arg, kQtOptionsWithValue)) {
      if (i + 1 < args.size() && IsCommandWord(args[i + 1])) return true;
      ++i;  // its value
      continue;
    }
    const std::size_t equals = arg.find('=');
    if (equals != std::string_view::npos && OneOf(arg.substr(0, equals), kQtOptionsWithValue))
      continue;
    return true;
  }
  return false;
}

bool DrawsPicture(const std::vector<std::string>& args) {
  const Parsed<CommandRequest> parsed = ParseCommandLine(args);
  return parsed && parsed->Kind == CommandKind::View;
}

int RunCommand(const std::vector<std::string>& args, const SavedSettings& saved, std::ostream& out,
               std::ostream& err) {
  const Parsed<CommandRequest> parsed = ParseCommandLine(args);
  if (!parsed) {
    err << "sarvendo: " << parsed.Error() << '\n';
    return 2;
  }
  const CommandRequest& request = *parsed;
  if (request.Kind == CommandKind::Help) {
    out << HelpText();
    return 0;
  }
  if (request.Kind == CommandKind::Version) {
    out << "sarvendo " << kVersion << '\n';
    out.flush();
    return out ? 0 : 1;
  }
  if (!CommandRow(request.Kind)->Run) {
    // A picture: only the windowed program draws it.
    err << "sarvendo: " << CommandRow(request.Kind)->Name << " is drawn by sarvendo-window\n";
    return 1;
  }
  const SettingsInEffect settings = SettingsFor(request, saved, err);
  if (!settings.Site) {
    // One line either way: the site needed and the file's not usable say so together.
    for (const OptionRow& row : OptionTable()) {
      if (!row.NeedsSite || !OneOf(row.Name, request.Given)) continue;
      err << "sarvendo: " << row.Name
          << " needs a site: " << (settings.SiteProblem.empty() ? "" : settings.SiteProblem + "; ")
          << "give --site LAT,LON or set one in the Site window\n";
      return 2;
    }
  }
  // The window's words: such a file is no site, and it stays as it is.
  if (!settings.SiteProblem.empty())
    err << "sarvendo: " << SiteFileWarning(settings.SiteProblem) << '\n';
  if (request.Format == OutputFormat::Ics) {
    if (const std::optional<std::string> missing = presentation::CalendarWriterMissing()) {
      err << "sarvendo: cannot write a calendar: " << *missing << '\n';
      return 1;
    }
  }
  CommandRow(request.Kind)->Run(request, settings, out);
  out.flush();
  return out ? 0 : 1;
}

}  // namespace app
