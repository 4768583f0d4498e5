/*
 * Lists the directory entries that match a pattern, using two search passes: one counts the
 * matches, the other decodes each raw search record into a direntry. word_at reads little-endian
 * 16-bit fields out of the record. fill_entry unpacks the attribute, the packed time and date, the
 * 32-bit size and the name, laid out in 12 characters. The count from the first pass bounds the
 * second, so the array sized from it is never overrun.
 */
#include "tools/getdir.h"

#include <algorithm>
#include <array>

#include "tools/dos.h"

namespace luminar {

namespace {

using Record = std::array<char, kSearchRecordBytes>;

// Low byte first: bytes 0x34, 0x12 give 0x1234.
unsigned word_at(const Record& r, std::size_t at) {
    return static_cast<unsigned char>(r[at]) | (static_cast<unsigned char>(r[at + 1]) << 8);
}

// Time packs hour in bits 11-15, minute in bits 5-10 and the raw seconds field in bits 0-4. For
// example, t = 0x6C2F gives hour 13, minute 33 and field 15. Date packs year-1980 in bits 9-15,
// month in 5-8 and day in 0-4.
void fill_entry(direntry& e, const Record& r) {
    e.attr = static_cast<unsigned char>(r[kFindAttr]);
    const unsigned t = word_at(r, kFindTime);
    const unsigned d = word_at(r, kFindDate);
    e.hour = static_cast<std::int16_t>((t / 2048) & 31);
    e.minute = static_cast<std::int16_t>((t / 32) & 63);
    e.second = static_cast<std::int16_t>(t & 31);
    e.month = static_cast<std::int16_t>((d / 32) & 15);
    e.day = static_cast<std::int16_t>(d & 31);
    e.year = static_cast<std::int16_t>(d / 512 + 1980);
    e.size = static_cast<std::int32_t>(
        word_at(r, kFindSize) | (static_cast<std::uint32_t>(word_at(r, kFindSize + 2)) << 16));

    // The name runs from kFindName to the first zero byte, or to the record's end if there is
    // none.
    std::string_view text(r.data() + kFindName, kSearchRecordBytes - kFindName);
    text = text.substr(0, text.find('\0'));
    std::string laid;
    const auto dot = text.find('.');
    // Directories and names without a dot are kept as they are. Other names are padded to 8.3
    // form, so "AB.C" becomes "AB      .C  ". Any name is then padded or cut to exactly 12
    // characters.
    if ((e.attr & 16) || dot == std::string_view::npos) {
        laid = std::string(text);
    } else {
        laid = (std::string(text.substr(0, dot)) + std::string(8, ' ')).substr(0, 8) + "." +
               (std::string(text.substr(dot + 1)) + std::string(3, ' ')).substr(0, 3);
    }
    laid.resize(12, ' ');
    std::copy_n(laid.begin(), 12, e.name.begin());
}

} // namespace

void getdir(std::string& path, std::int16_t& attr, std::vector<direntry>& entries,
            std::int16_t& count) {
    constexpr std::int16_t kMaxCount = 32767;
    // The search is given a zero-terminated pattern. A path that already ends in a zero byte is
    // left alone, so a repeated call does not add a second one.
    if (path.empty() || path.back() != '\0') path.push_back('\0');

    Record rec;
    rec.fill(' ');
    std::int16_t found = 0;
    // Counting pass. It stops at 32,767 so the count fits in the 16-bit result.
    for (auto r = findfirst(attr, path, rec); r == 0 && found < kMaxCount; r = findnext(rec))
        ++found;

    // One spare record past the last entry. All records start zeroed, and record 0 gets a 12-space
    // name.
    entries.assign(static_cast<std::size_t>(found) + 1, direntry{});
    entries[0].name.fill(' ');

    rec.fill(' ');
    count = 0;
    // The reading pass restarts the search and is capped at found, so entries added since the
    // count cannot overrun the array.
    for (auto r = findfirst(attr, path, rec); r == 0 && count < found; r = findnext(rec)) {
        fill_entry(entries[static_cast<std::size_t>(count)], rec);
        ++count;
    }
    // Entries that vanished between the passes: the spare follows the last one read.
    entries.resize(static_cast<std::size_t>(count) + 1);
    // With nothing read, record 0 is the zero record with a 12-space name.
    if (count == 0) {
        entries[0] = direntry{};
        entries[0].name.fill(' ');
    }
}

} // namespace luminar
