/*
 * Converts XML property lists to Value trees and back. For reading, pugixml builds a document,
 * Reader walks it recursively, and the first problem found is kept as a message with its line
 * number; an empty message is what marks success. For writing, a recursive walk appends indented
 * text to one string. The round trip does not keep every type: dates and data become strings, and
 * a float comes back as a double.
 */
#include "eng/io/plist.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <pugixml.hpp>

namespace eng::plist {
namespace {

// Deeper than any file we make; it keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 256;

// An empty string counts as blank.
bool isBlank(const char* s) {
    for (; *s; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    }
    return true;
}

// For " 42\n" the first kept index is 1 and the last is 2, so two characters are copied.
std::string trimmed(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// Serves one parse. It keeps a reference to the source text, which must outlive it, only to turn
// offsets into line numbers.
class Reader {
  public:
    explicit Reader(const std::string& xml) : xml_(xml) {}

    // parse() decides between success and failure by this string alone, so every failing path has
    // to set it.
    std::string error;

    bool read(const pugi::xml_node& node, Value& out, int depth) {
        // The root has depth 0 and each container adds one, so depth 256 is still read and 257 is
        // refused.
        if (depth > kMaxDepth) return fail(node, "values nested too deeply");
        const std::string name = node.name();
        if (name == "dict") return readDict(node, out, depth);
        if (name == "array") return readArray(node, out, depth);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        std::string text;
        // Everything from here on is a plain value, so child elements are refused in one place.
        if (!textOf(node, text)) return false;
        if (name == "string" || name == "date") {
            out = Value(std::move(text));
            return true;
        }
        if (name == "data") {
            // The encoded text is kept as it is, not decoded. Whitespace goes because it only
            // wraps the lines.
            text.erase(std::remove_if(text.begin(), text.end(),
                                      [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }),
                       text.end());
            out = Value(std::move(text));
            return true;
        }
        if (name == "integer") return readInteger(node, trimmed(text), out);
        if (name == "real") return readReal(node, trimmed(text), out);
        return fail(node, "unknown element <" + name + ">");
    }

    // Returns false like failAt(), so callers can report and leave in one statement.
    bool fail(const pugi::xml_node& node, const std::string& message) {
        return failAt(node.offset_debug(), message);
    }

    bool failAt(ptrdiff_t offset, const std::string& message) {
        // Only the first message is kept, so a later report cannot replace the one nearest the
        // cause.
        if (error.empty()) error = "line " + std::to_string(lineOf(offset)) + ": " + message;
        return false;
    }

  private:
    int lineOf(ptrdiff_t offset) const {
        if (offset < 0) return 1;
        const auto end = xml_.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(xml_.size()));
        return 1 + static_cast<int>(std::count(xml_.begin(), end, '\n'));
    }

    // Stray text between the elements of a container is a mistake in the file, not a value.
    bool checkContainerText(const pugi::xml_node& child, const char* container) {
        // Blank text and other non-element nodes, such as comments, pass and are skipped by the
        // callers.
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !isBlank(child.value())) {
            return fail(child, std::string("unexpected text inside <") + container + ">");
        }
        return true;
    }

    // Children must alternate between key and value, and haveKey says which one is due. out is
    // assigned only after the whole dictionary has been read.
    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        std::string key;
        bool haveKey = false;
        // Remembered so that a key left without a value at the end is reported at its own line.
        pugi::xml_node keyNode;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                if (!checkContainerText(child, "dict")) return false;
                continue;
            }
            if (!haveKey) {
                if (std::string(child.name()) != "key") {
                    return fail(child, std::string("expected <key> in <dict>, found <") + child.name() + ">");
                }
                if (!textOf(child, key)) return false;
                haveKey = true;
                keyNode = child;
                continue;
            }
            // Two keys in a row: the message names the first one, which is still waiting for its
            // value.
            if (std::string(child.name()) == "key") return fail(child, "key \"" + key + "\" has no value");
            Value value;
            if (!read(child, value, depth + 1)) return false;
            // When a key appears twice, the later value wins.
            map[key] = std::move(value);
            haveKey = false;
        }
        if (haveKey) return fail(keyNode, "key \"" + key + "\" has no value");
        out = Value(std::move(map));
        return true;
    }

    // Keeps document order; one bad item fails the whole array.
    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                if (!checkContainerText(child, "array")) return false;
                continue;
            }
            Value value;
            if (!read(child, value, depth + 1)) return false;
            items.push_back(std::move(value));
        }
        out = Value(std::move(items));
        return true;
    }

    // Joins all text and CDATA pieces, since a comment or a CDATA section splits the text into
    // several nodes. Reading only the first would cut the value short.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        out.clear();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, std::string("<") + node.name() + "> cannot hold <" + child.name() + ">");
            }
        }
        return true;
    }

    bool readInteger(const pugi::xml_node& node, const std::string& text, Value& out) {
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be mistaken for a new one.
        errno = 0;
        const long long v = std::strtoll(begin, &end, 10);
        // The empty test is needed because for "" the end pointer already stands on the
        // terminator. For "12x" it stops at the x.
        if (text.empty() || *end != '\0') return fail(node, "\"" + text + "\" is not an integer");
        if (errno == ERANGE) return fail(node, "integer " + text + " is out of range");
        // Keeps a value that int cannot hold instead of wrapping it.
        if (v < INT_MIN || v > INT_MAX) {
            // 3000000000 is above INT_MAX and becomes the double 3000000000.0. Beyond 2^53 the
            // double may round.
            out = Value(static_cast<double>(v));
        } else {
            out = Value(static_cast<int>(v));
        }
        return true;
    }

    bool readReal(const pugi::xml_node& node, const std::string& text, Value& out) {
        const char* begin = text.c_str();
        char* end = nullptr;
        const double v = std::strtod(begin, &end);
        // Same test as for integers: some text must be present and all of it must be used up.
        if (text.empty() || *end != '\0') return fail(node, "\"" + text + "\" is not a number");
        out = Value(v);
        return true;
    }

    const std::string& xml_;
};

