/*
 * Loads an advert configuration with its pictures and shows a randomly drawn advert at a trigger
 * point. The data object asks the server for a bulletin, and init() takes the base address and
 * fetches either the configuration or, when one is already stored, just its version file.
 * onDownload() then drives the rest: it decodes the files into m_AdInfo and works through a
 * picture queue one file at a time. The screen object only reads that data, and it shows an advert
 * when both the picture and the close button picture are already on disk.
 */
#include "settings/TInsertAdvertisement.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/services/XoFileUtil.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUISystem.h"
#include "settings/TProtocolProcessorAdvertisementData.h"

XO_REGISTER_GLOBAL(TInsertAdvertisementData);
XO_REGISTER_GLOBAL(TInsertAdvertisement);

namespace {
using json = nlohmann::json;
using D = TInsertAdvertisementData;
using R = TProtocolProcessorAdvertisementData;

// A value of the wrong type reads as missing.
std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
double number(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<double>() : 0;
}
std::optional<json> readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string body = ss.str();
    // With exceptions off, malformed text gives a discarded value, so a broken file reads the same
    // as a missing one.
    json doc = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}
std::string writable(const std::string& name) { return XoFileUtil::getInstance().getWritablePath() + name; }
bool present(const std::string& name) { return XoFileUtil::getInstance().isFileExist(writable(name)); }
// The last four characters (the extension); the whole name when shorter.
std::string tail4(const std::string& s) { return s.size() >= 4 ? s.substr(s.size() - 4) : s; }
}  // namespace

// ---- the configuration ----

TInsertAdvertisementData::TInsertAdvertisementData() : XoObject("TInsertAdvertisementData") {}

bool D::isAdvertName(const std::string& name) {
    const std::string head = std::string(kFolder) + "/";
    // The names come from the downloaded configuration and are later used to write and delete
    // files, so they must lie below the advert folder. The length test refuses the bare folder
    // name.
    return name.size() > head.size() && name.compare(0, head.size(), head) == 0 &&
           name.find('\\') == std::string::npos && XoFileUtil::isSafeRelativePath(name);
}

std::optional<D::AdInfo> D::parse(const std::string& body) {
    json doc = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    AdInfo info;
    // The key is "verson" here and in the version file that onDownload() compares with it, so both
    // must keep the same spelling.
    if (auto it = doc.find("verson"); it != doc.end()) info.verson = *it;
    auto points = doc.find("AdvertisementInfo");
    // A document without the list still counts as a configuration, with a version but no points.
    // Only text that is not a JSON object gives none.
    if (points == doc.end() || !points->is_array()) return info;
    for (const json& p : *points) {
        if (!p.is_object()) continue;
        Point point;
        point.Point = (int)number(p, "Point");
        point.buttonPicName = text(p, "buttonPicName");
        point.closeBtnURL = text(p, "closeBtnURL");
        point.usable = isAdvertName(point.buttonPicName);
        if (!point.usable)
            xologx("advert close button %s skipped: not in the advert folder", point.buttonPicName.c_str());
        if (auto ads = p.find("Advertisement"); ads != p.end() && ads->is_array())
            for (const json& a : *ads) {
                if (!a.is_object()) continue;
                Advert ad;
                ad.probability = number(a, "probability");
                ad.picName = text(a, "picName");
                ad.picURL = text(a, "picURL");
                ad.DisappearTime = number(a, "DisappearTime");
                ad.CloseBtnAppearTime = number(a, "CloseBtnAppearTime");
                ad.ClickURL = text(a, "ClickURL");
                // An advert with a bad name is marked but kept, because its probability still
                // takes part in the draw. Dropping it would hand its share to the adverts after
                // it.
                ad.usable = isAdvertName(ad.picName);
                if (!ad.usable) xologx("advert picture %s skipped: not in the advert folder", ad.picName.c_str());
                point.Advertisement.push_back(std::move(ad));
            }
        info.AdvertisementInfo.push_back(std::move(point));
    }
    return info;
}

