// The walk to a settings file in one folder: the folder opened name by name
// (folders.h), the file's entry found by its name in any case, and the
// running user's links followed to a regular file. What the folder offers is
// a Place; placed_file.h chooses between the two folders' places.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/folders.h"
#include "settings/settings_file.h"

namespace settings {

// The problem an errno stands for.
Problem ProblemOf(int error);
// An outcome of `problem` for `file`.
Outcome FailureAt(Problem problem, int error, std::filesystem::path file);
// An outcome of the problem `error` stands for.
Outcome SystemFailureAt(int error, std::filesystem::path file);

// A file with several names may be another user's second name for a file
// they cannot read; only ours, in a folder of ours, is taken as ours.
bool OwnNames(const struct stat& file, uid_t folderOwner);

// What one folder offers.
struct Place {
  std::filesystem::path FolderPath;
  OpenedFolder Folder;
  Outcome Unusable;       // why the folder could not be opened or listed
  std::string EntryName;  // the file's entry, or the name a new file gets
  bool Entry = false;     // there is such an entry, maybe a stranger's link

  // The regular file holding the record: the entry or the end of our own links.
  bool File = false;
  UniqueFd FileFolder;
  uid_t FileFolderOwner = 0;
  std::string FileName;
  std::filesystem::path FilePath;

  // The file's entry is there but is no usable file.
  Problem Blocked = Problem::None;
  int BlockedError = 0;

  int WriteFolder() const { return File ? FileFolder.Get() : Folder.Fd.Get(); }
  const std::string& WriteName() const { return File ? FileName : EntryName; }
  std::filesystem::path WritePath() const { return File ? FilePath : FolderPath / EntryName; }
};

// The file named `fileName` (any case: the exact name first, else the first
// match in name order) in `folderPath`, which `create` makes when missing.
Place Locate(const std::filesystem::path& folderPath, std::string_view fileName,
             bool create = false);

// The place has a file the running user may read.
bool CanRead(const Place& place);

// Why the place cannot hold the file; None when it can.
Outcome Hindrance(const Place& place);

bool CanHold(const Place& place);

// The file at the place, opened for reading without following a link and
// without waiting on a pipe put there meanwhile; its status in `status`.
UniqueFd OpenFile(const Place& place, struct stat& status);

}  // namespace settings
