// The guarded save of a settings file at the place the walk found
// (placed_entry.h): the new file is made whole beside the old one and renamed
// over it (file_replacement.h), with the old file's permissions, owner and,
// when asked, its bytes beyond the new head.
#pragma once

#include "settings/placed_entry.h"
#include "settings/placed_file.h"

namespace settings {

// Replaces the place's file (or makes its entry) with `contents`. A file
// opened at the place that is no regular file fails; one that is another
// user's second name swapped in meanwhile is replaced without taking its
// bytes or permissions. Root's new file goes to the owner of another user's
// folder, and root's save of another user's file leaves it theirs. A failure
// leaves the old file as it was.
Outcome SaveAt(const Place& place, const PlacedContents& contents);

}  // namespace settings
