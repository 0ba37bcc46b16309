// The host's command line: the input is the arguments, one a line. The flags are parsed in the host's
// own source file, so it is compiled in here under another name for its main.
#define main quimbo_host_main
#include "app/main.cpp"
#undef main

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"quimbo"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    qb::HostOptions options;
    bool scaleGiven = false;
    (void)parseFlags(static_cast<int>(words.size()), argv.data(), options, scaleGiven);
    return 0;
}
