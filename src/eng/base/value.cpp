/*
 * Stores one value of a changeable kind and converts it on request. The type tag says which store
 * counts: the number union, the string, or one of the two owned containers. asFloat() and most
 * kinds in asInt() go through asDouble(), so text is parsed in one place. A kind with no reading
 * in the requested form gives 0, false, "" or a shared empty container instead of an error. The
 * non-const container getters are different: they may change the kind of the value itself.
 */
#include "eng/base/value.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eng/base/checked.h"

namespace eng {

namespace {

// The const getters return references, so the empty answer must be an object that outlives the
// call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Lenient number reading: leading blanks, an optional sign, digits; anything else reads as 0.
double parseNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    // strtod takes the longest numeric start, so "12abc" reads as 12, while "abc" leaves end at
    // begin and gives 0. Out of range text such as "1e999" gives 0 instead of infinity; errno is
    // cleared beforehand because strtod does not reset it on success.
    if (end == begin || errno == ERANGE) return 0.0;
    return v;
}

std::string formatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Prefer the shortest text that reads back to the same value ("0.5", not "0.50000000000000000").
    for (int prec = 1; prec <= 17; ++prec) {
        char shortBuf[64];
        std::snprintf(shortBuf, sizeof shortBuf, "%.*g", prec, v);
        // 0.1 already matches at precision 1. NaN never equals itself, so it runs through every
        // precision and returns the text in buf.
        if (std::strtod(shortBuf, nullptr) == v) return shortBuf;
    }
    return buf;
}

}  // namespace

Value::Value(int v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { num_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { num_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { num_.b = v; }
// A null pointer becomes an empty STRING, not NONE; std::string itself must not be built from
// null.
Value::Value(const char* v) : type_(Type::STRING), str_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), str_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& o) { *this = o; }
Value::Value(Value&& o) noexcept { *this = std::move(o); }
Value::~Value() = default;

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    // Copy first: `o` may live inside one of our own containers.
    Value copy;
    copy.type_ = o.type_;
    copy.num_ = o.num_;
    copy.str_ = o.str_;
    if (o.vec_) copy.vec_ = std::make_unique<ValueVector>(*o.vec_);
    if (o.map_) copy.map_ = std::make_unique<ValueMap>(*o.map_);
    *this = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    type_ = o.type_;
    num_ = o.num_;
    str_ = std::move(o.str_);
    vec_ = std::move(o.vec_);
    map_ = std::move(o.map_);
    // Without this the source would keep a VECTOR or MAP tag with a null pointer behind it, which
    // the mutable getters and operator== would dereference.
    o.reset();
    return *this;
}

void Value::reset() {
    type_ = Type::NONE;
    num_ = {};
    str_.clear();
    vec_.reset();
    map_.reset();
}

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER:
            return num_.i;
        case Type::FLOAT:
            return num_.f;
        case Type::DOUBLE:
            return num_.d;
        case Type::BOOLEAN:
            return num_.b ? 1.0 : 0.0;
        case Type::STRING:
            return parseNumber(str_);
        default:
            return 0.0;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::INTEGER:
            return num_.i;
        case Type::BOOLEAN:
            return num_.b ? 1 : 0;
        default:
            // "12" and "12.7" both read as 12, like a C conversion of the number; NaN reads as 0.
            return checkedInt(asDouble());
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return num_.b;
        case Type::INTEGER:
            return num_.i != 0;
        case Type::FLOAT:
            return num_.f != 0.0f;
        case Type::DOUBLE:
            return num_.d != 0.0;
        case Type::STRING:
            // The comparison is exact and case-sensitive, and the text is not parsed as a number:
            // "0" is false, but "0.0" and "False" are true.
            return !(str_.empty() || str_ == "0" || str_ == "false" || str_ == "NO" || str_ == "no");
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::STRING:
            return str_;
        case Type::INTEGER:
            return std::to_string(num_.i);
        case Type::FLOAT:
            return formatNumber(num_.f);
        case Type::DOUBLE:
            return formatNumber(num_.d);
        case Type::BOOLEAN:
            return num_.b ? "true" : "false";
        default:
            return "";
    }
}

// The pointer is set only while the kind is VECTOR, so testing it also tests the kind.
const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

ValueVector& Value::asValueVector() {
    // A mutable view turns the value into a vector, so callers can fill it in place.
    if (type_ != Type::VECTOR) {
        reset();
        type_ = Type::VECTOR;
        vec_ = std::make_unique<ValueVector>();
    }
    return *vec_;
}

// Like the vector form, this discards a value of another kind: calling it on the string "a" leaves
// an empty map. Use the const overload for reading only.
ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) {
        reset();
        type_ = Type::MAP;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

bool Value::operator==(const Value& o) const {
    // Kinds are never converted for comparison, so the integer 1, the double 1.0 and the string
    // "1" are all different.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::INTEGER:
            return num_.i == o.num_.i;
        case Type::FLOAT:
            return num_.f == o.num_.f;
        case Type::DOUBLE:
            return num_.d == o.num_.d;
        case Type::BOOLEAN:
            return num_.b == o.num_.b;
        case Type::STRING:
            return str_ == o.str_;
        case Type::VECTOR:
            // Dereferencing needs no check, because wherever the tag becomes VECTOR or MAP the
            // matching container is set with it.
            return *vec_ == *o.vec_;
        case Type::MAP:
            return *map_ == *o.map_;
    }
    return false;
}

}  // namespace eng
