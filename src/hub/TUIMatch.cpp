/*
 * Runs one match pop-up at a time through three views that share the same root, countdown and
 * close path. createMatchMessageBox adds the layout to the running frame, onEnter records it in
 * m_Root, and the chosen kind then sends a challenge or fills its view. A requester's view stays
 * unfilled until initRequester arrives with the meet id. Button presses, remote keys and an
 * expired countdown end in a reply, a cancel request or the queue's callback. onExit clears the
 * state of the pop-up, so whatever a request needs from it has to be read before closing.
 */
#include "hub/TUIMatch.h"

#include "core/ClientConstants.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "hub/TProtocolProcessorUIMatch.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"

XO_REGISTER_GLOBAL(TUIMatch);

namespace {
constexpr const char* kLoadingView = "QmContainerLoading";
constexpr const char* kInviteView = "QmContainerMatchMsgBox";
constexpr const char* kText = "QmLabelText";
constexpr const char* kTime = "QmLabelTime";
constexpr const char* kPlayerCount = "QmLabelPlayerCount";
constexpr const char* kReTime = "QmLabelReTime";
constexpr const char* kArmature = "QmArmatureLoading";
constexpr const char* kCancel = "QmButtonCancel";

TProtocolProcessorUIMatch& processor() { return TProtocolProcessorUIMatch::getInstance(); }
TProtocolProcessorError& errors() { return TProtocolProcessorError::getInstance(); }
// Gives 0 while the player has no id, and the requests below then carry that 0.
int ownId() { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }
// The shuffle takes its pictures from icon kind 1, whereas the invitation card uses kind 0 for the
// same head icon number. An unknown icon gives an empty file name.
std::string figure(int number) { return TToolFunction::getIcon(1, number).value_or(""); }
}  // namespace

TUIMatch::TUIMatch() : TScreen("TUIMatch") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onAgainst);
    XO_BIND(onNextTime);
    XO_BIND(onButtonNotWait);
    XO_BIND(schedulerTime);
    XO_BIND(enterActionFinishCallback);
    XO_BIND(swapPlayerImage);
}

// Gives null both when no pop-up is open and when the layout has no such element, so callers test
// the result instead of testing m_Root first.
XoUIElement* TUIMatch::child(const char* name) const { return m_Root ? m_Root->getChildElement(name) : nullptr; }

void TUIMatch::setLabel(const char* name, const std::string& text) const {
    if (auto* label = XoUIElement::castTo<XoUILabelTTF>(child(name))) label->setText(text);
}

// Finds a point measured from one end of the text: halfWidthSign 1 starts at its right end, -1 at
// its left, which assumes the text's position is its centre. With a parent 400 wide and a text at
// x 200, 240 wide, in size 20, the arguments 1 and -1.5 give 200 + 120 - 30 = 290, so a relative x
// of 0.725. The arguments -1 and 2.5 give 200 - 120 + 50 = 130, so 0.325. The y stays as it was.
void TUIMatch::placeAfter(const char* label, const char* text, double halfWidthSign, double fontSizes) const {
    XoUIElement* moved = child(label);
    auto* ref = XoUIElement::castTo<XoUILabelTTF>(child(text));
    if (!moved || !ref || !moved->getParent()) return;
    const double parentWidth = moved->getParent()->getContentSize().width;
    if (parentWidth <= 0) return;
    const double x =
        ref->getPosition().x + halfWidthSign * ref->getContentSize().width / 2 + fontSizes * ref->getFontSize();
    moved->setRelativePosition(x / parentWidth, moved->getRelativePosition().y);
}

// ---- opening and closing ----

