// user.dat from outside, and the folders around it.
//
// Input, plain: the whole file, in a writable program folder with no user
// folder. The offset written afterwards is bytes 0-1 of the input (signed
// 16-bit, little-endian; a missing byte is zero).
//
// Input beginning with "SVfs": three bytes that lay out the folders (the
// program folder, its user.dat, the user folder; see LayFolders), then the
// bytes of every regular file laid down, whose bytes 0-1 are also the offset
// written. The checks there hold whatever the layout: a read changes nothing
// but an empty user.dat it may create; a save that fails changes no file; a
// save that succeeds changes only the file it names, to the record followed by
// that file's old bytes beyond it, leaves no temporary, and is what the next
// read gives; no file outside the two folders changes except through a link
// of the running user.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_shortcuts.h"
#include "tests/settings/settings_test_support.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Check;
using testsupport::Bytes;
using testsupport::ReadFile;
using testsupport::SetImmutable;

// One folder for the whole process, emptied before every run. It sits in
// memory when the system offers that, since every write is synced.
class Folder {
 public:
  Folder() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "sarvendo-settings-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path_ = pattern;
  }
  ~Folder() {
    Empty();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

  // A folder made read-only, for root too where the file system allows.
  void Lock(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SetImmutable(folder, true);
    locked_.push_back(folder);
  }

  void Empty() {
    std::error_code ec;
    for (const fs::path& folder : locked_) {
      SetImmutable(folder, false);
      fs::permissions(folder, fs::perms::owner_all, ec);
    }
    locked_.clear();
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path(), ec);
  }

 private:
  fs::path path_;
  std::vector<fs::path> locked_;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  Check(out != nullptr, "the input can be laid down as user.dat");
  if (size > 0) Check(std::fwrite(data, 1, size, out) == size, "the input is written whole");
  Check(std::fclose(out) == 0, "the input file closes");
}

std::int16_t LittleEndianAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  std::uint16_t raw = 0;
  if (size > at) raw = data[at];
  if (size > at + 1) raw |= static_cast<std::uint16_t>(data[at + 1] << 8);
  return static_cast<std::int16_t>(raw);
}

bool OnlyUserDat(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "user.dat") return false;
    ++count;
  }
  return count == 1;
}

int PlainInput(const std::uint8_t* data, std::size_t size) {
  Folder& folder = TheFolder();
  folder.Empty();
  const settings::SettingsPlaces places{folder.Path(), {}};
  const fs::path file = folder.Path() / "user.dat";

  if (size == 0) {
    // No file at all: reading creates it empty and reads 0.
    Check(testsupport::ReadSettings(places) == 0, "an absent file reads as offset 0");
    Check(fs::is_regular_file(file) && fs::file_size(file) == 0,
          "reading an absent file creates it empty");
  }
  WriteFile(file, data, size);

  Check(testsupport::ReadSettings(places) == LittleEndianAt(data, size, 18),
        "ReadSettings gives bytes 18-19 little-endian, missing bytes as zero");
  Check(ReadFile(file) == Bytes(data, data + size), "reading leaves the file as it was");

  const std::int16_t offset = LittleEndianAt(data, size, 0);
  Check(testsupport::WriteSettings(places, offset), "WriteSettings succeeds in a writable folder");

  Bytes expected(std::max(size, settings::kRecordSize), 0);
  const auto raw = static_cast<std::uint16_t>(offset);
  expected[18] = static_cast<std::uint8_t>(raw & 0xFF);
  expected[19] = static_cast<std::uint8_t>(raw >> 8);
  if (size > settings::kRecordSize) {
    std::copy(data + settings::kRecordSize, data + size, expected.begin() + settings::kRecordSize);
  }
  Check(ReadFile(file) == expected,
        "the file is 18 zero bytes, the offset and the old bytes beyond the record");
  Check(OnlyUserDat(folder.Path()), "writing leaves no other file behind");
  Check(testsupport::ReadSettings(places) == offset, "the written offset reads back");
  return 0;
}

