/*
 * Turns layout JSON into a tree of nodes and, separately, into a timeline that finds those nodes
 * by name. Both routes resolve the file name, read the text and pass it through parseDocument();
 * then build() makes the nodes, or parseTimeline() collects key frames and presets. A bad field
 * costs a warning and keeps its default, and a file that is missing or malformed yields an empty
 * node or timeline, so callers need no failure path. A "layout" field leads from buildOne() back
 * into createNode(), with the depth counted in placeLayout().
 */
#include "eng/layout/layout_loader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>
#include <vector>

#include "eng/base/checked.h"
#include "eng/io/file_utils.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/timeline_presets.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/image_view.h"
#include "eng/ui/layout.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"

namespace eng {

using json = nlohmann::json;

namespace {

// Ranges for what a layout may say. Anything beyond them is a broken file, and clamping where the
// value is read keeps every later sum and cast defined.
constexpr float kMaxCoordinate = 1e6f;  // positions, anchors, scales, rotations
constexpr float kMaxFontSize = 1024.0f;
constexpr int kMaxFrame = 1000000;  // about 4.6 hours at 60 frames a second
constexpr float kMaxSpeed = 1000.0f;
// Nodes nest through "children" arrays, two JSON levels a node. The scene graph is walked
// recursively (drawing, entering, freeing), so a deeper file is refused rather than let it
// exhaust the stack.
constexpr int kMaxNesting = 6000;
// A node takes one level for its object and one for its "children" array, so 6000 nested nodes
// need about 12000 levels. The 8 to spare leave room for the document object and for arrays such
// as "position" inside the deepest node.
constexpr int kMaxJsonDepth = 2 * kMaxNesting + 8;
// A layout placed inside another ("layout" field) may place others in turn; a deeper chain is a
// file that places itself, directly or through others.
constexpr int kMaxLayoutNesting = 8;

// Messages name the file and the node (by its path of names) so an author finds the line.
class Context {
  public:
    explicit Context(std::string source) : source_(std::move(source)) {}

    // An empty `where` also drops its colon. A full line reads: quimbo: layout menu.layout: node
    // "root"/title: "size" should be [x, y].
    void warn(const std::string& where, const std::string& message) const {
        std::fprintf(stderr, "quimbo: layout %s: %s%s%s\n", source_.c_str(), where.c_str(),
                     where.empty() ? "" : ": ", message.c_str());
    }
    const std::string& source() const { return source_; }

  private:
    std::string source_;
};

// --- field readers: true when the field is present and well-formed ------------------

float coordinate(const json& v) { return checkedFloat(v.get<double>(), -kMaxCoordinate, kMaxCoordinate, 0); }

// The length must match exactly, so [1] and [1, 2, 3] are both refused where a pair is wanted.
// Callers may then index the elements and convert them without further checks.
bool isNumberArray(const json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& v : j) {
        if (!v.is_number()) return false;
    }
    return true;
}

// A missing field is silent and a malformed one is warned about; both return false and leave `out`
// untouched, so the caller's default stands. The other readers here keep to the same rule.
bool readVec2(const json& desc, const char* key, Vec2& out, const Context& ctx, const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) return false;
    if (!isNumberArray(*it, 2)) {
        ctx.warn(where, std::string("\"") + key + "\" should be [x, y]");
        return false;
    }
    out = Vec2(coordinate((*it)[0]), coordinate((*it)[1]));
    return true;
}

// One negative side refuses the whole size, while a side that is too large is cut to kMaxReadSize.
bool readSize(const json& desc, const char* key, Size& out, const Context& ctx, const std::string& where) {
    Vec2 v;
    if (!readVec2(desc, key, v, ctx, where)) return false;
    if (v.x < 0 || v.y < 0) {
        ctx.warn(where, std::string("\"") + key + "\" should not be negative");
        return false;
    }
    out = Size(std::min(v.x, kMaxReadSize), std::min(v.y, kMaxReadSize));
    return true;
}

// The range is tested on a double, before any conversion to a byte, since 256 converted directly
// would wrap to 0. A value written as 255.0 is refused because it is not an integer in JSON.
bool byteOk(const json& v) { return v.is_number_integer() && v.get<double>() >= 0 && v.get<double>() <= 255; }

