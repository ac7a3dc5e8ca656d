#pragma once
#include "platform/ui/XoUIElement.h"

// A picture from the resource folder.
class XoUIImage : public XoUIElement {
public:
    const char* getTypeName() const override { return "XoUIImage"; }
    std::optional<XoSize> getOriginSize() const override;
};

// Reads a picture's own size from its file header (PNG), cached; none when unreadable.
namespace XoImageInfo {
std::optional<XoSize> sizeOf(const std::string& resourceFile);
void clearCache();
}  // namespace XoImageInfo
