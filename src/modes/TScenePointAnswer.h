#pragma once
// The stage-mode screen "ScenePointAnswer": the stage card on the right (the
// current stage, or a stage of the clearance records) with start, unlock, skip
// and replay; on the left three tabs: the full stage ranking, the friends'
// stage ranking and the clearance records, a page at a time. A started stage
// leads through the pairing result into the loading screen.
//
// The remote control works on three areas: the record rows, the button row
// under the card and the full ranking's overlay. The record rows and the
// overlay's rows are shown in windows of five. The window of the record rows
// is the remote's own number (m_recordWindow), kept apart from the records
// page asked of the server (recordPage), so a refresh after a skip asks for
// the page the server sent.
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "modes/TProtocolProcessorPoint.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "protocol/Messages.h"

class XoUIButton;

class TScenePointAnswer : public XoSingleton<TScenePointAnswer>,
                          public TScreen,
                          public TProtocolProcessorPoint::Screen {
public:
    static constexpr const char* kLayoutName = "ScenePointAnswer";
    static constexpr const char* kRecordsTab = "XoUICheckBox_ScenePointAnswer_TongGuanJiLu";
    static constexpr int kWindowRows = 5;
    // Tab tags.
    static constexpr int TAB_ALL_RANK = 0, TAB_FRIEND_RANK = 1, TAB_RECORDS = 2;
    // The rules pop-up's genre for the stage mode.
    static constexpr int kRulesGenre = 3;

    // ---- replies, as the processor reads them ----
    using CurrentPoints = TMessage::POINTS_StartLoadingOk;
    using PassedPoints = TMessage::POINTS_GetPassPointsListOk;
    using FriendRank = TMessage::FRIEND_GetTopPassOk;
    using AllRank = TMessage::PLAYER_GetTopRecordOk;  // the players, their places and amounts, one's own place
    // The skip and unlock results.
    using Result = TProtocolProcessorPoint::Result;

    TScenePointAnswer();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // ---- the stage card ----
    void Init();
    void getCurrentPoints(const CurrentPoints& c) override;
    // The current stage last received, drawn again on the card.
    std::optional<CurrentPoints> m_current;
    void drawCurrent();
    // Shows record `position` (from 1) of the stored records on the card.
    void showRecord(int position);
    void clickStartPassPointBtn(XoUIElement* sender);
    void clickAgainPassPointBtn(XoUIElement* sender);
    void clickUnlockPointBtn(XoUIElement* sender);
    void clickJumpBtn(XoUIElement* sender);
    void onClick_Close(XoUIElement* sender);
    void point_gameRule(XoUIElement* sender);
    void sureUnlock(int ret);
    void sureJump(int ret);
    void SkipPointsOk(const Result& r) override;
    void BuyPointsOk(const Result& r) override;
    void FinishClose(XoUIElement* element);
    void iconImgAnimal(XoUIElement* element);
    void setScaleAction(XoUIElement* element);

    // ---- tabs, records and rankings ----
    void selectRank(XoUIElement* tabBox);
    void setFriendList(const FriendRank& f) override;
    void initFriendList(int count);
    void setAllRankList(const AllRank& a) override;
    void initAllRankList(int count);
    void isInRank(const std::string& text);
    void showPersonalMsg(XoUIElement* button);
    void ashowPersonalMsg(XoUIElement* button);
    void getPassedPoints(const PassedPoints& p) override;
    void initPassedPointsList(int count);
    void clickRecordBtn(XoUIElement* row);
    void getDownRecord(XoUIElement* sender);
    void getUpRecord(XoUIElement* sender);
    void changeRecordPage(int index, int direction);
    void changeRankPage(int index, int direction);
    void showAllRank();
    void closeAllRank();

    // ---- remote control ----
    void initSTB();
    void OnExitSTB();

    XoUIElement* m_Root = nullptr;

    // The current stage (the last current-stage reply).
    int pointsId = 0;
    int number = 0;
    int npcHeadIcon = 0;
    std::optional<std::string> npcName, npcRemark;
    std::optional<std::string> passCondition, buyCondition;
    int costType = 0;
    std::optional<std::string> skipTip, buyTip;
    std::optional<std::string> bossTip;
    // The voice of the stage last shown on the card (current stage or record).
    std::optional<std::string> npcVoice;
    std::optional<std::string> stageVoice() const override { return npcVoice; }
    // The stage the replay button starts.
    int againGopointsId = 0;
    int m_isContinueSend = -1;       // tag of the selected tab
    int m_isContinueSend_cell = -1;  // position (from 1) of the record last chosen
    int recordPage = 1;              // records page asked of the server
    int m_recordCount = 0;
    bool m_refresh = true;

    // The friends' ranking of the last reply with rows.
    FriendRank m_friend;
    // The full ranking of the last reply with rows.
    std::vector<int> aplayerId;
    std::vector<std::string> aname, aranking;
    std::vector<int> aheadIcon, aamount, asex;
    std::optional<std::string> amyRanking;
    int m_rankCount = 0;
    int rankPage = 1;
    bool m_isRankShow = false;
    int m_recordIndex = 0;
    // The records of the last records reply.
    PassedPoints m_passed;
    int yfullListSize = 0;

    // Remote control.
    int m_buttomSelectIndex = 0;
    int m_recordWindow = 1;  // the remote's five-row window of the record rows, from 1

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    XoUIElement* child(const std::string& name) const;
    XoUIButton* button(const std::string& name) const;
    // The button shown at a place of the button row: start's place holds the
    // current stage's start or unlock, or a record's play again, whichever shows.
    XoUIButton* buttonAt(const std::string& name) const;
    void show(const char* name, bool visible);
    void setText(const char* name, const std::string& text);
    void setPicture(const char* name, const std::string& file);
    int myId() const;
    // The records at positions from..to (from 1), as rows of the records table.
    void fillRecordRows(int from, int to);
    void fillRankRows(int from, int to);
    XoUIElementPtr makeRecordRow(int position);
    XoUIElementPtr makeAllRankRow(int position);
    void rankRowCommon(XoUIElement* row, const char* prefix, int position, const std::string& name, int amount,
                       const std::string& place, int headIcon);
    // The row button of the focused index in the current area.
    XoUIButton* rowButton(int index) const;
    void setLook(XoUIButton* b, int status);
    void chooseRecord(int position);
    const std::vector<std::string>* buttonRow() const;
    void UpDownKeyOption(int key);
    void LeftRightKeyOption(int key);
    // An arrow of either key mode: the screen's own rows, then the walk.
    void arrowKey(int key);
    XoUIElement* walkTo(XoUIElement* from, int key) const;
    void walkOnto(XoUIElement* to);
    XoUIElement* ownFocus() const;
    // The ring on what the screen's own focus marks.
    void ringOwnFocus();
    // The focus on a control outside the record rows and the button row.
    TFocusWalk m_walk;
    void SelectKeyOption();
    void backKey(bool desktop);
    bool popUpOpen() const;
    bool yesNoOpen() const;
};