// A scalar field: `accept` checks its kind, `expected` says what it should be.
template <typename T, typename Accept>
bool readScalar(const json& desc, const char* key, T& out, Accept accept, const char* expected,
                const Context& ctx, const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) return false;
    // The kind is checked before get<T>(), which would throw on a mismatch.
    if (!accept(*it)) {
        ctx.warn(where, std::string("\"") + key + "\" should be " + expected);
        return false;
    }
    out = it->template get<T>();
    return true;
}

// A number (or, with `whole`, a whole number) clamped to [lo, hi].
template <typename T>
bool readClamped(const json& desc, const char* key, T& out, bool whole, T lo, T hi, const Context& ctx,
                 const std::string& where) {
    // Read as a double even for whole numbers, so that 5000000000 reaches the clamp intact instead
    // of wrapping in a conversion to int. A double holds each int value exactly, so nothing is
    // lost inside the range.
    double v = 0;
    auto accept = [whole](const json& j) { return whole ? j.is_number_integer() : j.is_number(); };
    if (!readScalar(desc, key, v, accept, whole ? "a whole number" : "a number", ctx, where)) return false;
    if constexpr (std::is_same_v<T, int>) {
        // The present value of `out` is handed on as the fallback, so callers must set it before
        // the call.
        out = checkedInt(v, lo, hi, out);
    } else {
        out = checkedFloat(v, lo, hi, out);
    }
    return true;
}

bool readNumber(const json& desc, const char* key, float& out, const Context& ctx, const std::string& where,
                float lo = -kMaxCoordinate, float hi = kMaxCoordinate) {
    return readClamped(desc, key, out, false, lo, hi, ctx, where);
}

bool readInt(const json& desc, const char* key, int& out, const Context& ctx, const std::string& where,
             int lo = INT_MIN, int hi = INT_MAX) {
    return readClamped(desc, key, out, true, lo, hi, ctx, where);
}

bool readBool(const json& desc, const char* key, bool& out, const Context& ctx, const std::string& where) {
    return readScalar(
        desc, key, out, [](const json& v) { return v.is_boolean(); }, "true or false", ctx, where);
}

bool readString(const json& desc, const char* key, std::string& out, const Context& ctx,
                const std::string& where) {
    return readScalar(
        desc, key, out, [](const json& v) { return v.is_string(); }, "a string", ctx, where);
}

// Prints nothing itself, because it serves both readColor and the "color" keys of a timeline,
// which word their warnings differently. All three values are checked before `out` is written, so
// a bad color never leaves it half changed.
bool parseColor(const json& j, Color3B& out) {
    if (!j.is_array() || j.size() != 3 || !byteOk(j[0]) || !byteOk(j[1]) || !byteOk(j[2])) return false;
    out = Color3B(j[0].get<uint8_t>(), j[1].get<uint8_t>(), j[2].get<uint8_t>());
    return true;
}

bool readColor(const json& desc, const char* key, Color3B& out, const Context& ctx,
               const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) return false;
    if (!parseColor(*it, out)) {
        ctx.warn(where, std::string("\"") + key + "\" should be [r, g, b] with values 0..255");
        return false;
    }
    return true;
}

bool readColor4(const json& desc, const char* key, Color4B& out, const Context& ctx,
                const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) return false;
    const json& j = *it;
    bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
    // The loop does not start if the shape is wrong and stops at the first bad value, so j[i] is
    // read from an array of 3 or 4 entries.
    for (size_t i = 0; ok && i < j.size(); ++i) ok = byteOk(j[i]);
    if (!ok) {
        ctx.warn(where,
                 std::string("\"") + key + "\" should be [r, g, b] or [r, g, b, a] with values 0..255");
        return false;
    }
    // Three values mean an opaque color: [10, 20, 30] becomes (10, 20, 30, 255).
    out = Color4B(j[0].get<uint8_t>(), j[1].get<uint8_t>(), j[2].get<uint8_t>(),
                  j.size() == 4 ? j[3].get<uint8_t>() : uint8_t{255});
    return true;
}

bool readOpacity(const json& desc, const char* key, uint8_t& out, const Context& ctx,
                 const std::string& where) {
    return readScalar(desc, key, out, byteOk, "a whole number 0..255", ctx, where);
}

