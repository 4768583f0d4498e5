// Temporary file names of saves, and the removal of those a killed save
// left behind.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/tempname.h"

namespace platform {

namespace detail {

namespace {
constexpr std::string_view kPrefix = ".luminar-save-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomBytes = 6;
} // namespace

std::string temp_template() {
    std::string t(kPrefix);
    t += std::to_string(::getpid());
    t += '-';
    t.append(kRandomBytes, 'X');
    t += kSuffix;
    return t;
}

pid_t temp_name_pid(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return -1;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10) return -1;
    if (name.size() - dash - 1 != kRandomBytes) return -1;
    long long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        pid = pid * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return -1;
    return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : -1;
}

} // namespace detail

int remove_stale_temporaries(const std::string& folder, std::int64_t max_age_seconds) {
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (dfd < 0) return 0;
    DIR* dir = ::fdopendir(dfd);
    if (dir == nullptr) {
        ::close(dfd);
        return 0;
    }
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    int removed = 0;
    const int saved_errno = errno;
    while (const dirent* e = ::readdir(dir)) {
        const pid_t pid = detail::temp_name_pid(e->d_name);
        if (pid <= 0 || pid == ::getpid()) continue;
        // The entry itself, never what a link leads to.
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (now - static_cast<std::int64_t>(st.st_mtime) < max_age_seconds) continue;
        // A save that is still running may keep its file open for long
        // (the layout designer writes while the user works).
        if (::kill(pid, 0) == 0 || errno == EPERM) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    errno = saved_errno;
    return removed;
}

} // namespace platform
