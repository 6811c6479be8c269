// One process that reads or writes the settings, for the tests that need a
// process of its own: one run as another user, one killed during a save, one
// whose peak memory is measured, two saving at once.
//
//   settings_tool read FOLDER                  prints the stored offset
//   settings_tool write FOLDER OFFSET [named]  "named": no unnamed new file
//   settings_tool race FOLDER OFFSET OTHER N   N saves of OFFSET; every read
//                                              between them must give OFFSET
//                                              or OTHER
// The folder is the program folder; there is no user folder. Exit status 0
// when all went well, 1 otherwise, with the cause on stderr.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/settings_file.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: settings_tool read|write|race FOLDER [OFFSET [OTHER N | named]]\n");
  return 2;
}

std::int16_t Offset(const char* text) { return static_cast<std::int16_t>(std::atoi(text)); }

}  // namespace

int main(int argc, char** argv) {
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
  if (command == "write" && (argc == 4 || argc == 5)) {
    settings::WriteOptions options;
    options.UnnamedNewFile = !(argc == 5 && std::strcmp(argv[4], "named") == 0);
    const settings::Outcome written = settings::WriteSettingsFile(places, Offset(argv[3]), options);
    if (!written) {
      std::fprintf(stderr, "%s\n", settings::Describe(written).c_str());
      return 1;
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
  return Usage();
}