// --- nodes -----------------------------------------------------------------------------

TextHAlignment hAlignOf(const std::string& s, const Context& ctx, const std::string& where) {
    if (s == "left") return TextHAlignment::LEFT;
    if (s == "center") return TextHAlignment::CENTER;
    if (s == "right") return TextHAlignment::RIGHT;
    ctx.warn(where, "\"hAlign\" should be \"left\", \"center\" or \"right\"");
    return TextHAlignment::LEFT;
}

TextVAlignment vAlignOf(const std::string& s, const Context& ctx, const std::string& where) {
    if (s == "top") return TextVAlignment::TOP;
    if (s == "center") return TextVAlignment::CENTER;
    if (s == "bottom") return TextVAlignment::BOTTOM;
    ctx.warn(where, "\"vAlign\" should be \"top\", \"center\" or \"bottom\"");
    return TextVAlignment::TOP;
}

// A picture named by "frame" (a sprite-sheet frame) or "file" (a file name).
bool readPicture(const json& desc, std::string& name, ui::TextureResType& type, const Context& ctx,
                 const std::string& where) {
    // "frame" is tried first and wins when both fields are given. If it is malformed, its warning
    // is printed and "file" still gets its turn. On false, neither `name` nor `type` has been set.
    if (readString(desc, "frame", name, ctx, where)) {
        type = ui::TextureResType::PLIST;
        return true;
    }
    if (readString(desc, "file", name, ctx, where)) {
        type = ui::TextureResType::LOCAL;
        return true;
    }
    return false;
}

Node* makeSprite(const json& desc, bool hasSize, const Size& size, const Context& ctx,
                 const std::string& where) {
    std::string name;
    ui::TextureResType type;
    if (!readPicture(desc, name, type, ctx, where)) {
        // Without a picture the result is still a sprite, not a plain node, so a timeline's
        // "frame" track can give it one later.
        Sprite* sprite = Sprite::create();
        if (hasSize) sprite->setContentSize(size);
        return sprite;
    }
    // An unlisted name still draws, as a placeholder of the size the layout declares.
    SpriteFrame* frame =
        SpriteFrameCache::getInstance()->getOrPlaceholder(name, hasSize ? size : Size(64, 64));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // One variable serves both flips; that works because it is used only right after a read that
    // succeeded.
    bool flip = false;
    if (readBool(desc, "flipX", flip, ctx, where)) sprite->setFlippedX(flip);
    if (readBool(desc, "flipY", flip, ctx, where)) sprite->setFlippedY(flip);
    return sprite;
}

ui::Text* makeText(const json& desc, const Context& ctx, const std::string& where) {
    std::string text, font;
    float fontSize = 20;
    readString(desc, "text", text, ctx, where);
    readString(desc, "font", font, ctx, where);
    // The lower bound is negative on purpose of the check that follows: -5 stays -5, is noticed as
    // not above 0 and is replaced by 20. With a lower bound above 0 the clamp would hide the
    // mistake. At the other end, 5000 is cut to 1024 without a warning.
    if (readNumber(desc, "fontSize", fontSize, ctx, where, -kMaxFontSize, kMaxFontSize) && fontSize <= 0) {
        ctx.warn(where, "\"fontSize\" should be above 0");
        fontSize = 20;
    }
    ui::Text* label = ui::Text::create(text, font, fontSize);
    Color4B textColor;
    if (readColor4(desc, "textColor", textColor, ctx, where)) label->setTextColor(textColor);
    std::string align;
    if (readString(desc, "hAlign", align, ctx, where))
        label->setTextHorizontalAlignment(hAlignOf(align, ctx, where));
    if (readString(desc, "vAlign", align, ctx, where))
        label->setTextVerticalAlignment(vAlignOf(align, ctx, where));
    return label;
}

// A widget showing a picture; a declared size stretches the picture to it.
template <typename W>
W* sizedPictureWidget(bool hasSize, const Size& size) {
    W* widget = W::create();
    if (hasSize) {
        // Adapting to the picture is switched off before the size is set, and callers load the
        // picture after that. Without a declared size the widget stays as it was created.
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(size);
    }
    return widget;
}

