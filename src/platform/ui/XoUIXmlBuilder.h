#pragma once
// Builds element trees from element XML:
//   <Element Type="XoUIImage" Name="bg" File="ui/bg.png" RelativePosition="0.5,0.5" .../>
// Children: <Element> (child elements), <Action> (run on the element when built)
// and, for buttons and check boxes, <NormalElement>, <SelectElement>, <DisableElement>.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"

struct XoUIBuildReport {
    std::vector<std::string> errors;    // each made the build give none
    std::vector<std::string> warnings;  // unknown attributes and child tags
};

namespace XoUIXmlBuilder {
using ElementFactory = std::function<XoUIElementPtr()>;
void registerType(const std::string& type, ElementFactory factory);
bool isKnownType(const std::string& type);
std::vector<std::string> knownTypes();

// Builds the tree of one element XML text. `source` names the layout in messages.
// Gives none, with one error line, on XML that is not well formed, an unknown
// Type or a value that does not parse.
XoUIElementPtr build(const std::string& xml, const std::string& source, XoUIBuildReport* report = nullptr);
XoUIElementPtr buildNode(const pugi::xml_node& node, const std::string& source, XoUIBuildReport& report);

// Reads one <Action> description (XoUIActionXml). Unknown attributes and child
// tags go to `warnings`, or to the log when none is given.
XoUIActionPtr buildAction(const pugi::xml_node& node, std::string& error, std::vector<std::string>* warnings = nullptr);
}  // namespace XoUIXmlBuilder
