/*
 * Turns an XML description into a tree of action objects. Text is parsed into a document first, a
 * ready node goes straight in, and both paths meet in one recursive function that handles a node
 * and then its children. For a node, the Type attribute picks a maker from a table, the maker
 * reads the attributes special to that kind, and the shared attributes are applied afterwards. A
 * small reader object notes the names it was asked for and keeps the first error, so the makers
 * need no error checks of their own. One failing node makes the whole build give nothing, while
 * unknown names only add warnings.
 */
#include "platform/ui/XoUIActionXml.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/ui/XoAnimationFiles.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIAttributes.h"
#include "platform/ui/XoUIEasing.h"

namespace XoUIActionXml {
namespace {
// The root has depth 0, so nodes down to depth 64 are built and one at depth 65 fails. This bounds
// the recursion of buildAt.
constexpr int kMaxDepth = 64;

// Reads the attributes of one node, remembering which were read.
class Reader {
public:
    // Type counts as read from the start, so warnUnused does not report it. The node and the error
    // text are held by reference and must outlive the reader; buildAt keeps it as a local for that
    // reason.
    Reader(const pugi::xml_node& node, std::string& error) : m_node(node), m_error(error) {
        m_type = node.attribute("Type").as_string();
        m_used.insert("Type");
    }
    const std::string& type() const { return m_type; }
    bool failed() const { return m_bFailed; }
    // Does not mark the attribute as read; the caller still has to read it, or it is reported as
    // unknown.
    bool has(const char* key) const { return (bool)m_node.attribute(key); }