// Builds the types that buildOne lists for it. Button, ImageView and LoadingBar return from their
// own branches; a scroll view and a panel go on to the shared background fields at the end. A type
// that matches no branch becomes a panel, so a new widget type needs a branch here as well as an
// entry in buildOne's list.
ui::Widget* makeWidget(const std::string& type, const json& desc, bool hasSize, const Size& size,
                       const Context& ctx, const std::string& where) {
    std::string picture;
    ui::TextureResType resType = ui::TextureResType::PLIST;
    bool hasPicture = readPicture(desc, picture, resType, ctx, where);
    if (type == "Button") {
        auto* button = sizedPictureWidget<ui::Button>(hasSize, size);
        if (hasPicture) button->loadTextureNormal(picture, resType);
        std::string disabled;
        if (readString(desc, "disabledFrame", disabled, ctx, where)) button->loadTextureDisabled(disabled);
        return button;
    }
    if (type == "ImageView") {
        auto* image = sizedPictureWidget<ui::ImageView>(hasSize, size);
        if (hasPicture) image->loadTexture(picture, resType);
        return image;
    }
    if (type == "LoadingBar") {
        auto* bar = sizedPictureWidget<ui::LoadingBar>(hasSize, size);
        if (hasPicture) bar->loadTexture(picture, resType);
        float percent = 0;
        if (readNumber(desc, "percent", percent, ctx, where)) bar->setPercent(percent);
        std::string direction;
        if (readString(desc, "direction", direction, ctx, where)) {
            // "left" is accepted without a call and leaves the bar's direction as created; any
            // other word is warned about.
            if (direction == "right") {
                bar->setDirection(ui::LoadingBar::Direction::RIGHT);
            } else if (direction != "left") {
                ctx.warn(where, "\"direction\" should be \"left\" or \"right\"");
            }
        }
        return bar;
    }
    ui::Layout* panel = nullptr;
    if (type == "ScrollView") {
        ui::ScrollView* scroll = ui::ScrollView::create();
        if (hasSize) scroll->setContentSize(size);
        Size inner;
        if (readSize(desc, "innerSize", inner, ctx, where)) scroll->setInnerContainerSize(inner);
        std::string direction;
        if (readString(desc, "direction", direction, ctx, where)) {
            if (direction == "vertical") {
                scroll->setDirection(ui::ScrollView::Direction::VERTICAL);
            } else if (direction == "horizontal") {
                scroll->setDirection(ui::ScrollView::Direction::HORIZONTAL);
            } else if (direction == "both") {
                scroll->setDirection(ui::ScrollView::Direction::BOTH);
            } else {
                ctx.warn(where, "\"direction\" should be \"vertical\", \"horizontal\" or \"both\"");
            }
        }
        bool flag = true;
        if (readBool(desc, "scrollBar", flag, ctx, where)) scroll->setScrollBarEnabled(flag);
        if (readBool(desc, "inertia", flag, ctx, where)) scroll->setInertiaScrollEnabled(flag);
        // A scroll view is handled as a ui::Layout from here on, so it takes the same background
        // fields as a panel.
        panel = scroll;
    } else {
        panel = ui::Layout::create();
        if (hasSize) panel->setContentSize(size);
    }
    Color3B bg;
    if (readColor(desc, "bgColor", bg, ctx, where)) {
        // A color also switches the background to solid. "bgOpacity" alone sets the opacity but
        // does not change the background type.
        panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(bg);
    }
    uint8_t bgOpacity = 255;
    if (readOpacity(desc, "bgOpacity", bgOpacity, ctx, where)) panel->setBackGroundColorOpacity(bgOpacity);
    return panel;
}

// Declared ahead because placeLayout needs it, while its body stands with the file functions
// below.
Node* emptyNode();

// The root of another layout file, standing in the tree as one node: the fields beside "layout"
// override the placed root's, and "children" are added after its own.
Node* placeLayout(const std::string& file, const Context& ctx, const std::string& where) {
    // Counts the placements now in progress, across all the nested createNode calls that lead back
    // here. A file that places itself once gets eight copies inside one another; the ninth attempt
    // finds depth 8 and becomes an empty node, which ends the recursion.
    static int depth = 0;
    if (depth >= kMaxLayoutNesting) {
        ctx.warn(where, "layouts placed " + std::to_string(kMaxLayoutNesting) +
                            " deep (does one place itself?); made an empty node");
        return emptyNode();
    }
    // Raised just for the nested load and lowered after it, so layouts placed side by side do not
    // add up; nested ones do.
    ++depth;
    Node* node = LayoutLoader::createNode(file);
    --depth;
    return node;
}

