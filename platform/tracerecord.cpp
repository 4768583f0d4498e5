// Formatting of trace records: "%.4f" session time, one space, the event.
#include "platform/tracerecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::detail {

TraceRecord TraceRecord::of_text(double t, std::string_view s) {
    TraceRecord r;
    r.time = t;
    r.text.assign(s);
    return r;
}

TraceRecord TraceRecord::of_dac(double t, int index, int r, int g, int b) {
    TraceRecord rec;
    rec.time = t;
    rec.kind = Kind::dac;
    rec.index = static_cast<std::uint8_t>(index);
    rec.r = static_cast<std::uint8_t>(r);
    rec.g = static_cast<std::uint8_t>(g);
    rec.b = static_cast<std::uint8_t>(b);
    return rec;
}

TraceRecord TraceRecord::of_tone(double t, double hz, double ticks) {
    TraceRecord rec;
    rec.time = t;
    rec.kind = Kind::tone;
    rec.hz = hz;
    rec.ticks = ticks;
    return rec;
}

namespace {

void append_g(std::string& out, double v) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%g", v);
    out.append(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void append_int(std::string& out, int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Characters of "%.4f" of t at most: sign, whole digits, point, 4 decimals.
// Rounding to 4 decimals can add a whole digit (9.99996 -> 10.0000), which
// the + 1 before counting covers; NaN and infinities print shorter.
std::size_t time_length_bound(double t) {
    double v = std::fabs(t) + 1.0;
    std::size_t digits = 1;
    while (v >= 10.0 && digits < 400) {
        v /= 10.0;
        ++digits;
    }
    return digits + 6;
}

} // namespace

std::string format_record(const TraceRecord& rec) {
    // The time as a 32-byte buffer holds it, like every trace line's time.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", rec.time);
    std::string line;
    line.reserve(40 + rec.text.size());
    line += buf;
    line += ' ';
    switch (rec.kind) {
    case TraceRecord::Kind::text:
        line += rec.text;
        break;
    case TraceRecord::Kind::dac:
        line += "dac ";
        append_int(line, rec.index);
        line += ' ';
        append_int(line, rec.r);
        line += ' ';
        append_int(line, rec.g);
        line += ' ';
        append_int(line, rec.b);
        break;
    case TraceRecord::Kind::tone:
        line += "tone ";
        append_g(line, rec.hz);
        line += ' ';
        append_g(line, rec.ticks);
        break;
    }
    return line;
}

std::size_t record_length_bound(const TraceRecord& rec) {
    const std::size_t head = time_length_bound(rec.time) + 1;
    switch (rec.kind) {
    case TraceRecord::Kind::dac:
        return head + 16; // "dac 255 63 63 63"
    case TraceRecord::Kind::tone:
        return head + 5 + 13 + 1 + 13; // "%g" is at most 13 characters ("-1.79769e+308")
    default:
        return head + rec.text.size();
    }
}

} // namespace platform::detail
