/*
 * Turns layout XML into an element tree in one depth-first walk. build parses the text and checks
 * the root, then buildNode finds the factory for the Type, applies the attributes and handles the
 * child tags, calling itself for nested elements and looks. An error adds a line to the report and
 * null goes up through the levels, so a caller gets the whole tree or nothing, while warnings are
 * collected and the walk goes on. The type table is shared by all builds and takes in the built-in
 * types on first use.
 */
#include "platform/ui/XoUIXmlBuilder.h"

#include <map>

#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActionXml.h"

namespace XoUIXmlBuilder {
void registerBuiltinTypes();

namespace {
// The local static is made at the first call, so types can be registered from static initialisers
// in whatever order those run.
std::map<std::string, ElementFactory>& types() {
    static std::map<std::string, ElementFactory> t;
    return t;
}
void ensureTypes() {
    static bool done = false;
    if (!done) {
        // Set before the call: registerType comes back through ensureTypes, and with the flag
        // still false a registration made by registerBuiltinTypes would recurse without end.
        done = true;
        registerBuiltinTypes();
    }
}

std::string describe(const pugi::xml_node& n) {
    std::string type = n.attribute("Type").as_string();
    std::string name = n.attribute("Name").as_string();
    std::string s = "<" + std::string(n.name());
    if (!type.empty()) s += " Type=\"" + type + "\"";
    if (!name.empty()) s += " Name=\"" + name + "\"";
    return s + ">";
}

void fail(XoUIBuildReport& r, const std::string& source, const pugi::xml_node& n, const std::string& what) {
    std::string line = "layout " + source + ": element " + describe(n) + ": " + what;
    r.errors.push_back(line);
}
}  // namespace

void registerType(const std::string& type, ElementFactory factory) {
    // The built-ins go in first, so a factory given here under a built-in's name replaces it and
    // is not overwritten later.
    ensureTypes();
    types()[type] = std::move(factory);
}
bool isKnownType(const std::string& type) {
    ensureTypes();
    return types().count(type) > 0;
}
std::vector<std::string> knownTypes() {
    ensureTypes();
    std::vector<std::string> v;
    for (auto& [k, _] : types()) v.push_back(k);
    return v;
}

XoUIActionPtr buildAction(const pugi::xml_node& node, std::string& error, std::vector<std::string>* warnings) {
    if (warnings) return XoUIActionXml::build(node, error, warnings);
    std::vector<std::string> local;
    auto a = XoUIActionXml::build(node, error, &local);
    for (auto& w : local) xolog("%s", w.c_str());
    return a;
}

XoUIElementPtr buildNode(const pugi::xml_node& node, const std::string& source, XoUIBuildReport& report) {
    ensureTypes();
    std::string type = node.attribute("Type").as_string();
    auto it = types().find(type);
    if (type.empty() || it == types().end()) {
        fail(report, source, node, type.empty() ? "no Type" : "unknown Type " + type);
        return nullptr;
    }
    XoUIElementPtr e = it->second();
    for (auto a : node.attributes()) {
        std::string key = a.name();
        if (key == "Type") continue;
        XoUIElement::noteChange();
        switch (e->setAttribute(key, a.value())) {
            case XoAttr::Applied: break;
            case XoAttr::Bad:
                fail(report, source, node, "bad value \"" + std::string(a.value()) + "\" for " + key);
                return nullptr;
            case XoAttr::Unknown:
                report.warnings.push_back("layout " + source + ": element " + describe(node) + ": unknown attribute " +
                                          key);
                break;
        }
    }
    for (auto child : node.children()) {
        // Text between tags also arrives as child nodes and is passed over without a warning.
        if (child.type() != pugi::node_element) continue;
        std::string tag = child.name();
        if (tag == "Element") {
            auto c = buildNode(child, source, report);
            if (!c) return nullptr;
            // The child is finished by now, so getZOrder already has whatever its own attributes
            // set.
            e->addChild(c, c->getZOrder());
        } else if (tag == "Action") {
            std::string err;
            std::vector<std::string> actionWarnings;
            auto action = buildAction(child, err, &actionWarnings);
            if (!action) {
                fail(report, source, node, "bad action: " + err);
                return nullptr;
            }
            for (auto& w : actionWarnings)
                report.warnings.push_back("layout " + source + ": element " + describe(node) + ": " + w);
            // Runs as soon as it is read: elements written after the action are not yet children
            // when it starts.
            e->runUIAction(action);
        } else if (e->takesLook(tag)) {
            auto look = buildNode(child, source, report);
            if (!look) return nullptr;
            e->setLook(tag, look);
        } else {
            report.warnings.push_back("layout " + source + ": element " + describe(node) + ": unknown child <" + tag +
                                      ">");
        }
    }
    return e;
}

XoUIElementPtr build(const std::string& xml, const std::string& source, XoUIBuildReport* reportOut) {
    XoUIBuildReport local;
    XoUIBuildReport& report = reportOut ? *reportOut : local;
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        std::string line = "layout " + source + ": XML not well formed at offset " + std::to_string(res.offset) + ": " +
                           res.description();
        report.errors.push_back(line);
        xoerror("%s", line.c_str());
        return nullptr;
    }
    auto root = doc.document_element();
    if (std::string(root.name()) != "Element") {
        std::string line = "layout " + source + ": root is <" + std::string(root.name()) + ">, not <Element>";
        report.errors.push_back(line);
        xoerror("%s", line.c_str());
        return nullptr;
    }
    auto e = buildNode(root, source, report);
    if (!e) {
        // buildNode only fills the report, so the failure is logged here, once for the tree. The
        // walk stops at its first error, so the last line is this build's even when the caller's
        // report held older ones.
        if (!report.errors.empty()) xoerror("%s", report.errors.back().c_str());
        return nullptr;
    }
    return e;
}
}  // namespace XoUIXmlBuilder