// ---- the folders around the file ------------------------------------------

// Every entry under the fuzz folder: its type and, for a file, its bytes, for
// a link, where it leads.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& root) {
  Snapshot snapshot;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const fs::file_status status = fs::symlink_status(path, ec);
    std::string what;
    switch (status.type()) {
      case fs::file_type::regular: {
        const Bytes bytes = ReadFile(path);
        what = "file:" + std::string(bytes.begin(), bytes.end());
        break;
      }
      case fs::file_type::symlink:
        what = "link:" + fs::read_symlink(path, ec).string();
        break;
      case fs::file_type::directory:
        what = "folder";
        break;
      default:
        what = "other";
    }
    snapshot[path.string()] = what;
  }
  return snapshot;
}

struct Layout {
  settings::SettingsPlaces Places;
  fs::path Secret;           // where another user's link leads
  bool ForeignLink = false;  // there is such a link, or such a hard link
  fs::path HardLink;         // that hard link, which counts as no file
};

// The record behind another user's links: its offset tells a read through
// them from one of the laid-down files.
const Bytes kSecret = {'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S',  'S',  'S', 'S',
                       'S', 'S', 'S', 'S', 'S', 'S', 'S', 0x34, 0x12, 't'};
constexpr std::int16_t kSecretOffset = 0x1234;
constexpr std::uint32_t kStranger = 65534;

// A link that belongs to another user; true when it could be given away.
bool StrangersLink(const fs::path& target, const fs::path& link) {
  fs::create_symlink(target, link);
  return ::lchown(link.c_str(), kStranger, kStranger) == 0 && ::geteuid() != kStranger;
}

// A folder only root may enter, holding the secret record as `file`.
void SecretFolder(const fs::path& folder, const fs::path& file) {
  fs::create_directories((folder / file).parent_path());
  WriteFile(folder / file, kSecret.data(), kSecret.size());
  fs::permissions(folder, fs::perms::owner_all);
}

// A path as the snapshot names it: through any linked folder to the real one.
std::string Key(const fs::path& path) {
  std::error_code ec;
  return (fs::weakly_canonical(path.parent_path(), ec) / path.filename()).string();
}

