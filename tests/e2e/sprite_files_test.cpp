// Every sprite of the assets folder is an SVG that the game's rasteriser (nanosvg, inside
// SDL_image) draws as drawn: well formed, a viewBox, only plain shapes and gradients, no
// text, styles or outside references, and gradient coordinates it reads the right way.
// docs/art.md has the rules; this checker keeps new art to them.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The root for sprite names as the assets write them, such as "board/hover.svg"; the tests join to
// it or cut it off to get readable messages.
const fs::path SpritesDir = fs::path(QUORBEL_ASSETS_DIR) / "sprites";

// One start tag. Nesting is not recorded, since the rules need just the names, the attributes and
// which element comes first.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// With an error set, the elements are those read before the problem and may be none, so the error
// has to be looked at before the list is used.
struct Svg {
    std::vector<Element> elements; ///< in document order
    std::string error;             ///< the first problem found, empty when none
};

// The colon belongs to a name, so xlink:href is read as one attribute. The cast matters because
// isalnum is undefined for negative char values.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':' || c == '_';
}

// A small XML reader: enough for hand-written SVG, strict about what it accepts.
Svg parseSvg(const std::string& text) {
    Svg svg;
    // Names of the elements still open, innermost last. A closing tag must match the last one.
    std::vector<std::string> open;
    std::size_t i = 0;
    // Records the problem with the current byte position and hands back the result, so each caller
    // can return it directly. An error already present is kept.
    const auto fail = [&](const std::string& why) {
        if (svg.error.empty()) svg.error = why + " (at byte " + std::to_string(i) + ")";
        return svg;
    };
    const auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0)
            ++i;
    };
    // Returns an empty string when no name starts here; callers treat that as an error where a
    // name is required.
    const auto readName = [&] {
        const std::size_t from = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        return text.substr(from, i - from);
    };
    // Stays true once the root has begun. With an empty stack it means that the root has ended, so
    // a further element would be a second root.
    bool rootSeen = false;
    while (i < text.size()) {
        // Outside tags just white space is accepted, even inside an element, so <g>9</g> is
        // refused.
        if (text[i] != '<') {
            if (std::isspace(static_cast<unsigned char>(text[i])) == 0)
                return fail("text outside a tag");
            ++i;
            continue;
        }
        // Comments have to be handled before the general "<!" test below, which would otherwise
        // refuse them.
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string::npos) return fail("unclosed comment");
            i = end + 3;
            continue;
        }
        // An XML declaration is accepted only ahead of the root element.
        if (text.compare(i, 2, "<?") == 0) {
            const std::size_t end = text.find("?>", i + 2);
            if (end == std::string::npos || !open.empty() || rootSeen)
                return fail("misplaced declaration");
            i = end + 2;
            continue;
        }
        if (text.compare(i, 2, "<!") == 0) return fail("DOCTYPE, CDATA or entity declaration");
        if (text.compare(i, 2, "</") == 0) {
            i += 2;
            const std::string name = readName();
            skipSpace();
            if (i >= text.size() || text[i] != '>') return fail("bad closing tag");
            ++i;
            // In <svg><g><rect/></svg> the innermost open element is g, so </svg> is refused here
            // and not taken as closing both.
            if (open.empty() || open.back() != name) return fail("</" + name + "> closes nothing");
            open.pop_back();
            continue;
        }
        ++i;
        Element element;
        element.name = readName();
        if (element.name.empty()) return fail("tag without a name");
        if (open.empty() && rootSeen) return fail("a second root element");
        rootSeen = true;
        // Reads attributes until the tag ends. The position is left on the '>' or '/', because the
        // code after the loop decides from it whether the tag closes itself.
        for (;;) {
            skipSpace();
            if (i >= text.size()) return fail("unclosed tag <" + element.name + ">");
            if (text[i] == '>' || text.compare(i, 2, "/>") == 0) break;
            const std::string attribute = readName();
            if (attribute.empty()) return fail("bad attribute in <" + element.name + ">");
            skipSpace();
            if (i >= text.size() || text[i] != '=') return fail("attribute without a value");
            ++i;
            skipSpace();
            if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
                return fail("unquoted attribute value");
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            const char quote = text[i++];
            const std::size_t end = text.find(quote, i);
            if (end == std::string::npos) return fail("unclosed attribute value");
            const std::string value = text.substr(i, end - i);
            // Refusing '&' means that there are no entities to decode: the stored value is the
            // text exactly as written.
            if (value.find('<') != std::string::npos || value.find('&') != std::string::npos)
                return fail("'<' or '&' in an attribute value");
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // attribute is caught.
            if (!element.attributes.emplace(attribute, value).second)
                return fail("attribute " + attribute + " given twice");
            i = end + 1;
        }
        const bool selfClosing = text[i] == '/';
        i += selfClosing ? 2 : 1;
        // Self-closed elements stay off the stack, as no closing tag will follow. The name is
        // copied here before the element is moved from on the next line.
        if (!selfClosing) open.push_back(element.name);
        svg.elements.push_back(std::move(element));
    }
    if (!open.empty()) return fail("<" + open.back() + "> is never closed");
    // Guarantees that a result without an error has at least one element, which the callers that
    // take the front element depend on.
    if (svg.elements.empty()) return fail("no element");
    return svg;
}