int D::sizeClass(double width, double height) {
    const double side = std::min(width, height);
    // The shorter side is rounded up to the next class, with 720 as the top: 480x320 gives 320,
    // 640x400 gives 480 and 1920x1080 gives 720.
    return side <= 320 ? 320 : side <= 480 ? 480 : 720;
}

void D::CreateInsertAdvertisementData() {
    R& p = R::getInstance();
    // The handlers are registered before the request, so that the reply finds them.
    p.regAll();
    p.Send_BULLETINT_GetBulletin(R::kGenreAdvert);
}

void D::init(const std::string& base) {
    // Ends the registration made in CreateInsertAdvertisementData().
    R::getInstance().unregAll();
    adFileName = std::string(kFolder) + "/pallowInsertAdInfo.json";
    adVersonName = std::string(kFolder) + "/pallowInsertAdVer.json";
    adFileURL = base + "/pallowInsertAdInfo.json";
    adVersonURL = base + "/pallowInsertAdVer.json";
    XoFileUtil& files = XoFileUtil::getInstance();
    if (!files.isDirectoryExist(writable(kFolder))) files.makeDirectory(writable(kFolder));
    // Without a stored configuration the whole file is needed. Otherwise the version file is
    // fetched first, and onDownload() decides whether the configuration has to follow.
    if (!present(adFileName))
        download(kTaskInfo, adFileURL, adFileName);
    else
        download(kTaskVersion, adVersonURL, adVersonName);
}

void D::download(int taskId, const std::string& url, const std::string& name) {
    auto task = XoHTTPFileTask::create(
        taskId, url, name, [](int id, const std::string& path, long long, long long, bool finished, bool failed) {
            // The byte counts are dropped; the task id alone tells onDownload() what the file was
            // for.
            getInstance().onDownload(id, path, finished, failed);
        });
    XoUISystem::getInstance().getMultiThreadSystem()->addDownloadTask(task);
}

void D::onDownload(int taskId, const std::string& fullPath, bool finished, bool failed) {
    if (failed) {
        xolog("advert download %d failed", taskId);
        return;  // tasks 0 and 1 end the load; a failed picture stops the queue
    }
    // A call with neither flag set is only progress, and the file is not complete yet.
    if (!finished) return;
    auto decode = [](const std::string& path) -> std::optional<AdInfo> {
        auto doc = readJson(path);
        // parse() takes text, so the document read from the file is turned back into text for it.
        return doc ? parse(doc->dump()) : std::nullopt;
    };
    switch (taskId) {
        case kTaskInfo: {
            m_AdInfo = decode(fullPath);
            // A new configuration may reuse old file names for new pictures, so all of them are
            // fetched again.
            if (m_AdInfo) getAdPicture(true);
            break;
        }
        case kTaskVersion: {
            // The fetched file is only compared for its version; the adverts themselves come from
            // the stored configuration.
            m_AdInfo = decode(writable(adFileName));
            if (!m_AdInfo) return;
            auto version = readJson(fullPath);
            if (!version || !version->is_object()) return;
            auto v = version->find("verson");
            const json got = v == version->end() ? json() : *v;
            // A different version fetches the configuration again, which then replaces the
            // pictures. The same version only fills in pictures that are absent from the disk.
            if (got != m_AdInfo->verson)
                download(kTaskInfo, adFileURL, adFileName);
            else
                getAdPicture(false);
            break;
        }
        case kTaskQueue:
            // The next download starts only when this one has finished. A picture fetched by
            // isPicExist() has another task id and does not move the queue.
            ++downloadKey;
            fetchQueue();
            break;
        default: break;
    }
}

void D::fetchQueue() {
    // Entries count from 1, so with three pictures the size is 4, the keys run 1, 2, 3, and key 4
    // ends the queue.
    if (!m_downloadlist || downloadKey < 1 || downloadKey >= (int)m_downloadlist->size()) return;
    const Entry& e = (*m_downloadlist)[(size_t)downloadKey];
    download(kTaskQueue, e.url, e.name);
}

