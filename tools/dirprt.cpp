/*
 * Prints a directory listing in the manner of the DOS directory command. It reads the volume label
 * with findfirst, prints the header lines, and lets getdir fill entries and count. It then formats
 * each entry into fixed-width columns and ends with a line for the count and free space and a line
 * for the total bytes.
 */
#include "tools/dirprt.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "tools/dos.h"
#include "tools/getdir.h"

namespace luminar {

namespace {

// The last n characters of n spaces and the number's decimal text (with a
// space before a number of zero or more).
std::string right(long long v, std::size_t n) {
    // Worked examples: right(7, 2) builds "   7" and keeps " 7"; right(-5, 2) builds "  -5" and
    // keeps "-5". A value wider than n loses its leading digits, so year 1994 at width 2 prints
    // "94".
    const std::string s = std::string(n, ' ') + (v >= 0 ? " " : "") + std::to_string(v);
    return s.substr(s.size() - n);
}

std::string two_digits(long long v) {
    std::string s(1, '0');
    s += std::to_string(v);
    return s.substr(s.size() - 2);
}

} // namespace

void dirprt(std::string& path, std::int16_t& attr, std::vector<direntry>& entries,
            std::int16_t& count) {
    attr = static_cast<std::int16_t>(attr & 63);

    const std::string drive = path.substr(0, 1);
    std::array<char, kSearchRecordBytes> rec;
    rec.fill(' ');
    findfirst(8, drive + ":\\*.*" + std::string(1, '\0'), rec);
    // When findfirst finds nothing, rec keeps the blanks from fill, so the label prints as spaces.
    const std::string label = std::string(rec.data() + 30, 8) + std::string(rec.data() + 39, 3);

    platform::print(" Volume in drive " + drive + " is '" + label + "'");
    platform::print(" Directory of " + path);
    platform::print("");

    getdir(path, attr, entries, count);

    long long total = 0;
    // The loop is bounded by both count and entries.size(), so a count larger than the vector
    // never indexes past its end.
    for (std::int16_t i = 0; i < count && static_cast<std::size_t>(i) < entries.size(); ++i) {
        const direntry& e = entries[static_cast<std::size_t>(i)];
        std::string line(e.text());
        line += ' ';
        if (e.attr & 16)
            line += "<DIR>    ";
        else
            line += right(e.size, 8) + " ";
        line += right(e.month, 2) + "-" + two_digits(e.day) + "-" + right(e.year, 2) + " ";
        int hour = e.hour;
        const char* ap = "a";
        if (hour > 11) {
            hour -= 12;
            ap = "p";
        }
        // Turns the 24-hour clock into 12-hour form: hour 0 prints as 12a, hour 12 as 12p, and
        // hour 13 as 1p.
        if (hour == 0) hour = 12;
        line += right(hour, 2) + ":" + two_digits(e.minute) + ap;
        platform::print(line);
        total += e.size;
    }
    platform::print(right(count, 9) + " File(s)" + right(diskfree(), 10) + " bytes free");
    platform::print_using("                  ######### bytes used", {static_cast<double>(total)});
}

} // namespace luminar