// The art rules of docs/art.md: an empty string when `svg` keeps them.
std::string artProblem(const Svg& svg) {
    // A list of what is allowed, so an unknown element such as image or text is refused without
    // being named here.
    static const std::set<std::string> shapes = {
        "svg",      "defs",    "g",    "rect",           "circle",         "ellipse", "line",
        "polyline", "polygon", "path", "linearGradient", "radialGradient", "stop"};
    static const std::set<std::string> banned = {"class",     "style", "filter",    "mask",
                                                 "clip-path", "href",  "xlink:href"};
    static const std::set<std::string> gradientCoordinates = {"x1", "y1", "x2", "y2", "cx",
                                                              "cy", "r",  "fx", "fy"};
    // Must come first: after a parse error the list may be empty, and front() would be undefined.
    if (!svg.error.empty()) return svg.error;
    const Element& root = svg.elements.front();
    if (root.name != "svg") return "the root element is <" + root.name + ">, not <svg>";
    if (!root.attributes.contains("viewBox")) return "no viewBox";
    if (!root.attributes.contains("xmlns")) return "no xmlns";
    // All ids are gathered before any reference is checked, so a shape may refer to a gradient
    // defined later in the file.
    std::set<std::string> ids;
    for (const Element& e : svg.elements)
        if (auto id = e.attributes.find("id"); id != e.attributes.end()) ids.insert(id->second);
    for (const Element& e : svg.elements) {
        if (!shapes.contains(e.name)) return "element <" + e.name + "> is not a plain shape";
        // Comparing addresses singles out the root itself, the one svg element that is allowed.
        if (&e != &root && e.name == "svg") return "nested <svg>";
        for (const auto& [attribute, value] : e.attributes) {
            if (banned.contains(attribute))
                return "attribute " + attribute + " on <" + e.name + ">";
            // Looks at every url( in the value, not just the first. For "url(#g)" the '#' is at 4
            // and the ')' at 6, so the target is the one character at 5. The missing ')' is tested
            // first, which keeps the index within the string.
            for (std::size_t at = value.find("url("); at != std::string::npos;
                 at = value.find("url(", at + 1)) {
                const std::size_t end = value.find(')', at);
                if (end == std::string::npos || value[at + 4] != '#')
                    return "a reference that is not url(#id): " + value;
                const std::string target = value.substr(at + 5, end - at - 5);
                if (!ids.contains(target)) return "url(#" + target + ") names no element";
            }
        }
        const bool gradient = e.name == "linearGradient" || e.name == "radialGradient";
        const auto units = e.attributes.find("gradientUnits");
        // Without gradientUnits, SVG measures a gradient by the bounding box, so a missing
        // attribute counts the same as the explicit value. x2="1" is refused and x2="100%" passes;
        // with userSpaceOnUse bare numbers are fine.
        if (gradient && (units == e.attributes.end() || units->second == "objectBoundingBox")) {
            // nanosvg reads a bare number here as user units, not as a fraction of the box.
            for (const auto& [attribute, value] : e.attributes)
                if (gradientCoordinates.contains(attribute) && !value.ends_with('%'))
                    return "gradient " + attribute + "=\"" + value + "\" is not a percentage";
        }
    }
    return {};
}