    // A missing attribute gives an empty text and no error. Use has() first where missing and
    // empty must differ.
    std::string text(const char* key) {
        m_used.insert(key);
        return m_node.attribute(key).as_string();
    }
    // A value below `lo` is refused like one that does not parse, not raised to the limit:
    // Duration="-1" fails the node.
    double number(const char* key, double fallback, double lo = -1e300) {
        return read<double>(key, fallback, [lo](const std::string& v) -> std::optional<double> {
            auto n = XoUIAttributes::parseNumber(v);
            if (!n || *n < lo) return std::nullopt;
            return n;
        });
    }
    // Both limits are inclusive. An attribute that is present but out of range fails the node; the
    // fallback is not checked against the limits.
    int integer(const char* key, int fallback, int lo, int hi) {
        return read<int>(key, fallback, [lo, hi](const std::string& v) -> std::optional<int> {
            auto n = XoUIAttributes::parseInt(v);
            if (!n || *n < lo || *n > hi) return std::nullopt;
            return n;
        });
    }
    // The 64-bit form of integer(), with a lower limit only; used for run times and jumps, which
    // may exceed the range of int.
    int64_t count(const char* key, int64_t fallback, int64_t lo) {
        return read<int64_t>(key, fallback, [lo](const std::string& v) -> std::optional<int64_t> {
            auto n = XoAnimationFiles::parseInt64(v);
            if (!n || *n < lo) return std::nullopt;
            return n;
        });
    }
    bool boolean(const char* key, bool fallback) {
        return read<bool>(key, fallback, [](const std::string& v) { return XoUIAttributes::parseBool(v); });
    }
    XoPoint pair(const char* key, XoPoint fallback) {
        return read<XoPoint>(key, fallback, [](const std::string& v) { return XoUIAttributes::parsePair(v); });
    }
    XoColor color(const char* key, XoColor fallback) {
        return read<XoColor>(key, fallback, [](const std::string& v) { return XoUIAttributes::parseColor(v); });
    }
    XoUIEase ease(const char* key) {
        return read<XoUIEase>(key, XoUIEase::None, [](const std::string& v) { return XoUIEasing::fromName(v); });
    }
    // Only the first failure is kept, since later ones return before touching the error text. A
    // bad Duration on a move gives "action XoUIActionMoveTo: bad value ... for Duration".
    void fail(const std::string& what) {
        if (m_bFailed) return;
        m_bFailed = true;
        m_error = "action " + (m_type.empty() ? std::string("without Type") : m_type) + ": " + what;
    }
    // Call this after the last read: an attribute not asked for by then counts as unknown. That
    // includes one known to other kinds, such as Opacity on a move.
    void warnUnused(std::vector<std::string>* warnings) const {
        if (!warnings) return;
        for (auto a : m_node.attributes())
            if (!m_used.count(a.name())) warnings->push_back("action " + m_type + ": unknown attribute " + a.name());
    }

private:
    template <class T, class Parse>
    T read(const char* key, T fallback, Parse parse) {
        // Noted before the lookup, and even if the value turns out bad, because the set holds the
        // names this kind understands.
        m_used.insert(key);
        auto a = m_node.attribute(key);
        if (!a) return fallback;
        std::optional<T> v = parse(a.as_string());
        if (!v) {
            // Reading goes on with the fallback after a failure, so a maker can finish building
            // its action; buildAt throws that action away when it checks failed().
            fail("bad value \"" + std::string(a.as_string()) + "\" for " + key);
            return fallback;
        }
        return *v;
    }
    const pugi::xml_node& m_node;
    std::string& m_error;
    std::string m_type;
    std::set<std::string> m_used;
    bool m_bFailed = false;
};

using Maker = std::function<XoUIActionPtr(Reader&, double duration)>;

// Scale serves as the default for both axes, and ScaleX or ScaleY overrides its own: Scale="2"
// ScaleY="3" gives 2 across and 3 up. With none of them the factors are 1.
XoUIActionPtr makeScale(Reader& r, double d, bool by) {
    double s = r.number("Scale", 1);
    double sx = r.number("ScaleX", s), sy = r.number("ScaleY", s);
    if (by) return XoUIActionScaleBy::create(d, sx, sy);
    return XoUIActionScaleTo::create(d, sx, sy);
}

// The table is built on the first call and shared from then on. To add a kind, add an entry whose
// maker returns an action even after a failed read, as buildAt uses the result before it checks
// for failure. Groups are made empty here and get their children in buildAt.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"XoUIActionSequence", [](Reader&, double) -> XoUIActionPtr { return XoUIActionSequence::create(); }},
        {"XoUIActionSpawn", [](Reader&, double) -> XoUIActionPtr { return XoUIActionSpawn::create(); }},
        {"XoUIActionRepeatForever",
         [](Reader&, double) -> XoUIActionPtr { return XoUIActionRepeatForever::create(nullptr); }},
        {"XoUIActionDelayTime", [](Reader&, double d) -> XoUIActionPtr { return XoUIActionDelayTime::create(d); }},
        {"XoUIActionMoveTo",
         [](Reader& r, double d) -> XoUIActionPtr {
             auto a = XoUIActionMoveTo::create(d, r.pair("Position", {0, 0}));
             if (r.has("StartPosition")) a->setStartPosition(r.pair("StartPosition", {0, 0}));
             a->setStartWithCurrentPosition(r.boolean("StartWithCurrentPosition", false));
             return a;
         }},
        {"XoUIActionMoveBy",
         [](Reader& r, double d) -> XoUIActionPtr {
             return XoUIActionMoveBy::create(d, r.pair("Position", {0, 0}));
         }},
        {"XoUIActionFadeTo",
         [](Reader& r, double d) -> XoUIActionPtr {
             // An opacity outside 0..255 is an error in XML, whereas the action's constructor
             // clamps it for callers in code.
             return XoUIActionFadeTo::create(d, r.integer("Opacity", 255, 0, 255));
         }},
        {"XoUIActionFadeIn", [](Reader&, double d) -> XoUIActionPtr { return XoUIActionFadeIn::create(d); }},
        {"XoUIActionFadeOut", [](Reader&, double d) -> XoUIActionPtr { return XoUIActionFadeOut::create(d); }},
        {"XoUIActionContainerFadeFromTo",
         [](Reader& r, double d) -> XoUIActionPtr {
             int from = r.integer("FromOpacity", 0, 0, 255);
             return XoUIActionContainerFadeFromTo::create(d, from, r.integer("ToOpacity", 255, 0, 255));
         }},
        {"XoUIActionScaleTo", [](Reader& r, double d) { return makeScale(r, d, false); }},
        {"XoUIActionScaleBy", [](Reader& r, double d) { return makeScale(r, d, true); }},
        {"XoUIActionRotateTo",
         [](Reader& r, double d) -> XoUIActionPtr { return XoUIActionRotateTo::create(d, r.number("Rotation", 0)); }},
        {"XoUIActionRotateBy",
         [](Reader& r, double d) -> XoUIActionPtr { return XoUIActionRotateBy::create(d, r.number("Rotation", 0)); }},
        {"XoUIActionJumpTo",
         [](Reader& r, double d) -> XoUIActionPtr {
             // Position and Height are read in statements of their own because C++ leaves the
             // order of arguments within a call open. With several bad values, the one reported is
             // then the first in this order.
             XoPoint p = r.pair("Position", {0, 0});
             double h = r.number("Height", 0);
             return XoUIActionJumpTo::create(d, p, h, r.count("Jumps", 1, 0));
         }},
        {"XoUIActionJumpBy",
         [](Reader& r, double d) -> XoUIActionPtr {
             XoPoint p = r.pair("Position", {0, 0});
             double h = r.number("Height", 0);
             return XoUIActionJumpBy::create(d, p, h, r.count("Jumps", 1, 0));
         }},
        {"XoUIActionProgressFromTo",
         [](Reader& r, double d) -> XoUIActionPtr {
             double from = r.number("FromPercentage", 0);
             return XoUIActionProgressFromTo::create(d, from, r.number("ToPercentage", 100));
         }},
        {"XoUIActionTintTo",
         [](Reader& r, double d) -> XoUIActionPtr { return XoUIActionTintTo::create(d, r.color("Color", {})); }},
        {"XoUIActionShow", [](Reader&, double) -> XoUIActionPtr { return XoUIActionShow::create(); }},
        {"XoUIActionHide", [](Reader&, double) -> XoUIActionPtr { return XoUIActionHide::create(); }},
        {"XoUIActionRemoveSelf", [](Reader&, double) -> XoUIActionPtr { return XoUIActionRemoveSelf::create(); }},
        {"XoUIArmatureAnimationById",
         [](Reader& r, double) -> XoUIActionPtr {
             return XoUIArmatureAnimationById::create(r.integer("AnimationId", 0, -2147483647, 2147483647));
         }},
    };
    return m;
}

