/*
 * Sends the client's events to the shared analytics object, each with a newly made parameter map.
 */
#include "core/AnalyticsInterface.h"

#include "platform/services/XoAnalyticsGA.h"

namespace {
// Only a missing wall type drops the event; one that is present but empty is still sent as
// "wallType".
void wallEvent(const char* name, const std::optional<std::string>& wallType) {
    if (!wallType) return;
    auto map = XoMapStringString::new_local();
    map.set("wallType", *wallType);
    XoAnalyticsGA::getInstance().onEvent(name, map);
}
}  // namespace

void AnalyticsInterface::clickAdWall(const std::optional<std::string>& wallType) { wallEvent("clickAdWall", wallType); }
void AnalyticsInterface::gainScore(const std::optional<std::string>& wallType) { wallEvent("gainScore", wallType); }
void AnalyticsInterface::adDialogShow() {
    XoAnalyticsGA::getInstance().onEvent("adDialog", XoMapStringString::new_local());
}
