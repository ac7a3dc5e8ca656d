#pragma once
// The interstitial adverts' data: the configuration and the pictures, fetched
// from the web server whose base address the game server gives as bulletin
// genre 8, kept in the writable folder "Advertisement". Downloaded files are
// only read as JSON or shown as pictures, never run; a picture name that would
// leave the advert folder is skipped. (Its code lies with the adverts' screen,
// in TInsertAdvertisement.cpp.)
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TInsertAdvertisementData : public XoSingleton<TInsertAdvertisementData>, public XoObject {
public:
    static constexpr const char* kFolder = "Advertisement";
    // Download task ids.
    static constexpr int kTaskInfo = 0, kTaskVersion = 1, kTaskQueue = 2, kTaskMissing = 3;

    struct Advert {
        double probability = 0;
        std::string picName, picURL;
        double DisappearTime = 0, CloseBtnAppearTime = 0;
        std::string ClickURL;
        bool usable = true;  // its picture name stays inside the advert folder
    };
    struct Point {
        int Point = 0;
        std::string buttonPicName, closeBtnURL;
        bool usable = true;
        std::vector<Advert> Advertisement;
    };
    struct AdInfo {
        nlohmann::json verson;
        std::vector<Point> AdvertisementInfo;
    };
    struct Entry {
        std::string name, url;
    };

    TInsertAdvertisementData();

    // Registers the processor and asks for the base address (genre 8).
    void CreateInsertAdvertisementData();
    // The base address arrived: the version check, or the info file when none is kept.
    void init(const std::string& baseAddress);
    // The download list for the configuration; allNew deletes and fetches every picture.
    void getAdPicture(bool allNew);
    // The picture is in the writable folder; when not, it is fetched (task 3) unless
    // the queue still has it ahead.
    bool isPicExist(const std::string& name, const std::string& url);
    // The size class of the device's screen: 320, 480 or 720.
    static int sizeClass(double width, double height);
    // A picture name that stays inside the advert folder.
    static bool isAdvertName(const std::string& name);
    // The configuration decoded from JSON text; none when it is not one.
    static std::optional<AdInfo> parse(const std::string& text);

    std::optional<AdInfo> m_AdInfo;
    std::string adFileName, adVersonName, adFileURL, adVersonURL;
    // From index 1; index 0 holds nothing. None before the first preparation.
    std::optional<std::vector<Entry>> m_downloadlist;
    int downloadKey = 1;

private:
    void download(int taskId, const std::string& url, const std::string& name);
    void onDownload(int taskId, const std::string& fullPath, bool finished, bool failed);
    void fetchQueue();
};