// Builds one node, then its children by calling itself with depth + 1. They share `error` and
// `warnings`, but each node has its own reader.
XoUIActionPtr buildAt(const pugi::xml_node& node, std::string& error, std::vector<std::string>* warnings, int depth) {
    Reader r(node, error);
    if (depth > kMaxDepth) {
        r.fail("actions nested too deep");
        return nullptr;
    }
    if (r.type().empty()) {
        r.fail("no Type");
        return nullptr;
    }
    auto it = makers().find(r.type());
    if (it == makers().end()) {
        r.fail("unknown Type");
        return nullptr;
    }
    // Common attributes. A sequence or spawn takes its length from its children.
    double duration = r.number("Duration", 0, 0);
    XoUIActionPtr action = it->second(r, duration);
    // The fallback is the action's own setting, not false: a repeat-forever action is created
    // looping and would otherwise lose that when IsLoop is missing.
    action->setLoop(r.boolean("IsLoop", action->isLoop()));
    action->setRunTimes(r.count("RunTimes", 1, 1));
    action->setRateType(r.ease("RateType"));
    action->setEaseRate(r.number("EaseRate", 0));
    action->setTag(r.integer("Tag", -1, -2147483647, 2147483647));
    action->setFinishFunction(r.text("FinishFunction"));
    if (r.has("FinishObject")) action->setFinishObject(r.text("FinishObject"));
    // Reading it keeps it out of the unknown-attribute warnings. It must still parse as a boolean,
    // or the node fails.
    r.boolean("IsChildAction", false);  // written by some descriptions; it changes nothing here
    // One check covers the reads above, including those in the maker. It comes before the
    // children, so a bad parent is reported ahead of a bad child.
    if (r.failed()) return nullptr;
    r.warnUnused(warnings);

    // Null for kinds that take no children; an <Action> under a move or a fade then ends up in the
    // warning below.
    auto* group = dynamic_cast<XoUIActionGroup*>(action.get());
    for (auto child : node.children()) {
        // Passes over comments and text between the tags.
        if (child.type() != pugi::node_element) continue;
        std::string tag = child.name();
        if ((tag == "ChildAction" || tag == "Action") && group) {
            auto c = buildAt(child, error, warnings, depth + 1);
            // Giving up at once keeps the child's message, as the next sibling's reader could
            // overwrite it. Warnings gathered so far stay in the list.
            if (!c) return nullptr;
            group->addChild(c);
        } else if (warnings) {
            warnings->push_back("action " + r.type() + ": unknown child <" + tag + ">");
        }
    }
    return action;
}
}  // namespace

XoUIActionPtr build(const pugi::xml_node& node, std::string& error, std::vector<std::string>* warnings) {
    // On success `error` is left as it was, so callers should test the returned pointer and not
    // the text.
    if (!node) {
        error = "no action description";
        return nullptr;
    }
    return buildAt(node, error, warnings, 0);
}

XoUIActionPtr buildFromText(const std::string& xml, std::string& error, std::vector<std::string>* warnings) {
    pugi::xml_document doc;
    // The length is passed along and the encoding fixed to UTF-8, so pugixml does not guess it.
    // The offset in the message below counts from the start of this buffer.
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        error = "action XML not well formed at offset " + std::to_string(res.offset) + ": " + res.description();
        return nullptr;
    }
    auto root = doc.document_element();
    std::string tag = root.name();
    if (tag != "Action" && tag != "ChildAction") {
        error = "action XML: root is <" + tag + ">, not <Action>";
        return nullptr;
    }
    // `doc` owns the nodes and ends with this function, so the build has to be complete before it
    // returns.
    return build(root, error, warnings);
}
}  // namespace XoUIActionXml
