/*
 * Opens a log file for appending and installs a recorder that writes each text it is given as one
 * tab-separated line.
 */
#include "core/text_fit_log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/localisation.h"

namespace qb {

bool startTextFitLog(const std::string& path) {
    auto out = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*out) {
        std::fprintf(stderr, "quimbo: cannot write %s; no text fit log\n", path.c_str());
        return false;
    }
    // The lambda's shared pointer keeps the stream open after this function returns.
    setTextFitRecorder([out](const TextFitRecord& r) {
        std::string text = r.text;
        for (char& c : text) {
            // A raw tab or line break would split the record: "a\tb\nc" is written as "a b#c".
            if (c == '\n') c = '#';
            if (c == '\t' || c == '\r') c = ' ';
        }
        // One write per line, so processes appending to one file keep their lines whole.
        std::ostringstream line;
        line << r.textId << '\t' << r.fontSize << '\t' << r.box.width << '\t' << r.box.height << '\t'
             << (r.layoutBox ? 1 : 0) << '\t' << r.lines << '\t' << r.lineWidth << '\t' << text << '\n';
        *out << line.str();
        out->flush();
    });
    return true;
}

}  // namespace qb