XoUIElementPtr TUIMatch::createMatchMessageBox(int msgType, int playerId, const std::string& playerName,
                                               int playerHeadIcon, int meetId, int playerLevel, int playerSex,
                                               const std::string& playerTitle, bool playerIsVip, int playerVipLevel,
                                               const std::string& tipMessage) {
    if (m_Root) {
        // If the player waits on an invitation to player 7 and one from player 7 comes in, the
        // waiting view gives way. An invitation from player 8, or a second request of the player's
        // own, is turned away with null.
        const bool crossing =
            m_MsgType == TYPE_REQUESTER && msgType == TYPE_REPLIER && m_PlayerData.playerId == playerId;
        if (!crossing) return nullptr;
        // requestFailCallback closes whatever pop-up is open, so it is taken off first; otherwise
        // a late refusal of the old challenge would close the new invitation.
        errors().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
        closeMessageBox();
    }
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr root = frame ? createRootElement(kLayoutName) : nullptr;
    if (!root) {
        xologx("createMatchMessageBox: no %s to open", kLayoutName);
        return nullptr;
    }
    // The root has to enter the frame before the switch below, because onEnter sets m_Root and
    // both initReplier and initMakePair use it unchecked.
    frame->addChild(root, kZOrder);
    root->setZOrder(kZOrder);
    // Set only after a crossing pop-up has been closed, since onExit resets the kind.
    m_MsgType = msgType;
    if (msgType == TYPE_MAKE_PAIR)
        m_PlayerData = PlayerData{};
    else
        m_PlayerData = PlayerData{playerId, playerName, playerHeadIcon};

    switch (msgType) {
        case TYPE_REQUESTER:
            // The refusal handler is in place before the request goes out. The view is not filled
            // here: initRequester does that once it has the meet id.
            errors().regErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle, this,
                                      &TUIMatch::requestFailCallback);
            processor().Send_BATTLE_SendMeetBattle(ownId(), playerId);
            break;
        case TYPE_REPLIER:
            initReplier(meetId, playerLevel, playerSex, playerTitle, playerIsVip, playerVipLevel, tipMessage);
            break;
        case TYPE_MAKE_PAIR: initMakePair(); break;
        default: break;
    }
    return root;
}

void TUIMatch::closeMessageBox() {
    if (!m_Root) return;
    // Holds the root through its own removal, which may drop the last other reference. If onExit
    // ran during the removal, m_Root is already null and the test below fails; if not, onExit is
    // called by hand so that the state is cleared either way.
    XoUIElementPtr keep = m_Root->getSharedPtr();
    m_Root->removeFromParentAndCleanup(true);
    // A pop-up never shown on a running tree gets no exit of its own.
    if (m_Root == keep.get()) onExit(keep.get());
}

// Whatever is taken here for the life of the pop-up, the processor's m_screen and the key ring
// included, is given back in onExit; a new claim needs its release there too.
void TUIMatch::onEnter(XoUIElement* element) {
    m_Root = element;
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    takeKeys(element);
    m_walk.takeRing();
}

bool TUIMatch::remoteKey(int key) {
    if (m_MsgType == TYPE_REPLIER) {
        // The arrows move the ring between agree and refuse, OK presses the
        // one it marks (agree until the arrows move it), back refuses.
        XoUIElement* view = child(kInviteView);
        if (key == KEY_EXIT) return onNextTime(nullptr), true;
        if (key == KEY_OK && !m_walk.focused(view)) return onAgainst(nullptr), true;
        m_walk.onKey(view, key);
        return true;
    }
    if (key != KEY_OK && key != KEY_EXIT) return true;  // one button: the arrows have nothing to move over
    // Other cases go through onButtonNotWait, so a key gives the same click sound and the same
    // cancelMatch as the button. In the queue that path only calls the callback, which is why a
    // queue without one is closed here.
    if (m_MsgType == TYPE_MAKE_PAIR && !m_cancelCallback)
        closeMessageBox();  // a queue view nobody waits on: it just closes
    else
        onButtonNotWait(nullptr);
    return true;
}