// Quotes need no escape because the result goes only between tags, not into attributes.
void escapeInto(std::string& out, const std::string& text) {
    // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up would pass the test
    // below 0x20 and be written as references.
    for (unsigned char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // Control characters (and CR, which readers fold into LF) survive only as references.
                if (c < 0x20 && c != '\n' && c != '\t') {
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// to_chars gives the shortest text that reads back as the same T, whatever the locale. Keeping T
// matters: the float 0.1f gives "0.1", but widened to double it would give "0.10000000149011612".
template <typename T>
std::string numberText(T v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buf, res.ptr);
}

// Appends v as whole lines at the given tab depth. Containers call it again with indent + 1 for
// their contents.
void writeValue(std::string& out, const Value& v, int indent) {
    const std::string pad(static_cast<size_t>(indent), '\t');
    switch (v.getType()) {
        case Value::Type::MAP: {
            const ValueMap& map = v.asValueMap();
            if (map.empty()) {
                out += pad + "<dict/>\n";
                return;
            }
            // Sorted keys keep written files stable from run to run.
            std::vector<const ValueMap::value_type*> entries;
            // Sorting pointers avoids copying the values; they stay valid because the map is not
            // changed meanwhile.
            for (const auto& e : map) entries.push_back(&e);
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            out += pad + "<dict>\n";
            for (const auto* e : entries) {
                out += pad + "\t<key>";
                escapeInto(out, e->first);
                out += "</key>\n";
                writeValue(out, e->second, indent + 1);
            }
            out += pad + "</dict>\n";
            return;
        }
        case Value::Type::VECTOR: {
            const ValueVector& items = v.asValueVector();
            if (items.empty()) {
                out += pad + "<array/>\n";
                return;
            }
            out += pad + "<array>\n";
            for (const auto& item : items) writeValue(out, item, indent + 1);
            out += pad + "</array>\n";
            return;
        }
        case Value::Type::INTEGER:
            out += pad + "<integer>" + std::to_string(v.asInt()) + "</integer>\n";
            return;
        case Value::Type::FLOAT:
            out += pad + "<real>" + numberText(v.asFloat()) + "</real>\n";
            return;
        case Value::Type::DOUBLE:
            out += pad + "<real>" + numberText(v.asDouble()) + "</real>\n";
            return;
        case Value::Type::BOOLEAN:
            out += pad + (v.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case Value::Type::STRING:
            // No padding goes inside the element, since the reader keeps whitespace in strings as
            // part of the value.
            out += pad + "<string>";
            escapeInto(out, v.asString());
            out += "</string>\n";
            return;
        case Value::Type::NONE:
            // The format has no null; an empty string is the closest a reader will accept.
            out += pad + "<string></string>\n";
            return;
    }
}

}  // namespace

// Returns an empty Value on failure. A caller that passes no error string cannot tell that from
// other results by a message.
Value parse(const std::string& xml, std::string* error) {
    if (error) error->clear();
    pugi::xml_document doc;
    // By default pugixml drops text made only of whitespace. This option keeps it where it is the
    // sole content of an element, so a string holding one space survives.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options);
    Reader reader(xml);
    Value root;
    if (!result) {
        // Blank input gets its own message instead of the parser's general one.
        if (xml.find_first_not_of(" \t\r\n") == std::string::npos) {
            reader.error = "empty input, not a property list";
        } else {
            reader.failAt(result.offset, std::string("malformed XML: ") + result.description());
        }
    } else {
        pugi::xml_node top = doc.document_element();
        // The outer plist element is optional; a bare value as the document's root is read
        // directly.
        if (std::string(top.name()) == "plist") {
            pugi::xml_node value;
            int count = 0;
            for (pugi::xml_node n = top.first_child(); n; n = n.next_sibling()) {
                if (n.type() != pugi::node_element) continue;
                if (!value) value = n;
                // Counting goes on past the first value so that extra ones are reported rather
                // than silently dropped.
                ++count;
            }
            if (count == 0) {
                reader.fail(top, "<plist> holds no value");
            } else if (count > 1) {
                reader.fail(top, "<plist> holds more than one value");
            } else {
                // The result can be ignored because a failure has already filled reader.error.
                reader.read(value, root, 0);
            }
        } else {
            reader.read(top, root, 0);
        }
    }
    if (!reader.error.empty()) {
        if (error) *error = reader.error;
        return Value();
    }
    return root;
}

ValueMap parseDictionary(const std::string& xml, std::string* error) {
    // A local message is used so that failures are noticed even when the caller passes no error
    // string.
    std::string message;
    Value root = parse(xml, &message);
    // The type is checked only after a successful parse; otherwise this text would replace the
    // real cause.
    if (message.empty() && root.getType() != Value::Type::MAP)
        message = "the top-level value is not a dictionary";
    if (error) *error = message;
    if (!message.empty()) return {};
    // root is local, so the map is moved out instead of copied.
    return std::move(root.asValueMap());
}

std::string write(const Value& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // The root value starts at depth 0, so it is not indented under the plist element.
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace eng::plist