// byte 0, the program folder: 0 writable, 1 missing, 2 a plain file, 3
// read-only, 4 a link to a writable folder, 5 another user's link (root
// only; otherwise ours) to a root-only folder holding a user.dat.
// byte 1, its user.dat: 0 none, 1 a file, 2 a folder, 3 a named pipe, 4 a
// socket, 5 a dangling link, 6 a link to itself, 7 our link to a file
// elsewhere, 8 a link to /dev/zero, 9 another user's link (root only;
// otherwise ours) to a file elsewhere, 10 a file under another name case, 11
// a file nobody may read or write, 12 a second name (hard link) of a
// root-only file in a program folder of another user's (root only).
// byte 2, the user folder: 0 none, 1 missing, 2 empty, 3 with a file, 4 under
// a plain file, 5 read-only with a file, 6 with a folder named user.dat, 7
// our link to a folder elsewhere, 8 its parent another user's link to a
// root-only folder holding Sarvendo/user.dat, 9 another user's link to a
// root-only folder holding a user.dat.
Layout LayFolders(Folder& folder, std::uint8_t programState, std::uint8_t entryState,
                  std::uint8_t userState, const Bytes& contents) {
  const fs::path root = folder.Path();
  const auto lay = [&contents](const fs::path& file) {
    WriteFile(file, contents.data(), contents.size());
  };
  Layout layout;
  fs::create_directories(root / "elsewhere");
  lay(root / "elsewhere" / "real.dat");
  fs::create_directories(root / "secret");
  layout.Secret = root / "secret" / "root-only";
  WriteFile(layout.Secret, kSecret.data(), kSecret.size());

  fs::path program = root / "program";
  switch (programState % 6) {
    case 1:
      break;
    case 2:
      lay(program);
      break;
    case 4:
      fs::create_directories(root / "real-program");
      fs::create_symlink("real-program", program);
      program = root / "real-program";
      break;
    case 5:
      SecretFolder(root / "secret-program", "user.dat");
      layout.ForeignLink |= StrangersLink(root / "secret-program", program);
      break;
    default:
      fs::create_directories(program);
  }
  layout.Places.ProgramFolder = root / "program";

  // Another user's link leads to a folder laid out already, which holds a
  // user.dat of its own.
  if (programState % 6 != 5 && fs::is_directory(program)) {
    const fs::path entry = program / "user.dat";
    switch (entryState % 13) {
      case 1:
        lay(entry);
        break;
      case 2:
        fs::create_directory(entry);
        break;
      case 3:
        ::mkfifo(entry.c_str(), 0644);
        break;
      case 4: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (entry.string().size() < sizeof address.sun_path) {
          std::strcpy(address.sun_path, entry.c_str());
          ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        ::close(fd);
        break;
      }
      case 5:
        fs::create_symlink("nowhere", entry);
        break;
      case 6:
        fs::create_symlink("user.dat", entry);
        break;
      case 7:
        fs::create_symlink(root / "elsewhere" / "real.dat", entry);
        break;
      case 8:
        fs::create_symlink("/dev/zero", entry);
        break;
      case 9:
        layout.ForeignLink |= StrangersLink(layout.Secret, entry);
        break;
      case 10:
        lay(program / "User.DAT");
        break;
      case 11:
        lay(entry);
        fs::permissions(entry, fs::perms::none);
        break;
      case 12:
        fs::create_hard_link(layout.Secret, entry);
        if (::geteuid() == 0 && ::chown(program.c_str(), kStranger, kStranger) == 0) {
          layout.ForeignLink = true;
          layout.HardLink = entry;
        }
        break;
      default:
        break;
    }
    if (programState % 6 == 3) folder.Lock(program);
  }

  const fs::path user = root / "config" / "Sarvendo";
  layout.Places.UserFolder = user;
  switch (userState % 10) {
    case 0:
      layout.Places.UserFolder.clear();
      break;
    case 2:
      fs::create_directories(user);
      break;
    case 3:
      fs::create_directories(user);
      lay(user / "user.dat");
      break;
    case 4:
      lay(root / "config");
      break;
    case 5:
      fs::create_directories(user);
      lay(user / "user.dat");
      folder.Lock(user);
      break;
    case 6:
      fs::create_directories(user / "user.dat");
      break;
    case 7:
      fs::create_directories(root / "config");
      fs::create_directories(root / "real-user");
      fs::create_symlink(root / "real-user", user);
      break;
    case 8:
      SecretFolder(root / "secret-config", "Sarvendo/user.dat");
      layout.ForeignLink |= StrangersLink(root / "secret-config", root / "config");
      break;
    case 9:
      fs::create_directories(root / "config");
      SecretFolder(root / "secret-user", "user.dat");
      layout.ForeignLink |= StrangersLink(root / "secret-user", user);
      break;
    default:
      break;
  }
  return layout;
}

// What changed between two snapshots, entry by entry.
std::vector<std::string> Changes(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> changed;
  for (const auto& [path, what] : after) {
    const auto old = before.find(path);
    if (old == before.end() || old->second != what) changed.push_back(path);
  }
  for (const auto& [path, what] : before) {
    if (!after.count(path)) changed.push_back(path);
  }
  return changed;
}

// Whether a path leads into one of the folders only another user's links
// point to.
bool InSecret(const fs::path& root, const fs::path& path) {
  const std::string key = Key(path);
  for (const char* folder : {"secret", "secret-program", "secret-config", "secret-user"}) {
    if (key.rfind((root / folder).string() + "/", 0) == 0) return true;
  }
  return false;
}

