#pragma once
// What makes a screen unreadable, looked for in what is drawn: a text outside
// the screen, outside the safe area (5% in from each edge, which older sets
// crop) or outside the picture it sits on, two texts over each other, a button
// with neither a picture nor a text or outside the safe area, a text or a
// button covered by an opaque picture drawn after it (a button's own face or
// label drawn on it is not a cover), and a picture whose file is not there
// (drawn as a placeholder). The layout check runs it on
// every layout built alone; a test runs it on a screen or a pop-up filled with
// its data, as the player sees it.
#include <string>
#include <vector>

class XoUIElement;

namespace LayoutFaults {
// The faults of the texts and buttons under `part` (itself included), against
// everything drawn in the tree of `drawn` (the scene, or `part` alone). A
// `screen` is checked against the window, and against its safe area unless
// `safeArea` is false.
std::vector<std::string> of(const XoUIElement* drawn, const XoUIElement* part, bool screen, bool safeArea = true);
// One line per fault, for a test's message.
std::string lines(const std::vector<std::string>& faults);
}  // namespace LayoutFaults
