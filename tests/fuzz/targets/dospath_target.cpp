// Fuzz target: the DOS path services on any bytes. The first byte is the
// attribute mask of the search, the rest the path (zero bytes included,
// as a caller's buffer may hold them). Runs in a small folder tree of its
// own, made in the current directory; each input starts there.
#include "targets.h"

#include "tools/dos.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

namespace {

// Removes the tree when the program ends.
struct Tree {
    std::string root;
    ~Tree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// A folder tree with 8.3 names, long names, names that share their first
// characters, a hidden name and a read-only file.
Tree make_tree() {
    // Made in the current directory rather than the system's temporary
    // folder: ".." leads from the tree to its parents, and a search there
    // should meet a few names, not every other program's temporary files.
    std::string tmpl = (std::filesystem::current_path() / "dos_fuzz_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    const std::string root = tmpl;
    for (const char* d : {"/SUB", "/SUB/deeper", "/Long folder name", "/.hidden"})
        ::mkdir((root + d).c_str(), 0755);
    for (const char* f : {"/A.TXT", "/readme", "/Long file name.text", "/longfile one.pcx",
                          "/longfile two.pcx", "/x.y.z", "/SUB/b.pcx", "/SUB/deeper/c"}) {
        std::ofstream(root + f) << "data";
    }
    ::chmod((root + "/readme").c_str(), 0444);
    return {root};
}

} // namespace

int dos_paths(const std::uint8_t* data, std::size_t size) {
    static const Tree tree = make_tree();
    const std::string& root = tree.root;
    if (::chdir(root.c_str()) != 0) std::abort();
    if (size == 0) return 0;
    const luminar::i16 attr = data[0];
    const std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::array<char, luminar::kSearchRecordBytes> rec{};
    if (luminar::findfirst(attr, path, rec) == 0) {
        for (int i = 0; i < 64 && luminar::findnext(rec) == 0; ++i) {
        }
    }
    std::array<char, luminar::kCurdirBytes> cwd{};
    if (luminar::changedir(path) == 0) {
        (void)luminar::curdir(0, cwd);
        (void)luminar::findfirst(attr, "*.*", rec);
    }
    // A made-up record: findnext must not trust what it holds.
    std::array<char, luminar::kSearchRecordBytes> junk{};
    for (std::size_t i = 0; i < junk.size() && i + 1 < size; ++i)
        junk[i] = static_cast<char>(data[i + 1]);
    (void)luminar::findnext(junk);
    return 0;
}

} // namespace fuzz
