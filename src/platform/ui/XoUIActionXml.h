#pragma once
// Reads action descriptions (action XML):
//   <Action Type="XoUIActionSequence" IsLoop="True">
//     <ChildAction Type="XoUIActionMoveTo" Duration="0.125" Position="0.83,0.4"/>
//     <ChildAction Type="XoUIActionDelayTime" Duration="1" FinishFunction="onShaken"/>
//   </Action>
// The attributes each kind takes are listed in README.md ("Actions").
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ui/XoUIAction.h"

namespace XoUIActionXml {
// Builds the action of one <Action> (or <ChildAction>) node. Gives none with
// `error` set for an unknown Type or a value that does not parse; unknown
// attributes and child tags are added to `warnings` (when given) and skipped.
XoUIActionPtr build(const pugi::xml_node& node, std::string& error, std::vector<std::string>* warnings = nullptr);
// The same from a text holding one action description.
XoUIActionPtr buildFromText(const std::string& xml, std::string& error, std::vector<std::string>* warnings = nullptr);
}  // namespace XoUIActionXml