void TUIMatch::onExit(XoUIElement* element) {
    // An exit of any element but the current root is ignored, so it can't wipe the state of an
    // open pop-up. It also makes a second call for the same root do nothing, as m_Root is null by
    // then.
    if (!element || element != m_Root) return;
    element->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
    m_prePlayerIcon.reset();
    m_MsgType.reset();
    m_meetId.reset();
    // The callback lasts for one pop-up only: a later queue view needs setCancleCallBack again.
    m_cancelCallback = nullptr;
    m_walk.giveRingBack();
}

void TUIMatch::updatePlayerCount(int count) { setLabel(kPlayerCount, std::to_string(count)); }

void TUIMatch::setCancleCallBack(XoObject* target, CancelCallback callBack) {
    m_cancelTarget = target;
    m_cancelCallback = std::move(callBack);
}

// ---- the three views ----

void TUIMatch::initReplier(int meetId, int level, int sex, const std::string& title, bool isVip, int vipLevel,
                           const std::string& tip) {
    m_meetId = meetId;
    m_Count = kCountFrom;
    setLabel(kReTime, std::to_string(m_Count));
    setLabel("QmLabelPlayerNameAndLevel", m_PlayerData.playerName.value_or("") + " lv" + std::to_string(level));
    setLabel("QmLabelPlayerTitle", title);
    setLabel("QmLabelMessage", tip);
    if (XoUIElement* head = child("QmImagePlayerHead"))
        head->setFile(TToolFunction::getIcon(0, m_PlayerData.playerHeadIcon).value_or(""));
    // Only 1 selects the girl pictures; every other value shows the boy ones.
    const bool girl = sex == 1;
    if (XoUIElement* frame = child("QmImagePlayerFrame"))
        frame->setFile(girl ? "ui/player/player_frame/frame_girl_bg.png" : "ui/player/player_frame/frame_boy_bg.png");
    XoUIElement* badge = child("QmImageSexAndVip");
    // A VIP gets the level picture in place of the sex picture: level 3 loads vip-ico3.png. A VIP
    // of level 0 or below still gets the small frame, but the badge keeps the picture it had.
    if (isVip) {
        if (XoUIElement* vip = child("QmContainerVipFrame_small")) vip->setVisible(true);
        if (badge && vipLevel > 0) badge->setFile("ui/vip/vip-ico" + std::to_string(vipLevel) + ".png");
    } else if (badge) {
        badge->setFile(girl ? "ui/player/player_frame/frame_girl_ico.png" : "ui/player/player_frame/frame_boy_ico.png");
    }
    m_Root->setVisible(true);
    if (XoUIElement* view = child(kInviteView)) {
        view->setVisible(true);
        if (XoUIElement* agree = view->getChildElement("QmButtonAgainst")) m_walk.focus(agree);
    }
    startCountdown();
}

void TUIMatch::initRequester(int meetId) {
    // The confirmation can come when the pop-up has closed or has become the other player's
    // invitation, and then it must not touch the view.
    if (!m_Root || m_MsgType != TYPE_REQUESTER) return;
    m_meetId = meetId;
    m_Count = kCountFrom;
    setLabel(kText,
             TClientText::Msg_PkWaiting + m_PlayerData.playerName.value_or("") + "  " + TClientText::Msg_PkWaitingTime);
    // Needs the final text in the label first, since the place is worked out from the text's
    // width. The count lands one and a half font sizes before the text's right end.
    placeAfter(kTime, kText, 1, -1.5);
    setLabel(kTime, std::to_string(m_Count));
    for (const char* name : {kText, kTime, kLoadingView})
        if (XoUIElement* e = child(name)) e->setVisible(true);
    m_Root->setVisible(true);
    enterAction();
    startCountdown();
}

