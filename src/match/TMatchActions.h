#pragma once
// Small pieces the match mechanics share: a delay that ends in a C++ call, and
// the text of a digit label of any kind.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"

// A delay of that many seconds (0 or less: the next frame) that ends in the
// call. The call belongs to whatever runs the action: it must not outlive its
// owner (capture a weak pointer where the owner can go first).
std::shared_ptr<XoUIAction> matchDelayThen(double seconds, std::function<void()> fn);

// Writes the text of a label (a TTF label or a digit atlas label); nothing for
// any other element or none.
void setMatchLabelText(XoUIElement* label, const std::string& text);
std::string getMatchLabelText(const XoUIElement* label);
