#include "core/user_store.h"

#include "eng/io/key_value_store.h"

namespace qb {

int getStoredInt(const std::string& key, int defaultValue) {
    return eng::KeyValueStore::getInstance()->getIntegerForKey(key, defaultValue);
}

void setStoredInt(const std::string& key, int value) {
    eng::KeyValueStore::getInstance()->setIntegerForKey(key, value);
}

bool getStoredBool(const std::string& key, bool defaultValue) {
    return eng::KeyValueStore::getInstance()->getBoolForKey(key, defaultValue);
}

void setStoredBool(const std::string& key, bool value) {
    eng::KeyValueStore::getInstance()->setBoolForKey(key, value);
}

}  // namespace qb