// A file that cannot be opened gives an empty string. parseSvg turns that into "no element", so a
// missing sprite still shows up as a failure.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpriteChecker, CatchesWhatTheRasteriserCannotDraw) {
    // Opens the root but does not close it: the cases append their content and, where they need
    // it, the closing tag.
    const std::string head = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)~";
    struct Case {
        const char* what;
        std::string svg;
        const char* problem; ///< a part of the message, or "" for a file that passes
    };
    const std::vector<Case> cases = {
        {"plain shapes and a gradient",
         "<?xml version=\"1.0\"?>" + head +
             R"~(<!-- c --><defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)~"
             R"~(<stop offset="0" stop-color="#fff"/></linearGradient></defs>)~"
             R"~(<rect width="8" height="8" rx="2" fill="url(#g)"/></svg>)~",
         ""},
        {"user-space gradient",
         head + R"~(<radialGradient id="g" gradientUnits="userSpaceOnUse")~"
                R"~( cx="4" cy="4" r="4"/><circle r="1" fill="url(#g)"/></svg>)~",
         ""},
        {"no viewBox", R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)~", "viewBox"},
        {"text", head + "<text x=\"1\"/></svg>", "<text>"},
        {"text content", head + "<g>9</g></svg>", "text outside"},
        {"css class", head + R"~(<rect class="a"/></svg>)~", "class"},
        {"inline style", head + R"~(<rect style="fill:red"/></svg>)~", "style"},
        {"filter", head + R"~(<rect filter="url(#f)"/></svg>)~", "filter"},
        {"outside image", head + R"~(<image href="a.png"/></svg>)~", "<image>"},
        {"outside reference", head + R"~(<rect fill="url(other.svg#g)"/></svg>)~", "url(#id)"},
        {"missing gradient", head + R"~(<rect fill="url(#nope)"/></svg>)~", "names no element"},
        {"bare-number gradient",
         head + R"~(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"/></svg>)~", "percentage"},
        {"unclosed element", head + "<g><rect/></svg>", "closes nothing"},
        {"never closed", head + "<g>", "never closed"},
        {"unquoted value", head + "<rect x=1/></svg>", "unquoted"},
        {"repeated attribute", head + R"~(<rect x="1" x="2"/></svg>)~", "twice"},
        {"not an svg", R"~(<html viewBox="0 0 1 1"/>)~", "not <svg>"},
        {"two roots", head + "</svg>" + head + "</svg>", "second root"},
    };
    for (const Case& c : cases) {
        const std::string problem = artProblem(parseSvg(c.svg));
        // A passing case needs its own comparison, because searching for an empty string succeeds
        // in any message.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(Sprites, EveryFileKeepsTheArtRules) {
    // Counted so that an empty folder fails the test, where the loop alone would have nothing to
    // check.
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SpritesDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), SpritesDir).generic_string();
        ++count;
        EXPECT_EQ(entry.path().extension(), ".svg") << name;
        EXPECT_EQ(artProblem(parseSvg(readText(entry.path()))), "") << name;
    }
    EXPECT_GT(count, 0);
}

TEST(Sprites, TheGameFindsEverySpriteItDrawsAtItsSize) {
    struct Sprite {
        const char* path;
        const char* viewBox;
    };
    // Each sprite is listed with its viewBox as exact text, so even different spacing counts as a
    // change. Art redrawn at another size has to be entered here as well.
    const std::vector<Sprite> sprites = {
        {"board/square-light.svg", "0 0 128 128"},    {"board/square-dark.svg", "0 0 128 128"},
        {"board/hover.svg", "0 0 128 128"},           {"cells/cell-red.svg", "0 0 128 128"},
        {"cells/cell-blue.svg", "0 0 128 128"},       {"cells/cell-orange.svg", "0 0 128 128"},
        {"cells/cell-mint.svg", "0 0 128 128"},       {"cells/cell-yellow.svg", "0 0 128 128"},
        {"cells/cell-green.svg", "0 0 128 128"},      {"cells/cell-pink.svg", "0 0 128 128"},
        {"cells/cell-purple.svg", "0 0 128 128"},     {"cells/piece-cell.svg", "0 0 128 128"},
        {"cells/occupied-marker.svg", "0 0 128 128"}, {"effects/clear.svg", "0 0 128 128"},
        {"effects/points.svg", "0 0 240 112"},        {"backdrop.svg", "0 0 1080 1920"},
        {"ui/popup-panel.svg", "0 0 960 800"},              {"ui/button-violet.svg", "0 0 400 140"},
        {"ui/button-gold.svg", "0 0 400 140"},        {"ui/button-green.svg", "0 0 400 140"},
        {"ui/button-blue.svg", "0 0 400 140"},        {"ui/score-bar-track.svg", "0 0 600 40"},
        {"ui/score-bar-fill.svg", "0 0 600 40"},            {"ui/coin.svg", "0 0 128 128"},
        {"ui/crown.svg", "0 0 128 128"},              {"ui/coin-badge.svg", "0 0 400 120"},
        {"ui/bonus-glow.svg", "0 0 360 360"},         {"ui/praise-good.svg", "0 0 640 200"},
        {"ui/praise-great.svg", "0 0 640 200"},       {"ui/praise-awesome.svg", "0 0 640 200"},
        {"ui/praise-excellent.svg", "0 0 640 200"},   {"ui/praise-unbelievable.svg", "0 0 640 200"},
        {"decorations/tree.svg", "0 0 128 128"},
        {"decorations/flower.svg", "0 0 128 128"},
        {"decorations/mushroom.svg", "0 0 128 128"},
        {"decorations/house.svg", "0 0 128 128"},
        {"decorations/star.svg", "0 0 128 128"},
        {"decorations/moon.svg", "0 0 128 128"},
        {"decorations/sun.svg", "0 0 128 128"},
        {"decorations/heart.svg", "0 0 128 128"},
        {"decorations/cloud.svg", "0 0 128 128"},
        {"decorations/gem.svg", "0 0 128 128"},
        {"decorations/bush.svg", "0 0 128 128"},
        {"decorations/lamp.svg", "0 0 128 128"},
    };
    for (const Sprite& s : sprites) {
        const Svg svg = parseSvg(readText(SpritesDir / s.path));
        // Stops at a missing or malformed file, because the next line takes the front element.
        ASSERT_EQ(svg.error, "") << s.path;
        const auto& attributes = svg.elements.front().attributes;
        const auto viewBox = attributes.find("viewBox");
        ASSERT_NE(viewBox, attributes.end()) << s.path;
        EXPECT_EQ(viewBox->second, s.viewBox) << s.path;
    }
}

// Every picture that a scene, template or data asset names is there, and no image of a
// scene or template is left a plain rectangle without a picture.
TEST(Sprites, EveryPictureTheDataNamesIsThereAndNoImageIsBlank) {
    // Problems are collected over all files and compared at the end, so one run lists every one of
    // them with its file.
    std::vector<std::string> problems;
    // A lambda cannot name itself, so it is passed in as self. The return type is written out
    // because the recursive calls need it before it could be deduced.
    const auto walk = [&](const auto& self, const nlohmann::json& v,
                          const std::string& where) -> void {
        if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            if (text.ends_with(".svg") && !fs::is_regular_file(SpritesDir / text))
                problems.push_back(where + ": no sprite " + text);
        } else if (v.is_object()) {
            // An Image with no fields, no sprite or an empty sprite is blank in each case, since
            // the defaults lead to the same empty string.
            if (v.value("type", "") == "Image") {
                const auto fields = v.value("fields", nlohmann::json::object());
                if (fields.value("sprite", "").empty())
                    problems.push_back(where + ": a blank image");
            }
            // Goes on into the members even after the Image check, which is how the sprite name
            // itself reaches the file test above. Keys are not examined, only values.
            for (const auto& [key, value] : v.items())
                self(self, value, where);
        } else if (v.is_array()) {
            for (const auto& value : v)
                self(self, value, where);
        }
    };
    int files = 0;
    for (const char* folder : {"scenes", "templates", "data"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(QUORBEL_ASSETS_DIR) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            // Malformed JSON makes parse throw, which fails the test as well.
            walk(walk, nlohmann::json::parse(readText(entry.path())),
                 fs::relative(entry.path(), QUORBEL_ASSETS_DIR).generic_string());
        }
    EXPECT_GT(files, 0);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

} // namespace