// One node of the tree, without its children; `where` receives its path for messages.
Node* buildOne(const json& desc, const Context& ctx, const std::string& parentPath, std::string& whereOut) {
    if (!desc.is_object()) {
        ctx.warn(parentPath, "a node should be an object; skipped");
        return nullptr;
    }
    std::string name;
    std::string type = "Node";
    std::string where = parentPath;
    // The name is taken quietly first because the path used in warnings is built from it. The
    // readString call below then reports a name of the wrong kind, with that path in place.
    if (desc.contains("name") && desc["name"].is_string()) name = desc["name"].get<std::string>();
    where = parentPath.empty() ? "node \"" + name + "\"" : parentPath + "/" + name;
    readString(desc, "name", name, ctx, where);
    readString(desc, "type", type, ctx, where);

    Size size;
    bool hasSize = readSize(desc, "size", size, ctx, where);

    Node* node = nullptr;
    std::string placed;
    // "layout" is tested before "type", so a node that has both is a placed layout and its type is
    // not used.
    if (readString(desc, "layout", placed, ctx, where)) {
        node = placeLayout(placed, ctx, where);
        // The placed root keeps its own name unless this description gives one. Without this, the
        // setName below would blank it and timeline tracks could no longer find the node by that
        // name.
        if (!desc.contains("name")) name = node->getName();
        if (hasSize) node->setContentSize(size);
    } else if (type == "Node") {
        node = Node::create();
        if (hasSize) node->setContentSize(size);
    } else if (type == "Sprite") {
        node = makeSprite(desc, hasSize, size, ctx, where);
    } else if (type == "Text") {
        node = makeText(desc, ctx, where);
    } else if (type == "Button" || type == "ImageView" || type == "LoadingBar" || type == "ScrollView" ||
               type == "Panel") {
        node = makeWidget(type, desc, hasSize, size, ctx, where);
    } else {
        // A misspelled type still gives a node, so the children below it are not lost.
        ctx.warn(where, "unknown type \"" + type + "\"; made a plain node");
        node = Node::create();
        if (hasSize) node->setContentSize(size);
    }

    node->setName(name);
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    int tag = Node::INVALID_TAG;
    // Set only if the field was read, so a placed layout keeps the tag of its own root. The fields
    // that follow work the same way.
    if (readInt(desc, "tag", tag, ctx, where)) node->setTag(tag);
    Vec2 v;
    if (readVec2(desc, "position", v, ctx, where)) node->setPosition(v);
    if (readVec2(desc, "anchor", v, ctx, where)) node->setAnchorPoint(v);
    if (desc.contains("scale")) {
        const json& s = desc["scale"];
        // A single number scales both axes, so 2 has the same effect as [2, 2].
        if (s.is_number()) {
            node->setScale(coordinate(s));
        } else if (isNumberArray(s, 2)) {
            node->setScale(coordinate(s[0]), coordinate(s[1]));
        } else {
            ctx.warn(where, "\"scale\" should be a number or [x, y]");
        }
    }
    float rotation = 0;
    if (readNumber(desc, "rotation", rotation, ctx, where)) node->setRotation(rotation);
    bool flag = true;
    if (readBool(desc, "visible", flag, ctx, where)) node->setVisible(flag);
    uint8_t opacity = 255;
    if (readOpacity(desc, "opacity", opacity, ctx, where)) node->setOpacity(opacity);
    Color3B color;
    if (readColor(desc, "color", color, ctx, where)) node->setColor(color);
    std::string custom;
    if (readString(desc, "custom", custom, ctx, where)) node->setCustomProperty(custom);

    // These three fields are for widgets; on other nodes they are passed over without a warning.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        if (readBool(desc, "touchEnabled", flag, ctx, where)) widget->setTouchEnabled(flag);
        if (readBool(desc, "enabled", flag, ctx, where)) widget->setEnabled(flag);
        if (readBool(desc, "swallow", flag, ctx, where)) widget->setSwallowTouches(flag);
    }

    // The caller needs the path as the parent path of this node's children.
    whereOut = where;
    return node;
}

