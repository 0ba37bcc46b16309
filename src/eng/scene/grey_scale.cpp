/*
 * Checks shader sources as text and maps the fragment source to a built-in pixel effect, without
 * compiling anything. initWithSources() must succeed before link() can, and only a linked program
 * reports an effect. ProgramState passes that effect to a sprite as a grey flag, and
 * desaturatePixels() does the pixel work.
 */
#include "eng/scene/grey_scale.h"

#include <cctype>
#include <cstring>

#include "eng/scene/sprite.h"

namespace eng {

// Passes positions through unchanged, so they must already be in clip space.
const char* const ShaderProgram::kPositionTextureColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_Position = a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
size_t skipBlanks(const std::string& s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    return i;
}

// "void main(" with any blanks between the parts.
bool hasMain(const std::string& source) {
    for (size_t at = source.find("void"); at != std::string::npos; at = source.find("void", at + 1)) {
        // Skips a "void" that ends a longer word, as in "avoid main(".
        if (at > 0 && isIdent(source[at - 1])) continue;
        size_t i = skipBlanks(source, at + 4);
        // At least one blank must follow "void", so "voidmain(" does not count.
        if (i == at + 4 || source.compare(i, 4, "main") != 0) continue;
        i = skipBlanks(source, i + 4);
        if (i < source.size() && source[i] == '(') return true;
    }
    return false;
}

// The name on a line "#pragma effect <name>" ("" when there is none).
std::string effectName(const std::string& source) {
    size_t lineStart = 0;
    while (lineStart < source.size()) {
        size_t lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = source.size();
        std::string line = source.substr(lineStart, lineEnd - lineStart);
        size_t i = skipBlanks(line, 0);
        if (i < line.size() && line[i] == '#') {
            i = skipBlanks(line, i + 1);
            if (line.compare(i, 6, "pragma") == 0) {
                size_t j = skipBlanks(line, i + 6);
                if (j > i + 6 && line.compare(j, 6, "effect") == 0) {
                    size_t k = skipBlanks(line, j + 6);
                    size_t end = k;
                    while (end < line.size() && isIdent(line[end])) ++end;
                    if (k > j + 6 && end > k) return line.substr(k, end - k);
                }
            }
        }
        lineStart = lineEnd + 1;
    }
    return "";
}

}  // namespace

ShaderProgram* ShaderProgram::create() { return createAndInit<ShaderProgram>(); }

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource) {
    return createWith<ShaderProgram>(
        [&](ShaderProgram& program) { return program.initWithSources(vertexSource, fragmentSource); });
}

bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    // Drops any earlier link as well, so link() must be called again. On failure the new sources
    // stay readable, but compiled_ remains false.
    reset();
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (!hasMain(vertexSource)) {
        log_ = "vertex source has no main()";
        return false;
    }
    if (!hasMain(fragmentSource)) {
        log_ = "fragment source has no main()";
        return false;
    }
    compiled_ = true;
    return true;
}

bool ShaderProgram::link() {
    // The old result is cleared first, so a failed relink leaves no effect active.
    linked_ = false;
    uniformsUpdated_ = false;
    effect_ = Effect::NONE;
    if (!compiled_) {
        // Keeps the reason left by a failed initWithSources().
        if (log_.empty()) log_ = "nothing to link: no sources";
        return false;
    }
    std::string name = effectName(fragmentSource_);
    if (name.empty()) {
        log_ = "fragment source names no effect (#pragma effect <name>)";
        return false;
    }
    if (name != "grey_scale") {
        log_ = "unknown effect \"" + name + "\"";
        return false;
    }
    effect_ = Effect::GREY_SCALE;
    linked_ = true;
    log_.clear();
    return true;
}

void ShaderProgram::reset() {
    vertexSource_.clear();
    fragmentSource_.clear();
    log_.clear();
    compiled_ = linked_ = uniformsUpdated_ = false;
    effect_ = Effect::NONE;
}

ProgramState* ProgramState::create(ShaderProgram* program) { return createAndInit<ProgramState>(program); }

bool ProgramState::init(ShaderProgram* program) {
    if (!program) return false;
    program_ = program;
    return true;
}

// Passes a plain yes or no, read at the time of the call; linking or resetting the program later
// does not change what was passed.
void ProgramState::applyTo(Sprite& sprite) const { sprite.setGrey(isGreyScale()); }

void desaturatePixels(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t px[4];
        // Going through bytes keeps the R, G, B, A order whatever the machine's byte order.
        // Example: 200, 100, 50 gives (59800 + 58700 + 5700 + 500) / 1000 = 124 in all three
        // channels, and px[3] is written back untouched.
        std::memcpy(px, &pixels[i], 4);
        uint8_t g = greyLevel(px[0], px[1], px[2]);
        px[0] = px[1] = px[2] = g;
        std::memcpy(&pixels[i], px, 4);
    }
}

}  // namespace eng
