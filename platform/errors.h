// Failures of platform services.
//
// Every service of the platform layer that cannot do its job (a file that
// cannot be opened or written, a full disk, a capture into an array that is
// too small, a broken input script, no window or audio where one is
// required) throws PlatformError with a message that names what failed,
// typically the file. Programs catch it at their entry, restore the display
// and print the message.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
