// The recovery copy: the canvas, its palette and its file name, kept in the
// user's state directory while there are unsaved changes, so that a crash
// or a killed studio loses little work; the next start offers it.
#pragma once

#include <optional>
#include <string>

#include "studio/canvas.h"

namespace studio {

// The folder of the recovery copy: $XDG_STATE_HOME/luminar-studio, else
// $HOME/.local/state/luminar-studio; "" when neither variable is set.
std::string recovery_folder();
// The recovery file's path in that folder ("" without a folder).
std::string recovery_path();

struct Recovered {
    Snapshot canvas;
    std::string name; // the picture's file name, "" for a picture not saved yet
};

// Writes the copy (creating the folder, user-only, when missing) under a
// temporary name and renames it into place, so that a copy on disk is
// always whole. Throws platform::PlatformError when it cannot.
void write_recovery(const Recovered& r);
// The copy on disk; nothing when there is none. Throws
// platform::PlatformError when the file is there but is not a whole copy.
std::optional<Recovered> read_recovery();
// Removes the copy (nothing to do when there is none). Throws
// platform::PlatformError when it cannot.
void remove_recovery();

} // namespace studio
