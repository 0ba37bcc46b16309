// The property-list reader, every conversion a caller may ask of what it read, and the writer.
#include <cstdlib>

#include "eng/io/plist.h"
#include "fuzz_input.h"

namespace {

void convertAll(const eng::Value& v) {
    (void)v.asInt();
    (void)v.asFloat();
    (void)v.asDouble();
    (void)v.asBool();
    (void)v.asString();
    if (v.getType() == eng::Value::Type::VECTOR) {
        for (const eng::Value& item : v.asValueVector()) convertAll(item);
    } else if (v.getType() == eng::Value::Type::MAP) {
        for (const auto& [key, item] : v.asValueMap()) convertAll(item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml = fuzz::text(data, size);
    std::string error;
    const eng::Value root = eng::plist::parse(xml, &error);
    convertAll(root);
    (void)eng::plist::parseDictionary(xml);

    // Tools write settings files with the writer: what it writes must read back to the same text.
    const std::string written = eng::plist::write(root);
    std::string again;
    if (eng::plist::write(eng::plist::parse(written, &again)) != written) std::abort();
    return 0;
}
