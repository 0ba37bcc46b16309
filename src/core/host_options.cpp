/*
 * One function-local object holds the options, built with its defaults on first use.
 */
#include "core/host_options.h"

namespace qb {

namespace {
HostOptions& storage() {
    static HostOptions options;
    return options;
}
}  // namespace

const HostOptions& hostOptions() { return storage(); }

void setHostOptions(const HostOptions& options) { storage() = options; }

}  // namespace qb
