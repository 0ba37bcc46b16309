// namesc: compiles assets/names.txt (line n = name table entry n, the first line being entry 0) into the
// scrambled 3,000 x 64-byte table that the program links in.
//
//   namesc NAMES.txt OUT.bin
//
// A name longer than 63 bytes, a control character, a name given twice or more than 3,000 lines stops the
// build with the line at fault; the output is only replaced when the whole table is good.
#include <cstdio>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/file_io.h"
#include "formats/name_table.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: namesc NAMES.txt OUT.bin\n";
        return 2;
    }
    const std::string inPath = argv[1];
    std::string text;
    if (!tools::readFile(inPath, text)) {
        std::cerr << inPath << ": cannot read\n";
        return 1;
    }

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }

    int errors = 0;
    auto fail = [&](std::size_t entry, const std::string& what) {
        std::cerr << inPath << ":" << entry + 1 << ": entry " << entry << ": " << what << "\n";
        ++errors;
    };
    if (lines.size() > static_cast<std::size_t>(qb::kNameTableEntryCount)) {
        fail(qb::kNameTableEntryCount, "the table holds " + std::to_string(qb::kNameTableEntryCount) +
                                           " entries; this file has " + std::to_string(lines.size()) +
                                           " lines");
    }

    std::vector<std::uint8_t> table(qb::kNameTableBytes, 0);
    std::unordered_map<std::string, std::size_t> firstUse;
    for (std::size_t n = 0; n < lines.size() && n < static_cast<std::size_t>(qb::kNameTableEntryCount); ++n) {
        const std::string& name = lines[n];
        if (name.empty()) continue;
        if (name.size() > static_cast<std::size_t>(qb::kNameTableMaxNameLength)) {
            fail(n, "name of " + std::to_string(name.size()) + " bytes; at most " +
                        std::to_string(qb::kNameTableMaxNameLength) + " fit");
            continue;
        }
        bool control = false;
        for (unsigned char c : name) control = control || c < 0x20 || c == 0x7F;
        if (control) {
            fail(n, "control character in the name");
            continue;
        }
        // One entry, one meaning: the same name twice is almost always a copy-and-paste slip.
        const auto [it, fresh] = firstUse.emplace(name, n);
        if (!fresh) {
            fail(n, "\"" + name + "\" is already entry " + std::to_string(it->second));
            continue;
        }
        std::copy(name.begin(), name.end(),
                  table.begin() + static_cast<std::ptrdiff_t>(n * qb::kNameTableEntrySize));
    }
    if (errors > 0) return 1;

    qb::NameTable::scramble(table.data(), table.size());
    if (!tools::writeFileAtomically(argv[2], table)) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