void TUIMatch::initMakePair() {
    setLabel(kText, TClientText::Msg_PkMakePair);
    // The text's box fits the text, so that the count lands in the gap after
    // its first two characters (the box is centred where the layout puts it).
    if (auto* text = XoUIElement::castTo<XoUILabelTTF>(child(kText)); text && text->getParent()) {
        const double parentWidth = text->getParent()->getContentSize().width;
        const double drawn = text->getLabelContentSize().width;
        // A drawn width of 180 in a parent 400 wide gives a relative width of 0.45. This has to
        // come before placeAfter, which measures from the left edge of the box.
        if (parentWidth > 0 && drawn > 0) text->setRelativeSize(drawn / parentWidth, text->getRelativeSize().height);
    }
    placeAfter(kPlayerCount, kText, -1, 2.5);
    for (const char* name : {kText, kPlayerCount}) {
        if (XoUIElement* e = child(name)) e->setVisible(true);
    }
    enterAction();
    m_Root->setVisible(true);
    if (XoUIElement* view = child(kLoadingView)) view->setVisible(true);
}

// ---- animations ----

void TUIMatch::enterAction() {
    XoUIElement* armature = child(kArmature);
    if (!armature) return;
    armature->stopAllActions();
    armature->setScale(0.6);
    if (m_MsgType == TYPE_REQUESTER) armature->setRotation(-45);
    auto spawn = XoUIActionSpawn::create({XoUIActionRotateTo::create(kEnterSeconds, 0),
                                          XoUIActionFadeTo::create(kEnterSeconds, 255),
                                          XoUIActionScaleTo::create(kEnterSeconds, 1)});
    // The three changes run together as one step; the sequence around them carries the finish
    // function, which starts the figures and only then shows the cancel button.
    auto seq = XoUIActionSequence::create({spawn});
    seq->setFinishFunction(this, &TUIMatch::enterActionFinishCallback);
    armature->runUIAction(seq);
}

void TUIMatch::enterActionFinishCallback(XoUIElement*) {
    if (!m_Root) return;
    shuffle();
    if (XoUIElement* cancel = child(kCancel)) {
        cancel->setVisible(true);
        m_walk.focus(cancel);  // what OK and back press
    }
    if (auto* armature = XoUIElement::castTo<XoArmature>(child(kArmature))) armature->playAnimationById(0);
}

void TUIMatch::shuffle() {
    int number = 0;
    if (m_MsgType == TYPE_REQUESTER) {
        number = m_PlayerData.playerHeadIcon.value_or(0);
    } else {
        // Draws again until the figure differs from the last one, so the queue never shows the
        // same figure twice running. The first draw is accepted at once because m_prePlayerIcon is
        // still empty, and the range holds 52 figures, so another one can always be found.
        do {
            number = XoRandom::getInstance().next(kFigureFirst, kFigureLast);
        } while (m_prePlayerIcon == number);
    }
    m_prePlayerIcon = number;
    // Each step moves for 0.2 s and then rests for 0.2 s, so the queue changes its figure about
    // every 0.4 s.
    auto slide = [](double degrees, int opacity, double scale) {
        return XoUIActionSequence::create(
            {XoUIActionSpawn::create({XoUIActionRotateTo::create(kShuffleSeconds, degrees),
                                      XoUIActionFadeTo::create(kShuffleSeconds, opacity),
                                      XoUIActionScaleTo::create(kShuffleSeconds, scale)}),
             XoUIActionDelayTime::create(kShuffleWait)});
    };
    // player2 turns in from 30 degrees and grows to full size while player1 turns away to -30 and
    // fades out. Only player2 carries the finish function, so the swap runs once per step.
    if (XoUIElement* next = child("player2")) {
        next->stopAllActions();
        next->setFile(figure(number));
        next->setRotation(30);
        next->setScale(0.8);
        auto seq = slide(0, 255, 1);
        seq->setFinishFunction(this, &TUIMatch::swapPlayerImage);
        next->runUIAction(seq);
    }
    if (XoUIElement* shown = child("player1")) {
        shown->stopAllActions();
        shown->runUIAction(slide(-30, 0, 0.8));
    }
}