void D::getAdPicture(bool allNew) {
    const XoSize frame = XoDirector::getInstance().getWinSize();
    const std::string size = std::to_string(sizeClass(frame.width, frame.height));
    if (!m_AdInfo) return;
    XoFileUtil& files = XoFileUtil::getInstance();
    // This also replaces the list of an earlier load, so old entries cannot mix with the new ones.
    m_downloadlist.emplace(1);  // index 0 holds nothing
    for (Point& p : m_AdInfo->AdvertisementInfo) {
        if (p.usable && (allNew || !present(p.buttonPicName))) {
            // The old file goes first; otherwise isPicExist() would find it and the old picture
            // would be shown until the new one arrives.
            if (allNew) files.removeFile(writable(p.buttonPicName));
            m_downloadlist->push_back({p.buttonPicName, p.closeBtnURL});
        }
        for (Advert& a : p.Advertisement) {
            if (!a.usable) continue;
            // Completes the address in place, even for a picture already on disk, so that
            // CreateInsertAdvertisement() later passes the full one. An address ending in "ad_"
            // with picture "a.png" and class 720 ends in "ad_720.png". This must run once per
            // decoded configuration, or the ending would be added twice.
            a.picURL = a.picURL + size + tail4(a.picName);
            if (allNew || !present(a.picName)) {
                if (allNew) files.removeFile(writable(a.picName));
                m_downloadlist->push_back({a.picName, a.picURL});
            }
        }
    }
    downloadKey = 1;
    fetchQueue();
}

bool D::isPicExist(const std::string& name, const std::string& url) {
    // A refused name neither counts as present nor starts a download.
    if (!isAdvertName(name)) return false;
    if (present(name)) return true;
    // Not in the list (also: no list made yet), or the queue has passed it: fetch it now.
    int at = -1;
    if (m_downloadlist)
        for (size_t i = 1; i < m_downloadlist->size() && at < 0; ++i)
            if ((*m_downloadlist)[i].name == name) at = (int)i;
    // For a picture at position 3, key 2 means it is still to come and key 3 that its turn is now,
    // so nothing is started. Key 5 means the queue has passed it without leaving a file, so it is
    // fetched on its own.
    if (at < 0 || downloadKey > at) download(kTaskMissing, url, name);
    return false;
}

// ---- the advert on screen ----

TInsertAdvertisement::TInsertAdvertisement() : TScreen("TInsertAdvertisement") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onCloseBtnCreate);
    XO_BIND(onAdvertisementClick);
    XO_BIND(closeAdvertisement);
}

int TInsertAdvertisement::draw() {
    // Seeded from the time: its seconds' digits reversed, the first six.
    std::string digits = std::to_string((long long)std::time(nullptr));
    // Reversing puts the fastest-changing digit first: 1700000123 gives 321000 and one second
    // later gives 421000. Draws within the same second use the same seed.
    std::reverse(digits.begin(), digits.end());
    XoRandom& random = XoRandom::getInstance();
    random.seed(std::stoull(digits.substr(0, 6)));
    return random.next(0, 99);
}