// The whole tree, built with a work list rather than recursion so that the depth of a file costs
// heap, not stack. Each node's children are added together and in order.
Node* build(const json& rootDesc, const Context& ctx) {
    struct Pending {
        // Points into the parsed document, which must stay alive and unchanged until build
        // returns.
        const json* desc;
        Node* node;
        std::string where;
    };
    std::string where;
    Node* root = buildOne(rootDesc, ctx, "", where);
    if (!root) return nullptr;
    std::vector<Pending> work{{&rootDesc, root, where}};
    while (!work.empty()) {
        // Moved out before the pop, because the push_back further down may reallocate the list and
        // would invalidate a reference into it.
        Pending item = std::move(work.back());
        work.pop_back();
        auto it = item.desc->find("children");
        if (it == item.desc->end()) continue;
        if (!it->is_array()) {
            ctx.warn(item.where, "\"children\" should be an array");
            continue;
        }
        // All children of this node are attached here, in file order. The list is worked from its
        // end, so for children a and b the subtree of b is filled before that of a, which does not
        // change the order among siblings.
        for (const json& c : *it) {
            std::string childWhere;
            Node* child = buildOne(c, ctx, item.where, childWhere);
            // A child that could not be built is dropped together with whatever is nested in it;
            // its siblings go on.
            if (!child) continue;
            int z = 0;
            // "z" is read here rather than in buildOne because it is an argument of addChild, not
            // a property set on the node.
            if (c.is_object()) readInt(c, "z", z, ctx, item.where + "/" + child->getName());
            item.node->addChild(child, z);
            work.push_back({&c, child, std::move(childWhere)});
        }
    }
    return root;
}

// --- timelines -------------------------------------------------------------------------

bool frameOk(const json& key) {
    return key.is_array() && key.size() == 2 && key[0].is_number_integer() && key[0] >= 0;
}

// Call it after frameOk has passed. The number goes through a double, so a huge frame is cut to
// kMaxFrame instead of wrapping.
int frameOf(const json& key) { return checkedInt(key[0].get<double>(), 0, kMaxFrame); }

// Collects one property's keys in file order. `parse` turns a JSON value into a T and returns
// false on the wrong kind; the bad key is then skipped with a warning and the rest are kept.
template <typename T, typename Parse>
void readKeys(const json& track, const char* property, KeyFrames<T>& out, Parse parse, const char* expected,
              const Context& ctx, const std::string& where) {
    auto it = track.find(property);
    if (it == track.end()) return;
    if (!it->is_array()) {
        ctx.warn(where, std::string("\"") + property + "\" should be a list of [frame, value]");
        return;
    }
    for (const json& key : *it) {
        // A fresh value for each key, so nothing carries over from the one before.
        T value{};
        if (!frameOk(key) || !parse(key[1], value)) {
            ctx.warn(where, std::string("a key of \"") + property + "\" should be [frame, " + expected +
                                "]; skipped");
            continue;
        }
        out.emplace_back(frameOf(key), value);
    }
}

