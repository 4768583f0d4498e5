// The names of OutputFile's temporary files: ".luminar-save-PID-XXXXXX.tmp",
// the saving process's id and six random characters. The form is distinct
// enough that stale ones can be recognised and removed.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::detail {

// Characters after the random part (".tmp"), as mkstemps counts them.
inline constexpr int kTempSuffixBytes = 4;

// A template for mkstemps, for this process.
std::string temp_template();

// The process id in name when name has exactly the temporary form; else -1.
pid_t temp_name_pid(std::string_view name);

} // namespace platform::detail
