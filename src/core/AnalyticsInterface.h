#pragma once
// The client's analytics events.
#include <optional>
#include <string>

struct AnalyticsInterface {
    // "clickAdWall" with "wallType" ("Gold", "Stone", "Fragment"); nothing without a wall type.
    static void clickAdWall(const std::optional<std::string>& wallType);
    // "gainScore" with "wallType"; nothing without a wall type.
    static void gainScore(const std::optional<std::string>& wallType);
    // "adDialog" with no parameters: an interstitial advert is shown.
    static void adDialogShow();
};
