/*
 * Reads whole files in binary chunks, and writes through a temporary neighbour that takes the
 * target's name only once every byte is out.
 */
#include "common/file_io.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tools {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data;
    char chunk[1 << 16];
    // The last read usually fails for being short, yet gcount still tells what arrived: 70000
    // bytes come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return false;
    // `out` changes only on success; after a failure the caller's text is intact.
    out = std::move(data);
    return true;
}

bool writeFileAtomically(const fs::path& path, const void* data, std::size_t size) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    bool written = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
            // A full disc may only show when the last bytes are flushed.
            out.close();
            written = !out.fail();
        }
    }
    if (written) {
        fs::rename(tmp, path, ec);
        if (!ec) return true;
    }
    fs::remove(tmp, ec);
    return false;
}

}  // namespace tools