void TUIMatch::swapPlayerImage(XoUIElement*) {
    XoUIElement* shown = child("player1");
    XoUIElement* next = child("player2");
    if (!shown || !next) return;
    // player1 takes over the new picture at rest and player2 goes invisible in the same call, so
    // the figure seems to stay put while player2 becomes free for the next slide. player1's own
    // sequence is equally long and is stopped so that it can't alter these values afterwards.
    shown->stopAllActions();
    shown->setFile(next->getFile());
    shown->setRotation(0);
    shown->setScale(1);
    shown->setOpacity(255);
    next->setOpacity(0);
    // Calling shuffle from its own finish function keeps the queue turning. A requester's view
    // stops here, on the invitee's figure.
    if (m_MsgType == TYPE_MAKE_PAIR) shuffle();
}

// ---- countdown and answers ----

void TUIMatch::startCountdown() {
    if (m_Root) m_Root->enableSchedule(this, &TUIMatch::schedulerTime, 1.0);
}

void TUIMatch::stopCountdown() {
    if (m_Root) m_Root->disableSchedule();
}

// From 9, the first tick shows 8 and the ninth shows 0; the tenth brings the count to -1 and gives
// up. The player thus has about ten seconds, and 0 stays visible for the last of them.
void TUIMatch::schedulerTime(XoUIElement*, double) {
    --m_Count;
    if (m_Count >= 0) {
        setLabel(m_MsgType == TYPE_REQUESTER ? kTime : kReTime, std::to_string(m_Count));
        return;
    }
    cancelMatch();
}

void TUIMatch::cancelMatch() {
    if (!m_Root) return;
    switch (m_MsgType.value_or(-1)) {
        case TYPE_REQUESTER:
            errors().regErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_CancelMeetBattle, this,
                                      &TUIMatch::cancelRequestFailCallback);
            processor().Send_BATTLE_CancelMeetBattle(m_meetId.value_or(0), ownId());
            // Only the ticking stops here, since another tick would send the cancel again. The
            // pop-up itself stays open until closeMessageBox is called, for instance by
            // cancelRequestFailCallback.
            stopCountdown();
            break;
        case TYPE_REPLIER:
            // Sent before closing, because onExit resets m_meetId and the reply would then carry
            // 0.
            processor().Send_BATTLE_ReplyMeetBattle(m_meetId.value_or(0), ownId(), m_PlayerData.playerId.value_or(0),
                                                    false);
            stopCountdown();
            closeMessageBox();
            break;
        case TYPE_MAKE_PAIR:
            // A copy: the owner may set another callback or close the pop-up.
            if (CancelCallback fn = m_cancelCallback) fn(m_cancelTarget);
            break;
        default: break;
    }
}

// remoteKey calls this, onAgainst and onNextTime with a null element, so none of them may use its
// argument.
void TUIMatch::onButtonNotWait(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    cancelMatch();
}

void TUIMatch::sendReply(bool agree) {
    errors().regErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_ReplyMeetBattle, this,
                              &TUIMatch::replyFailCallback);
    processor().Send_BATTLE_ReplyMeetBattle(m_meetId.value_or(0), ownId(), m_PlayerData.playerId.value_or(0), agree);
}

// Agreeing leaves the pop-up open, unlike refusing; if the server turns the reply down,
// replyFailCallback closes it.
void TUIMatch::onAgainst(XoUIElement*) {
    if (!m_Root || m_MsgType != TYPE_REPLIER) return;
    sendReply(true);
}

void TUIMatch::onNextTime(XoUIElement*) {
    if (!m_Root || m_MsgType != TYPE_REPLIER) return;
    // The reply needs m_meetId, so it goes out before closeMessageBox clears it.
    sendReply(false);
    closeMessageBox();
}

// Each of the three refusal handlers removes its own registration, so it answers one refusal and
// is registered again with the next request of its kind. closeMessageBox does nothing if the
// pop-up has already gone.
void TUIMatch::requestFailCallback() {
    closeMessageBox();
    errors().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
}

void TUIMatch::replyFailCallback() {
    closeMessageBox();
    errors().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_ReplyMeetBattle);
}

void TUIMatch::cancelRequestFailCallback() {
    closeMessageBox();
    errors().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_CancelMeetBattle);
}
