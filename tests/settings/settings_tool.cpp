// One process that reads or writes the settings, for the tests that need a
// process of its own: one run as another user, one killed during a save, one
// whose peak memory is measured, two saving at once.
//
//   settings_tool read FOLDER                  prints the stored offset
//   settings_tool write FOLDER OFFSET [named] [--peak=FILE]
//                                              "named": no unnamed new file;
//                                              the peak resident memory in
//                                              KiB goes to FILE
//   settings_tool race FOLDER OFFSET OTHER N   N saves of OFFSET; every read
//                                              between them must give OFFSET
//                                              or OTHER
//   settings_tool churn PROGRAM USER OFFSET N [site]
//                                              N reads and saves of OFFSET
//                                              with both folders ("-": none);
//                                              a read may give 0 or OFFSET,
//                                              failed saves are allowed and
//                                              their causes printed, once each;
//                                              "site": of site.ini, with
//                                              OFFSET as its latitude (0: no
//                                              site read)
//   settings_tool site-read FOLDER             prints site.ini's latitude, or
//                                              "none"
//   settings_tool site-write FOLDER LATITUDE   saves a site at that latitude
//   settings_tool swap A B STOP                exchanges the entries A and B
//                                              until the file STOP exists
//   settings_tool remove FILE STOP             removes FILE again and again
//                                              until the file STOP exists
//   settings_tool places                       prints the user folder the
//                                              environment gives
// Unless named, the folder is the program folder and there is no user folder.
// Exit status 0 when all went well, 1 otherwise, with the cause on stderr.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "settings/settings_file.h"
#include "settings/site_file.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: settings_tool read|write|race|churn|swap|remove|places ... (see the "
               "source)\n");
  return 2;
}

std::int16_t Offset(const char* text) { return static_cast<std::int16_t>(std::atoi(text)); }

settings::SiteSettings SiteAt(int latitude) {
  settings::SiteSettings site;
  site.Latitude = latitude;
  site.Longitude = 13.4;
  return site;
}

// The latitude read from site.ini, 0 for no site.
int SiteLatitude(const settings::SiteReadOutcome& read) {
  return read.Site ? static_cast<int>(read.Site->Latitude) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "places") == 0) {
    std::printf("%s\n", settings::DefaultSettingsPlaces().UserFolder.c_str());
    return 0;
  }
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const settings::SettingsPlaces places{argv[2], {}};
  if (command == "read") {
    const settings::ReadOutcome read = settings::ReadSettingsFile(places);
    if (!read) {
      std::fprintf(stderr, "%s\n", settings::Describe(read).c_str());
      return 1;
    }
    std::printf("%d\n", read.Stored);
    return 0;
  }
  if (command == "write" && argc >= 4) {
    settings::WriteOptions options;
    const char* peak = nullptr;
    for (int i = 4; i < argc; ++i) {
      if (std::strcmp(argv[i], "named") == 0) {
        options.UnnamedNewFile = false;
      } else if (std::strncmp(argv[i], "--peak=", 7) == 0) {
        peak = argv[i] + 7;
      } else {
        return Usage();
      }
    }
    const settings::Outcome written = settings::WriteSettingsFile(places, Offset(argv[3]), options);
    if (!written) {
      std::fprintf(stderr, "%s\n", settings::Describe(written).c_str());
      return 1;
    }
    if (peak) {
      std::ifstream status("/proc/self/status");
      std::ofstream out(peak);
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) out << std::atol(line.c_str() + 6) << "\n";
      }
    }
    return 0;
  }
  if (command == "race" && argc == 6) {
    const std::int16_t mine = Offset(argv[3]);
    const std::int16_t other = Offset(argv[4]);
    const long count = std::atol(argv[5]);
    for (long i = 0; i < count; ++i) {
      const settings::Outcome written = settings::WriteSettingsFile(places, mine);
      if (!written) {
        std::fprintf(stderr, "save %ld: %s\n", i, settings::Describe(written).c_str());
        return 1;
      }
      const settings::ReadOutcome read = settings::ReadSettingsFile(places);
      if (!read || (read.Stored != mine && read.Stored != other)) {
        std::fprintf(stderr, "read %ld: %d (%s)\n", i, read.Stored,
                     settings::Describe(read).c_str());
        return 1;
      }
    }
    return 0;
  }
  if (command == "site-read") {
    const settings::SiteReadOutcome read = settings::ReadSiteFile(places);
    if (!read) {
      std::fprintf(stderr, "%s\n", settings::Describe(read).c_str());
      return 1;
    }
    if (read.Site) {
      std::printf("%d\n", SiteLatitude(read));
    } else {
      std::printf("none\n");
    }
    return 0;
  }
  if (command == "site-write" && argc == 4) {
    const settings::Outcome written = settings::WriteSiteFile(places, SiteAt(std::atoi(argv[3])));
    if (!written) {
      std::fprintf(stderr, "%s\n", settings::Describe(written).c_str());
      return 1;
    }
    return 0;
  }
  if (command == "churn" && (argc == 6 || (argc == 7 && std::strcmp(argv[6], "site") == 0))) {
    const bool site = argc == 7;
    const auto folder = [](const char* text) {
      return std::strcmp(text, "-") == 0 ? std::filesystem::path() : std::filesystem::path(text);
    };
    const settings::SettingsPlaces both{folder(argv[2]), folder(argv[3])};
    const std::int16_t mine = Offset(argv[4]);
    const long count = std::atol(argv[5]);
    long saved = 0;
    long zeros = 0;
    std::set<std::string> causes;
    for (long i = 0; i < count; ++i) {
      int got = 0;
      std::filesystem::path from;
      if (site) {
        const settings::SiteReadOutcome read = settings::ReadSiteFile(both);
        got = SiteLatitude(read);
        from = read.File;
      } else {
        const settings::ReadOutcome read = settings::ReadSettingsFile(both);
        got = read.Stored;
        from = read.File;
      }
      if (got != 0 && got != mine) {
        std::fprintf(stderr, "read %ld gave %d from %s\n", i, got, from.c_str());
        return 1;
      }
      zeros += got == 0;
      const settings::Outcome written = site ? settings::WriteSiteFile(both, SiteAt(mine))
                                             : settings::WriteSettingsFile(both, mine);
      saved += static_cast<bool>(written);
      if (!written) causes.insert(settings::Describe(written));
    }
    std::printf("%ld reads gave 0, %ld saves of %ld went through\n", zeros, saved, count);
    for (const std::string& cause : causes) std::printf("failed: %s\n", cause.c_str());
    return 0;
  }
  if (command == "remove" && argc == 4) {
    long removed = 0;
    while (::access(argv[3], F_OK) != 0) removed += ::unlink(argv[2]) == 0;
    std::printf("%ld removals\n", removed);
    return 0;
  }
  if (command == "swap" && argc == 5) {
    long swaps = 0;
    while (::access(argv[4], F_OK) != 0) {
      if (::renameat2(AT_FDCWD, argv[2], AT_FDCWD, argv[3], RENAME_EXCHANGE) == 0) ++swaps;
    }
    std::printf("%ld swaps\n", swaps);
    return 0;
  }
  return Usage();
}
