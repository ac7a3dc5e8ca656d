#pragma once
// Strict readers of element XML attribute values.
#include <optional>
#include <string>

#include "platform/base/XoTypes.h"

enum class XoAttr { Applied, Unknown, Bad };

namespace XoUIAttributes {
std::optional<double> parseNumber(const std::string& s);
std::optional<int> parseInt(const std::string& s);
std::optional<bool> parseBool(const std::string& s);      // True/False, true/false, 1/0
std::optional<XoPoint> parsePair(const std::string& s);   // "x,y"
std::optional<XoColor> parseColor(const std::string& s);  // "r,g,b" each 0..255
}  // namespace XoUIAttributes
