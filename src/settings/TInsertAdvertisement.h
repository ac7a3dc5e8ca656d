#pragma once
// Interstitial adverts: pictures laid over the running screen at numbered
// trigger points, one drawn at random by its chance each time a point is
// reached. The configuration (an info file and a version file, JSON) and the
// pictures come from a web server whose base address the game server gives
// as bulletin genre 8; they are kept in the writable folder "Advertisement".
// Downloaded files are only read as JSON or shown as pictures, never run; a
// picture name that would leave the advert folder is skipped.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TInsertAdvertisementData.h"

class XoUIElement;

class TInsertAdvertisement : public XoSingleton<TInsertAdvertisement>, public TScreen {
public:
    static constexpr const char* kName = "InsertAdvertisement";
    TInsertAdvertisement();

    // Draws an advert of the trigger point and shows it when its pictures are there.
    void CreateInsertAdvertisement(XoObject* sender, int triggerPoint);
    // The draw from 0 to 99 (seeded from the time first).
    static int draw();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onCloseBtnCreate();
    void onAdvertisementClick(XoUIElement* picture);
    void closeAdvertisement();

    XoUIElement* m_Root = nullptr;
    XoObject* m_sender = nullptr;
    int m_triggerPoint = -1;
    std::optional<TInsertAdvertisementData::Advert> m_selectAd;
    std::string CloseBtnPicPath, adPicturePath;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
