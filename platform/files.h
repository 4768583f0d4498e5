// Files: byte-level reading, and writing that replaces a file only once the
// new one is whole.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file opened by name for reading bytes.
class InputFile {
  public:
    // Opens name; throws PlatformError naming the file when it cannot.
    explicit InputFile(const std::string& name);
    // Opens name, or returns nothing when it cannot be opened or is not a
    // plain file (a directory, a pipe, a device: reads never wait).
    static std::optional<InputFile> try_open(const std::string& name);

    std::int64_t length() const { return length_; }
    // Sets the read position (0-based); positions past the end read nothing.
    void seek(std::int64_t pos);
    // Reads up to n bytes from the position on; fewer at the end of the file.
    std::string read(std::size_t n);

  private:
    InputFile() = default;
    std::ifstream in_;
    std::int64_t length_ = 0;
    std::string name_;
};

// Writes a new file under a temporary name in the target's directory;
// commit() renames it over the target once it is whole. Destroyed without
// commit(), it removes the temporary file and leaves any old file as it was.
// Every failure (bad name, full disk) throws PlatformError naming the file.
class OutputFile {
  public:
    explicit OutputFile(const std::string& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Writes text followed by CR LF.
    void write_line(std::string_view text);
    void commit();

  private:
    std::string name_;
    std::string temp_;
    std::ofstream out_;
    bool committed_ = false;
};

bool file_exists(const std::string& name);
// Deletes a file; throws PlatformError when it exists and cannot be deleted.
void remove_file(const std::string& name);

} // namespace platform
