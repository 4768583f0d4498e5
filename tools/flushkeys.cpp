/*
 * Drains the keyboard buffer, reading keys until inkey returns empty.
 */
#include "tools/flushkeys.h"

#include "platform/keyboard.h"

namespace luminar {
void flushkeys() {
    while (!platform::inkey().empty()) {
    }
}
} // namespace luminar
