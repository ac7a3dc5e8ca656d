#pragma once
// The lottery screen "SceneLottery": four draw kinds on tabs (gold, member,
// diamond, event), the twelve prizes of the kind on the wheel, the cost of one
// draw, the server's page tip, other players' wins and the player's own. A
// draw is asked of the server, which picks the prize; the wheel then spins to
// it (LotteryHelper), one press may stop the pointer, and a celebration
// overlay shows the prize. While a draw runs the player cannot leave, change
// tabs, or use the top bar and the button panel.
//
// A list shorter than twelve prizes (or with lists of unequal length) shows
// its sectors as far as each list goes; other winners show as far as both
// their names and their wins go. A won id that no sector carries keeps the
// stop index the screen had (logged).
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorSceneLottery.h"
#include "platform/base/XoSingleton.h"

class TSceneLottery : public XoSingleton<TSceneLottery>, public TScreen, public TProtocolProcessorSceneLottery::Screen {
public:
    static constexpr const char* kLayoutName = "SceneLottery";
    static constexpr int kSectors = 12;
    static constexpr int kLights = 24;
    // The stop press is possible during the caption's pulse: five times 0.3 s up and 0.3 s down.
    static constexpr double kPulseStep = 0.3;
    static constexpr int kPulseTimes = 5;
    // The wheel's arguments: plate from 0 degrees over 12 s, pointer from -90 degrees over 10 s.
    static constexpr double kPlateAngle = 0, kPlateDuration = 12, kPointerAngle = -90, kPointerDuration = 10;
    // Waits after the wheel stops, and after the overlay shows.
    static constexpr double kResultWait = 1, kButtonsWait = 1;

    // Draw kinds, as sent: also the tabs' tags.
    enum Kind { KIND_GOLD = 0, KIND_MEMBER = 1, KIND_DIAMOND = 2, KIND_EVENT = 3 };

    // The event-draw record that the island button panel fills.
    struct HuoDong {
        bool hasHuoDong = false;
        std::optional<std::string> lotteryItem;
        int lotteryItemNum = 0;
    } huoDong;

    // The last list reply; emptied at entry, at each tab change and when the overlay closes.
    // (Its tip `content` is shown only once a list has come: giftId is never empty then.)
    using ListData = TMessage::LOTTERY_GetLotteryListOk;
    ListData m_list;

    // The last accepted start reply; emptied at entry and when the overlay closes.
    struct StartData {
        bool result = false;
        std::string startLotterycontent;
        int getgiftId = 0;
        int costTicks = 0;
        int costGold = 0;
        int startLotterycostType = 0;
        std::string giftIconok;
        int giftNumok = 0;
        std::string shareContent;
        int spare = 0;
        // The start reply under these names.
        static StartData of(const TMessage::LOTTERY_StartLotteryOk& m);
    } m_start;

    TSceneLottery();

    XoUIElement* m_Root = nullptr;
    int m_Type = KIND_GOLD;
    // True while no draw is running.
    bool m_IsClickBtn = true;
    // Sector (1..12) of the last won prize; 0 at entry and at each tab change.
    int m_stopIndex = 0;
    // Tag of the tab last selected; -1 at start and after each exit.
    int m_isContinueSend = -1;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- layout handlers ----
    void Lottery_SelectView(XoUIElement* box);
    void clickLottery(XoUIElement* button);
    void clickLotteryRule(XoUIElement* button);
    void closeClick(XoUIElement* element);
    void sureGetGoodsClick(XoUIElement* element);
    void closeLockAnimalCon(XoUIElement* element);
    void shareBtnClick(XoUIElement* element);

    // ---- replies (the processor hands them on, fields in order) ----
    void GetLotteryListOk(ListData list) override;
    void StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& m) override;

    // ---- steps ----
    // A tab by its tag (the remote control's way).
    void selectTab(int tag);
    // The yes/no box's answer before a start.
    void sendLotteryPro(XoObject* sender, int result);
    // The wheel stopped: a 1 s wait, then the result.
    void onRotateFinish();
    // The result overlay's description.
    static std::string xmlParAction();

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void Init();
    void InitStartLotteryData();
    void initSTB();
    void UpDownKeyOption(int key);
    void SelectKeyOption();
    void setImgPosition();
    void setRecordTable();
    void setReportTable();
    void canLottery();
    void press();
    void btnImgActFinish();
    void waitNextRef();
    void displaySureBtn();
    void FinishClose();
    void flashFinish();
    void startTeach();
    void publicAnimal();
    // The lights' blink: slow (for ever) or fast (3 s, then slow again).
    void getFalshImg(bool fast);
    void lockOutside();
    void showNoOutTip();
    XoUIElement* child(const char* name) const;
    XoUIElement* overlay() const;
    void sendList();
    // The tab the focus marks (its index 3 to 5 in the focus list).
    int focusedTab() const;
    // The tab at that focus index (3 to 5) chosen and ringed.
    void focusTab(int index);
    // An arrow from a tab, a list or a control beside them to the nearest thing that way.
    void walkFrom(const XoUIElement* from, int key);
    // The lists beside the wheel (0 other players' wins, 1 the player's own):
    // the ring frames the list, UP and DOWN scroll it a row at a time and past
    // its ends go on to what lies that way.
    void focusList(int list);
    void listKey(int key);
    int m_listFocus = -1;       // the list that holds the focus, -1 none
    int m_listTop[2] = {0, 0};  // each list's first row in view
    // The wheel's button, the rules, the close button, the top bar and the chat button.
    TFocusWalk m_walk;
    // The prize overlay's buttons.
    TFocusWalk m_overlayWalk;
};
