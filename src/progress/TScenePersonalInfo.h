#pragma once
// Minimal profile card: the folder of downloaded Weibo head pictures, which
// start-up empties. The card itself comes with the personal centre.
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TScenePersonalInfo : public XoSingleton<TScenePersonalInfo>, public XoObject {
public:
    TScenePersonalInfo() : XoObject("TScenePersonalInfo") {}
    // Folder of the writable directory for downloaded Weibo head pictures.
    std::string m_sHeadImageFolder = "head";
};