bool IsNewFolder(const Snapshot& before, const Snapshot& after, const std::string& path) {
  return !before.count(path) && after.at(path) == "folder";
}

int FolderInput(const std::uint8_t* data, std::size_t size) {
  Folder& folder = TheFolder();
  folder.Empty();
  const Bytes contents(data + 3, data + size);
  const Layout layout = LayFolders(folder, data[0], data[1], data[2], contents);
  const settings::SettingsPlaces& places = layout.Places;
  const fs::path root = folder.Path();

  // Reading creates at most an empty user.dat (and the user folder for it).
  const Snapshot start = Take(root);
  const settings::ReadOutcome read = settings::ReadSettingsFile(places);
  const Snapshot afterRead = Take(root);
  for (const std::string& path : Changes(start, afterRead)) {
    const bool createdEmpty = !start.count(path) && afterRead.count(path) &&
                              afterRead.at(path) == "file:" && path == Key(read.File) &&
                              fs::path(path).filename() == "user.dat";
    Check(createdEmpty || IsNewFolder(start, afterRead, path),
          "a read changes nothing but an empty user.dat it creates");
  }
  if (layout.ForeignLink) {
    Check(read.File != layout.Secret, "no read through another's link");
    Check(!InSecret(root, read.File), "no read in a folder behind another's link");
    Check(read.Stored != kSecretOffset ||
              LittleEndianAt(contents.data(), contents.size(), 18) == kSecretOffset,
          "the record behind another's link is never read");
  }

  const std::int16_t offset = LittleEndianAt(contents.data(), contents.size(), 0);
  const settings::Outcome written = settings::WriteSettingsFile(places, offset);
  const Snapshot afterWrite = Take(root);
  const std::vector<std::string> changed = Changes(afterRead, afterWrite);
  if (!written) {
    Check(written.Failure != settings::Problem::None, "a failure has a cause");
    for (const std::string& path : changed) {
      Check(IsNewFolder(afterRead, afterWrite, path), "a failed save changes no file");
    }
    return 0;
  }
  for (const std::string& path : changed) {
    if (IsNewFolder(afterRead, afterWrite, path)) continue;
    Check(path == Key(written.File), "a save changes only the file it names");
  }
  Check(fs::symlink_status(written.File).type() == fs::file_type::regular,
        "the saved file is a regular file");
  const Bytes now = ReadFile(written.File);
  Bytes expected(settings::kRecordSize, 0);
  const auto raw = static_cast<std::uint16_t>(offset);
  expected[settings::kOffsetLowByte] = static_cast<std::uint8_t>(raw & 0xFF);
  expected[settings::kOffsetHighByte] = static_cast<std::uint8_t>(raw >> 8);
  const auto old = afterRead.find(Key(written.File));
  const bool noFile = !layout.HardLink.empty() && Key(written.File) == Key(layout.HardLink);
  if (old != afterRead.end() && old->second.rfind("file:", 0) == 0 && !noFile) {
    const std::string_view oldBytes = std::string_view(old->second).substr(5);
    if (oldBytes.size() > settings::kRecordSize) {
      expected.insert(expected.end(), oldBytes.begin() + settings::kRecordSize, oldBytes.end());
    }
  }
  Check(now == expected, "the saved file is the record and the old bytes beyond it");
  if (layout.ForeignLink) {
    Check(written.File != layout.Secret, "no save through another's link");
    Check(!InSecret(root, written.File), "no save in a folder behind another's link");
  }
  Check(testsupport::ReadSettings(places) == offset, "the written offset is the one read next");
  return 0;
}

constexpr std::string_view kFolderTag = "SVfs";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.substr(0, kFolderTag.size()) == kFolderTag && size >= kFolderTag.size() + 3) {
    return FolderInput(data + kFolderTag.size(), size - kFolderTag.size());
  }
  return PlainInput(data, size);
}