void TInsertAdvertisement::CreateInsertAdvertisement(XoObject* sender, int triggerPoint) {
    m_sender = sender;
    m_triggerPoint = triggerPoint;
    D& data = D::getInstance();
    if (!data.m_AdInfo) return;
    const D::Point* point = nullptr;
    for (const D::Point& p : data.m_AdInfo->AdvertisementInfo)
        if (p.Point == triggerPoint) {
            point = &p;
            break;
        }
    // The draw comes before the test for a point, so the shared generator is reseeded even when no
    // point matches.
    const int n = draw();
    if (!point) return;
    double sum = 0;
    const D::Advert* chosen = nullptr;
    for (const D::Advert& a : point->Advertisement) {
        // The probabilities are added up as shares of 100. With 30 and 50, a draw below 30 takes
        // the first advert, 30 to 79 the second, and from 80 on no advert is shown.
        sum += a.probability;
        if (n < sum) {
            chosen = &a;
            break;
        }
    }
    // An unusable choice shows nothing; there is no second draw.
    if (!chosen || !chosen->usable || !point->usable) return;
    const bool picture = data.isPicExist(chosen->picName, chosen->picURL);
    // Both checks run before either result is tested, because a check may start the download of
    // its file. Joining them with && would leave the button unfetched while the picture is absent.
    const bool button = data.isPicExist(point->buttonPicName, point->closeBtnURL);
    if (!picture || !button) return;
    XoUIFrame* frame = getRunningFrame();
    // One advert at a time. The test comes after the picture checks, so absent files are requested
    // even while another advert is open.
    if (!frame || m_Root) return;
    // `chosen` points into m_AdInfo, which a later load can replace while the advert is on screen,
    // so what the click needs is stored here.
    m_selectAd = *chosen;
    CloseBtnPicPath = writable(point->buttonPicName);
    adPicturePath = writable(chosen->picName);

    auto box = std::make_shared<XoUIElement>();
    box->setName(kName);
    box->setObjectName(getObjectName());
    box->setAnchorPoint(0.5, 0.5);
    box->setRelativePosition(0.5, 0.5);
    box->setRelativeSize(1, 1);
    auto pic = std::make_shared<XoUIImage>();
    pic->setName("InsertAdvertisementPic");
    pic->setAnchorPoint(0.5, 1);
    pic->setRelativePosition(0.5, 1);
    pic->setFile(adPicturePath);
    // The advert of point 1 fills the box; at other points the picture keeps its own size, held at
    // the top centre.
    if (triggerPoint == 1)
        pic->setRelativeSize(1, 1);
    else
        pic->setUseOriginSize(true);
    pic->setTouchEnable(true);
    pic->setTouchEndedFunction("onAdvertisementClick");
    box->addChild(pic);
    frame->addChild(box, 30);
    m_Root = box.get();
    auto disappear = XoUIActionDelayTime::create(std::max(0.0, chosen->DisappearTime));
    // A time of zero or less sets no finish function, so the advert stays until it is closed by
    // hand.
    if (chosen->DisappearTime > 0) disappear->setFinishFunction(this, &TInsertAdvertisement::closeAdvertisement);
    auto closeButton = XoUIActionDelayTime::create(std::max(0.0, chosen->CloseBtnAppearTime));
    closeButton->setFinishFunction(this, &TInsertAdvertisement::onCloseBtnCreate);
    // Both delays start together, so the close button's time counts from the opening and not from
    // the end of the other delay.
    box->runUIAction(XoUIActionSpawn::create({disappear, closeButton}));
}

void TInsertAdvertisement::onEnter(XoUIElement* root) { m_Root = root; }

void TInsertAdvertisement::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of another element must not clear the root of the advert on screen.
    if (root == m_Root) m_Root = nullptr;
}

void TInsertAdvertisement::onCloseBtnCreate() {
    // The advert may already be gone when the delay runs out.
    if (!m_Root) return;
    auto button = std::make_shared<XoUIButton>();
    button->setName("InsertAdvertisementClose");
    button->setAnchorPoint(1, 1);
    button->setRelativePosition(1, 1);
    button->setRelativeSize(0.1, 0.2);
    button->setPushFunctionName("closeAdvertisement");
    auto normal = std::make_shared<XoUIImage>();
    normal->setFile(CloseBtnPicPath);
    normal->setUseOriginSize(true);
    auto selected = std::make_shared<XoUIImage>();
    selected->setFile(CloseBtnPicPath);
    selected->setUseOriginSize(true);
    // Both looks use the same picture; the selected one is only drawn a tenth larger.
    selected->setScale(1.1);
    button->setLook("NormalElement", normal);
    button->setLook("SelectElement", selected);
    m_Root->addChild(button);
}

void TInsertAdvertisement::onAdvertisementClick(XoUIElement*) {
    // An advert without a click address ignores the click. Opening the address does not close the
    // advert.
    if (m_selectAd && !m_selectAd->ClickURL.empty()) XoPush::openURL(m_selectAd->ClickURL);
}

void TInsertAdvertisement::closeAdvertisement() {
    // Reached from both the timer and the close button. m_Root is not cleared here but in
    // onExit(), which compares it with the element that leaves.
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
