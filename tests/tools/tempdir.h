// A scratch directory for the directory tests: built under the system's
// temporary folder, removed with everything in it at the end. Also keeps
// and restores the process's current directory.
#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <utime.h>

namespace testutil {

class TempDir {
  public:
    TempDir() {
        old_cwd_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumtools-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::current_path(old_cwd_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of size bytes.
    void file(const std::string& name, std::size_t size) const {
        std::ofstream out(*this / name, std::ios::binary);
        out << std::string(size, 'x');
    }
    void dir(const std::string& name) const { std::filesystem::create_directory(*this / name); }

  private:
    std::filesystem::path old_cwd_;
    std::string path_;
};

// Sets a modification time given in local time.
inline void set_local_mtime(const std::string& path, int year, int month, int day, int hour,
                            int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    utimbuf times{t, t};
    ::utime(path.c_str(), &times);
}

} // namespace testutil
