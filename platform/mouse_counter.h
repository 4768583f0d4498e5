// The mouse driver's cursor counter, for a program that must put it back
// after a routine that showed or hid the cursor was cut short.
#pragma once

#include <cstdint>

namespace platform {

// The show/hide counter: the cursor shows when it is 0; hiding lowers it,
// showing raises it up to 0. -1 after a reset. 0 without a driver.
std::int16_t mouse_show_counter();

} // namespace platform
