// Text from outside (script lines, file names) made safe to show on a
// terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with control characters written as escapes, so that a message
// that quotes it cannot move the cursor, change colours or ring the bell:
// \t \n \r, and \xHH for the other bytes below 20h, for 7Fh, for the C1
// controls (U+0080..U+009F) and for every byte that is not part of a
// well-formed UTF-8 character. Printable ASCII and other UTF-8 characters
// stay as they are.
std::string printable(std::string_view text);

} // namespace platform
