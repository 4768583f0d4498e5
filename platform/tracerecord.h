// Trace events as they happen, kept as numbers until their text is needed:
// the in-memory trace formats them when trace_lines() is read, a trace file
// as they are written. The text is exactly the one the event would have had
// if it had been formatted at once. Internal to platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

struct TraceRecord {
    enum class Kind : std::uint8_t { text, dac, tone };
    double time = 0; // session seconds
    Kind kind = Kind::text;
    std::uint8_t index = 0, r = 0, g = 0, b = 0; // dac: entry and 6-bit components
    double hz = 0, ticks = 0;                     // tone
    std::string text;                             // text: the event as given

    static TraceRecord of_text(double t, std::string_view s);
    static TraceRecord of_dac(double t, int index, int r, int g, int b);
    static TraceRecord of_tone(double t, double hz, double ticks);
};

// The trace line "TIME EVENT" of a record.
std::string format_record(const TraceRecord& rec);
// A number at least the length of format_record(rec), found without formatting.
std::size_t record_length_bound(const TraceRecord& rec);

// Adds an event to the trace (the session's file, and the in-memory lines
// up to their size limit).
void trace_record(TraceRecord rec);

} // namespace platform::detail