void readTrack(const std::string& path, const json& desc, TimelineData& data, const Context& ctx) {
    std::string where = "timeline track \"" + path + "\"";
    if (!desc.is_object()) {
        ctx.warn(where, "a track should be an object of key lists");
        return;
    }
    // The track is asked for after the check above, so a malformed description adds none. The
    // reference is used just within this function, which does not ask for another track meanwhile.
    TimelineTrack& track = data.track(path);
    auto vec2 = [](const json& v, Vec2& out) {
        if (!isNumberArray(v, 2)) return false;
        out = Vec2(coordinate(v[0]), coordinate(v[1]));
        return true;
    };
    // A single number stands for both axes, so 1.5 is stored as (1.5, 1.5) and tweens like any
    // pair.
    auto scale = [&vec2](const json& v, Vec2& out) {
        if (v.is_number()) {
            out = Vec2(coordinate(v), coordinate(v));
            return true;
        }
        return vec2(v, out);
    };
    auto number = [](const json& v, float& out) {
        if (!v.is_number()) return false;
        out = coordinate(v);
        return true;
    };
    // Checked as a byte but kept as a float, so tweening has fractions to work with. Keys of 0 at
    // frame 0 and 255 at frame 10 give 127.5 at frame 5, which is rounded to 128 when it is set.
    auto opacity = [](const json& v, float& out) {
        if (!byteOk(v)) return false;
        out = v.get<float>();
        return true;
    };
    auto boolean = [](const json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    };
    auto text = [](const json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    };
    readKeys(desc, "position", track.position, vec2, "[x, y]", ctx, where);
    readKeys(desc, "scale", track.scale, scale, "s or [sx, sy]", ctx, where);
    readKeys(desc, "rotation", track.rotation, number, "degrees", ctx, where);
    readKeys(desc, "opacity", track.opacity, opacity, "0..255", ctx, where);
    readKeys(desc, "color", track.color, parseColor, "[r, g, b]", ctx, where);
    readKeys(desc, "visible", track.visible, boolean, "true or false", ctx, where);
    readKeys(desc, "frame", track.frame, text, "a frame name", ctx, where);
    // readKeys passes over a property that is absent, so a misspelled one would vanish silently;
    // this loop reports it. A property added above must be added to the set too, or it is read and
    // still called unknown.
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        static const std::set<std::string> known = {"position", "scale",   "rotation", "opacity",
                                                    "color",    "visible", "frame"};
        if (!known.count(it.key())) ctx.warn(where, "unknown property \"" + it.key() + "\"; ignored");
    }
}

std::shared_ptr<TimelineData> parseTimeline(const json& doc, const Context& ctx) {
    auto data = std::make_shared<TimelineData>();
    auto it = doc.find("timeline");
    // A layout without a timeline is normal, so there is no warning and the data stays empty.
    if (it == doc.end()) return data;
    const json& tl = *it;
    if (!tl.is_object()) {
        ctx.warn("", "\"timeline\" should be an object");
        return data;
    }
    readInt(tl, "duration", data->duration, ctx, "timeline", 0, kMaxFrame);
    float speed = 1;
    // The speed is held to 0..1000, so a negative one becomes 0 and the timeline stands still
    // rather than running backward.
    if (readNumber(tl, "speed", speed, ctx, "timeline", 0, kMaxSpeed)) data->speed = speed;
    if (tl.contains("tracks")) {
        const json& tracks = tl["tracks"];
        if (!tracks.is_object()) {
            ctx.warn("timeline", "\"tracks\" should be an object of node path -> key lists");
        } else {
            for (auto t = tracks.begin(); t != tracks.end(); ++t) readTrack(t.key(), t.value(), *data, ctx);
        }
    }
    // Presets after the layout's own keys, so that its keys win where both give one.
    if (tl.contains("presets")) {
        const json& presets = tl["presets"];
        if (!presets.is_array()) {
            ctx.warn("timeline", "\"presets\" should be a list");
        } else {
            for (const json& p : presets) {
                // Made anew for each entry, so a field that is left out has the preset's default
                // and not the value of the entry before.
                TimelinePreset preset;
                std::string where = "timeline preset";
                if (!p.is_object() || !readString(p, "preset", preset.name, ctx, where)) {
                    ctx.warn(where, "a preset should be an object with a \"preset\" name; skipped");
                    continue;
                }
                where += " \"" + preset.name + "\"";
                readString(p, "node", preset.node, ctx, where);
                readString(p, "backdrop", preset.backdrop, ctx, where);
                readInt(p, "start", preset.start, ctx, where, -1, kMaxFrame);
                readInt(p, "end", preset.end, ctx, where, -1, kMaxFrame);
                readNumber(p, "peak", preset.peak, ctx, where);
                readNumber(p, "base", preset.base, ctx, where);
                std::string error;
                // A preset that cannot be applied is reported with the reason it gives, and the
                // ones after it are still tried.
                if (!applyTimelinePreset(preset, *data, &error)) ctx.warn(where, error + "; skipped");
            }
        }
    }
    // Called after the tracks and the presets have both added their keys; keys added later would
    // miss it.
    data->finish();
    return data;
}

// --- files ---------------------------------------------------------------------------

