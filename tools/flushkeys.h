// flushkeys: drops every key waiting in the keyboard buffer.
#pragma once

namespace luminar {
// Takes waiting keys and drops them until none is left; returns at once
// when none is waiting.
void flushkeys();
} // namespace luminar
