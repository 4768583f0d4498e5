// Whether the sprite sheet can be used, for a warning to the player. The
// game itself goes on either way: a sheet that is missing or refused leaves
// its sprites blank, as it always has.
#pragma once

#include <string>

namespace kestrevance {

// Empty when the file at path is a 256-colour PCX file the PCX reader
// takes; otherwise what is wrong with it ("was not found", "cannot be
// read", "is not a 256-colour PCX file").
std::string sheet_problem(const std::string& path);

} // namespace kestrevance