// Missing files are reported once each: the same popup is opened again and again.
void reportMissing(const std::string& file) {
    // Keyed by the name as asked for and shared by nodes and timelines, so a missing file prints
    // one line even when both are requested.
    static std::set<std::string> reported;
    if (reported.insert(file).second) {
        std::fprintf(stderr, "quimbo: layout %s: no file %s under the resource root; using an empty node\n",
                     file.c_str(), LayoutLoader::layoutFileName(file).c_str());
    }
}

// How deep arrays and objects nest, counted without building anything; stops past `limit`.
int nestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the character after a backslash, so an escaped quote does not end the
                // string. Brackets inside strings must not count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == '}' || c == ']') {
            // Unbalanced text may take this below 0. That does no harm here, as json::parse
            // rejects such text afterwards.
            --depth;
        }
    }
    return deepest;
}

bool parseDocument(const std::string& text, const Context& ctx, json& doc) {
    // Runs before the parse, so no JSON tree is built for a text that will be refused.
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        ctx.warn("", "nodes nest deeper than " + std::to_string(kMaxNesting) + " levels; not loaded");
        return false;
    }
    // Every fault of the text (syntax, a number out of range, bad UTF-8) is a load error.
    std::string why;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        why = e.what();
    }
    // The callers look up "root" and "timeline" by key, so valid JSON such as [1, 2] is refused
    // too. `doc` is meant for use only when this function returns true.
    if (why.empty() && !doc.is_object()) why = "not a JSON object";
    if (!why.empty()) {
        ctx.warn("", "malformed (" + why + ")");
        return false;
    }
    return true;
}

Node* emptyNode() {
    Node* node = Node::create();
    // The same cascade settings as buildOne gives its nodes, so an empty node passes opacity and
    // color on to children added later.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    return node;
}

}  // namespace

// Lets callers go on using names that end in .csb: "menu.csb" becomes "menu.layout", and any other
// name is returned unchanged. The length test comes first because the subtraction is unsigned and
// would wrap for a name shorter than the suffix.
std::string LayoutLoader::layoutFileName(const std::string& file) {
    static const std::string csb = ".csb";
    if (file.size() >= csb.size() && file.compare(file.size() - csb.size(), csb.size(), csb) == 0)
        return file.substr(0, file.size() - csb.size()) + ".layout";
    return file;
}

// An empty result means the file was not found, which is what createNode and createTimeline test
// for.
std::string LayoutLoader::fullPathFor(const std::string& file) {
    return FileUtils::getInstance()->fullPathForFilename(layoutFileName(file));
}

Node* LayoutLoader::createNodeFromString(const std::string& text, const std::string& source) {
    Context ctx(source);
    json doc;
    if (!parseDocument(text, ctx, doc)) return emptyNode();
    auto root = doc.find("root");
    if (root == doc.end()) {
        ctx.warn("", "no \"root\" node");
        return emptyNode();
    }
    Node* node = build(*root, ctx);
    // build returns null when "root" is not an object; the empty node takes its place so the
    // caller still gets a node.
    return node ? node : emptyNode();
}

ActionTimeline* LayoutLoader::createTimelineFromString(const std::string& text, const std::string& source) {
    Context ctx(source);
    json doc;
    // An empty timeline has no tracks, so playing it is harmless and changes no node.
    if (!parseDocument(text, ctx, doc)) return ActionTimeline::create();
    return ActionTimeline::create(parseTimeline(doc, ctx));
}

// Also the way back in for placed layouts, through placeLayout. Warnings name the layout file as
// converted by layoutFileName, not its full path.
Node* LayoutLoader::createNode(const std::string& file) {
    std::string path = fullPathFor(file);
    if (path.empty()) {
        reportMissing(file);
        return emptyNode();
    }
    return createNodeFromString(FileUtils::getInstance()->getStringFromFile(path), layoutFileName(file));
}

// Reads and parses the file on its own, apart from createNode. The two results are tied together
// by node names alone, so the timeline may run on any node whose children have the names its
// tracks use.
ActionTimeline* LayoutLoader::createTimeline(const std::string& file) {
    std::string path = fullPathFor(file);
    if (path.empty()) {
        reportMissing(file);
        return ActionTimeline::create();
    }
    return createTimelineFromString(FileUtils::getInstance()->getStringFromFile(path), layoutFileName(file));
}

}  // namespace eng
