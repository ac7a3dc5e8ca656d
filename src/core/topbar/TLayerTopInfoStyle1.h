#pragma once
// The older, smaller top bar (layout "LayerTopInfoStyle1"): diamonds and gold,
// clock, mute toggle, a title picture and a close button.
#include <functional>
#include <optional>
#include <string>

#include "core/TElementOwner.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TLayerTopInfoStyle1 : public XoSingleton<TLayerTopInfoStyle1>, public TScreen {
public:
    using CloseFn = std::function<void(XoObject* owner)>;

    TLayerTopInfoStyle1();
    // Adds the bar under the owner's root with the title picture; keeps the
    // owner and the close callback. None without an owner or when the layout
    // cannot be built.
    XoUIElementPtr createLayer(TElementOwner owner, CloseFn close, const std::optional<std::string>& titleImage);
    // "imgTitle" shows the picture, or is hidden for none or an empty path.
    void setTitleImage(const std::optional<std::string>& path);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    void scheduleTime(XoUIElement* element, double elapsed);
    void refresh();
    // The close button: the close callback with the owner, when both are set.
    void onClickBack(XoUIElement* element);
    // Flips, applies and saves the mute flag (no lock).
    void onClickSoundSet(XoUIElement* element);

    XoUIElement* m_Root = nullptr;
    XoObject* m_cbSender = nullptr;
    CloseFn m_cbClose;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void applyTitle(XoUIElement* bar, const std::optional<std::string>& path);
};
