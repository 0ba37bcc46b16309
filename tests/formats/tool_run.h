#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qbtest {

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder under the system's temporary folder; "" when none can be made.
inline std::filesystem::path makeScratchDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Runs a tool with its arguments (each quoted); returns its exit status and what it wrote on stderr.
struct ToolResult {
    int status;
    std::string errors;
};
inline ToolResult runTool(const std::string& tool, std::initializer_list<std::string> args,
                          const std::filesystem::path& scratch) {
    std::string cmd = "'" + tool + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    const auto errFile = scratch / "stderr.txt";
    cmd += " 2>'" + errFile.string() + "'";
    const int raw = std::system(cmd.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, readAll(errFile)};
}

}  // namespace qbtest
