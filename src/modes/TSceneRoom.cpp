/*
 * Builds the stage room from the current room record, then follows the bout cycle: report ready,
 * count down, pick an opponent, show the loser's fall and go on. Entry splits on the fall marker:
 * without it a seated player reports ready at once, with it playerFall, fallStart and fallAction
 * run in turn and afterFall takes up the normal flow. Messages reach the screen through the room
 * processor, and picks, ready reports and leaving go back out through it. The screen's seat
 * numbers count from 1, while the index sent for a picked opponent counts from 0.
 */
#include "modes/TSceneRoom.h"

#include <string>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "match/TLayerRewardPanel.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "social/TSceneChatSystem.h"

XO_REGISTER_GLOBAL(TSceneRoom);

namespace {
// Seconds of the rise and fall, from the start of the fall step.
constexpr double kRise = 1.0;
// 0.25 for the first flash, 2.1 of waiting, two steps of no length and 0.6 for the last flash add
// up to 2.95. Change it together with the light ring's steps in fallAction.
constexpr double kFallEnd = 2.95;  // the light ring's last step ends here
TProtocolProcessorSceneRooom& processor() { return TProtocolProcessorSceneRooom::getInstance(); }
TGlobal::CurRoom& room() { return TGlobal::getInstance().m_tCurRoom; }
// A missing player id reads as 0, which isOwner refuses explicitly.
int me() { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }
// Returned by reference because the room both reads the marker and clears it; 0 means nobody is
// falling.
int& fallMarker() { return TGlobal::getInstance().m_tFlags.iFallPlayerId; }
template <class T>
T at(const std::vector<T>& v, int seat, T fallback = T()) {
    // Seat 3 reads v[2]. A seat below 1, such as the result of a failed seat search, or one past a
    // short list gives the fallback instead of reading outside the vector.
    return seat >= 1 && seat <= (int)v.size() ? v[(size_t)seat - 1] : fallback;
}
void setLabel(XoUIElement* root, const char* name, const std::string& text) {
    // Tries both label types, so a caller need not know which one the layout uses for a name.
    XoUIElement* e = findChildElement(root, name);
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) l->setText(text);
    if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(e)) d->setText(text);
}
void show(XoUIElement* root, const char* name, bool visible) {
    if (XoUIElement* e = findChildElement(root, name)) e->setVisible(visible);
}
// Runs the action on the element after stopping what runs there.
void run(XoUIElement* e, const XoUIActionPtr& action) {
    if (!e) return;
    e->stopAllActions();
    e->runUIAction(action);
}
XoUIActionPtr seq(std::vector<XoUIActionPtr> steps) { return XoUIActionSequence::create(std::move(steps)); }
XoUIActionPtr both(std::vector<XoUIActionPtr> steps) { return XoUIActionSpawn::create(std::move(steps)); }
XoUIActionPtr wait(double s) { return XoUIActionDelayTime::create(s); }
}  // namespace

TSceneRoom::TSceneRoom() : TScreen("TSceneRoom") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelectPlayer);
    XO_BIND(onLeave);
    XO_BIND(onChat);
    XO_BIND(timerUpdate);
    XO_BIND(onActionFinishCallback);
}

void TSceneRoom::init() {
    m_isSeletingPlayer = m_isPlayerFalling = m_isMakePaireReceived = m_enterQuesLayer = false;
    m_tJumpString.clear();
    m_curTimer.reset();
    m_curTimerNum = kCountFrom;
    // The screen is a singleton and outlives a visit. Left set from an earlier fall, this flag
    // would make afterFall return at once, and the player would never report ready after the next
    // match.
    m_afterFallDone = false;
    m_keyPick = 0;
    m_walk.reset();
}

void TSceneRoom::onEnter(XoUIElement* root) {
    m_Root = root;
    init();
    if (XoUIElement* main = findChildElement(root, "mainContainer"))
        TLayerTopInfoStyle2::getInstance().createLayer(main, false, false);
    // Settled before the handlers are registered, because selectionStarted decides by this flag
    // whether to open the selection or only remember it.
    m_isPlayerFalling = fallMarker() != 0;
    initPlayerList();
    initRoomInf();
    // The room as the record holds it now, not only from the next room message on.
    updatePlayerList();
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Room);
    m_scope.repliesTo(processor().m_screen, this);
    if (m_isPlayerFalling) {
        // During the fall only this set of handlers is registered; afterFall adds the full set and
        // sends the ready report that the other branch sends here.
        m_scope.processor(processor(), &TProtocolProcessorSceneRooom::regFallProtocal);
    } else {
        m_scope.processor(processor());
        // A seat number below 1 means the player has no seat in this room, so someone who only
        // watches reports nothing.
        if (room().GetSeatIndexFromPlayerId(me()) >= 1) processor().Send_ROOM_GameReady(room().roomId, me(), true);
    }
    if (m_isPlayerFalling) {
        reBuildRoom();
        // Stays behind the registration above: without a match result or seats, playerFall goes
        // straight to afterFall, which extends that registration.
        playerFall();
    }
    TAudioManager::getInstance().playBGM(TAudioResource::bg_room);
    if (root) root->setEnableKeypad(true);
}

void TSceneRoom::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of a root that is no longer the current one stops only its own schedule. Going on
    // would release the handlers and clear the marker of the room now shown.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_curTimer.reset();
    fallMarker() = 0;
}

// ---- seats ----

XoUIElement* TSceneRoom::tagged(const char* container, int n) const {
    XoUIElement* c = findChildElement(m_Root, container);
    return c ? c->getChildByTag(n) : nullptr;
}

XoUIElement* TSceneRoom::seat(int n) const { return tagged("roomPlayerContainer", n); }

void TSceneRoom::initPlayerList() {
    XoUIElement* seats = findChildElement(m_Root, "roomPlayerContainer");
    if (!seats) return;
    const int count = (int)seats->getChildren().size();
    for (int n = 1; n <= count; ++n) {
        XoUIElement* s = seat(n);
        XoUIElement* place = s ? findChildElement(s, "QmClippingContainerPlayer") : nullptr;
        XoUIElementPtr figure = place ? createRootElement("roomPlayerTemplate") : nullptr;
        if (!figure) continue;
        figure->setVisible(true);
        // The tag carries the seat number to onSelectPlayer, which works out the opponent's index
        // from it.
        if (XoUIElement* bt = findChildElement(figure.get(), "bt")) bt->setTag(n);
        place->addChild(figure);
    }
}

void TSceneRoom::initRoomInf() {
    XoUIElement* inf = findChildElement(m_Root, "roomInf");
    if (!inf) return;
    for (auto [name, value] : {std::pair{"roomId", room().roomId}, {"second", room().answerSeconds.value_or(0)}}) {
        if (XoUIElement* digits = findChildElement(inf, name)) {
            setLabel(inf, name, std::to_string(value));
            digits->setScale(0.35);
        }
    }
}

void TSceneRoom::updatePlayerList() {
    if (!m_Root) return;
    const TGlobal::CurRoom& r = room();
    for (int n = 1; n <= kSeats; ++n) {
        XoUIElement* s = seat(n);
        if (!s) continue;
        // The size is checked first, so isShown is not asked about seats beyond the record's list.
        if (n > (int)r.seatUsed.size() || !r.isShown(n)) {
            s->setVisible(false);  // never shown again while the room is open
            continue;
        }
        const int head = at(r.playerHeadIcon, n);
        const std::string picture = TToolFunction::getIcon(1, head).value_or("");
        // Icon 0 counts as no icon, so playerNormal keeps the picture it has.
        if (head != 0)
            if (XoUIElement* normal = findChildElement(s, "playerNormal")) normal->setFile(picture);
        if (XoUIElement* selected = findChildElement(s, "playerSelected")) selected->setFile(picture);
        setLabel(s, "playerName", at(r.playerName, n));
        setLabel(s, "playerTitle", at(r.playerTitle, n));
    }
}

void TSceneRoom::roomEntered() {
    updatePlayerList();
    // Takes up a selection that arrived during the fall. The flag stays set while someone is not
    // ready, so a later room message tries again; once all are ready the owner asks for the start
    // and the others only begin their countdown.
    if (m_isMakePaireReceived && room().everyoneReady()) {
        if (isOwner())
            processor().Send_ROOM_StartGame(room().roomId);
        else
            startTimer();
        m_isMakePaireReceived = false;
    }
}

void TSceneRoom::selectionStarted() {
    if (m_isPlayerFalling) {
        m_isMakePaireReceived = true;
        return;
    }
    // Everyone sees the countdown, but only the owner gets the hint and with it the right to pick.
    if (isOwner()) setSelectedPlayerHintShow(true);
    startTimer();
}

// Without the test for 0, a player with no id would pass as owner of a room whose owner id is 0.
bool TSceneRoom::isOwner() const { return me() != 0 && me() == room().wnersId; }

bool TSceneRoom::isDefeated() const {
    const int s = room().GetSeatIndexFromPlayerId(me());
    // A watcher without a seat is not defeated, so afterFall does not send the return request for
    // them on this ground.
    return s >= 1 && !room().isShown(s);
}

// ---- the owner's pick ----

void TSceneRoom::setSelectedPlayerHintShow(bool visible) {
    m_isSeletingPlayer = visible;
    show(m_Root, "selectPlayerHint", visible);
    // The remote's pick starts on the first seat that can be picked.
    if (!visible || !isOwner()) return;
    if (pickable(m_keyPick)) return movePick(0);  // the ring back onto the pick
    // Seat 1 serves as the place just before the first candidate: the step of 1 tries seat 2
    // first. If no seat qualifies the pick stays on 1, which pickable refuses, so OK sends
    // nothing.
    m_keyPick = 1;
    movePick(1);
}

void TSceneRoom::startTimer() {
    if (!m_Root) return;
    m_curTimerNum = kCountFrom;
    // Digits still on the stage are used again, so a second start restarts the count instead of
    // laying a second number over the first.
    XoUIElementPtr digits = m_curTimer.lock();
    if (!digits) {
        digits = XoUISystem::getInstance().createUIElementFromXmlText(
            "<Element Type=\"XoUILabelAtlasFont\" Name=\"roomCountDown\" File=\"ui/common/count_down_number.png\" "
            "ItemWidth=\"100\" ItemHeight=\"150\" StartChar=\"0\" AnchorPoint=\"0.5,0.5\"/>");
        XoUIElement* main = findChildElement(m_Root, "mainContainer");
        if (digits && main) {
            main->addChild(digits, 100);
            digits->setPosition({480, 320});
            // Only a weak reference is kept; the container holds the digits. Without a container
            // the count still runs, and timerUpdate just has no text to change.
            m_curTimer = digits;
        }
    }
    if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(digits.get())) {
        d->setVisible(true);
        d->setText(std::to_string(m_curTimerNum));
    }
    // The old schedule goes first, so a restart begins with a full second.
    m_Root->disableSchedule();
    m_Root->enableSchedule(methodCall(&TSceneRoom::timerUpdate), 1);
}

void TSceneRoom::timerUpdate(XoUIElement*, double) {
    // Starting from 10, the tenth tick reaches 0 and ends the countdown.
    --m_curTimerNum;
    XoUIElementPtr digits = m_curTimer.lock();
    if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(digits.get())) d->setText(std::to_string(m_curTimerNum));
    if (m_curTimerNum > 0) return;
    if (m_Root) m_Root->disableSchedule();
    if (isOwner()) {
        const int pick = room().GetOneUndefeatPlayerIndex();
        // The seat number becomes an index from 0, so seat 3 is sent as 2. Only the owner's client
        // sends this fallback pick; a result below 1 means there is nobody to pick.
        if (pick >= 1) processor().Send_ROOM_SelectPlayer(room().roomId, pick - 1);
    }
    if (digits) digits->removeFromParentAndCleanup(true);
    m_curTimer.reset();
}

void TSceneRoom::onSelectPlayer(XoUIElement* button) {
    if (!button) return;
    const int index = button->getTag() - 1;
    // Seat 1 has tag 1 and so index 0, which is refused; seat 4 gives index 3. Touches outside the
    // owner's selection are dropped here too.
    if (!isOwner() || index <= 0 || !m_isSeletingPlayer) return;
    processor().Send_ROOM_SelectPlayer(room().roomId, index);
}

// ---- the rise and the fall ----

void TSceneRoom::playerFall() {
    const TGameOver& over = tGameOver();
    // With nothing to animate, the closing step still has to run, since it registers the remaining
    // handlers and reports the player ready.
    if (!over.playerId || !findChildElement(m_Root, "roomPlayerContainer")) {
        afterFall();
        return;
    }
    const std::vector<int>& fighters = *over.playerId;
    // Sized up front so that slot k belongs to fighter k even when another fighter has no seat;
    // afterFall skips the empty slots.
    m_tJumpString.assign(fighters.size(), {});
    for (size_t k = 0; k < fighters.size(); ++k) {
        XoUIElement* s = seat(room().GetSeatIndexFromPlayerId(fighters[k]));
        XoUIElementPtr jump = s ? createRootElement("jumpStringTemplate") : nullptr;
        if (!jump) continue;
        jump->setVisible(true);
        // A missing or too short bonus list counts as 0 for that fighter.
        const int gold = over.goldBonus && k < over.goldBonus->size() ? (*over.goldBonus)[k] : 0;
        const int exp = over.expBonus && k < over.expBonus->size() ? (*over.expBonus)[k] : 0;
        // A gain of 50 reads "+50" and 0 reads "+0"; a loss of 30 brings its own sign as "-30" and
        // gets the red digits below.
        setLabel(jump.get(), "numMoney", gold >= 0 ? "+" + std::to_string(gold) : std::to_string(gold));
        if (gold < 0)
            if (XoUIElement* money = findChildElement(jump.get(), "numMoney"))
                money->setFile("ui/common/lvnumber_50px_red.png");
        setLabel(jump.get(), "numExp", "+" + std::to_string(exp));
        s->addChild(jump);
        m_tJumpString[k] = jump;
        // A seat without height gives 0, which avoids the division by zero and leaves only the
        // fade.
        const double up = s->getContentSize().height > 0 ? 100 / s->getContentSize().height : 0;
        jump->runUIAction(both({XoUIActionMoveBy::create(kRise, {0, up}), XoUIActionFadeOut::create(kRise)}));
    }
    // The delay runs on the root, not on a label, so the fall follows even if no label could be
    // made.
    auto start = XoUIActionDelayTime::create(kRise);
    start->setFinishFunction(this, &TSceneRoom::fallStart);
    m_Root->runUIAction(start);
}

void TSceneRoom::fallStart() {
    const int s = room().GetSeatIndexFromPlayerId(fallMarker());
    // The marked player may have no seat in the record; the room then skips the fall and finishes
    // directly.
    if (s < 1) {
        afterFall();
        return;
    }
    fallAction(s);
}

void TSceneRoom::fallAction(int n) {
    XoUIElement* s = seat(n);
    // This scale and the two hidden labels last only for the fall; resetRoom sets the scale back
    // to 2 and shows the labels again.
    if (XoUIElement* pic = findChildElement(s, "QmImageClippingPlayler")) pic->setScale(1);
    show(s, "playerName", false);
    show(s, "playerTitle", false);

    XoUIElement* light = tagged("QmContainerLight", n);
    if (light) {
        light->stopAllActions();
        light->setScale(1);
        light->setOpacity(255);
        auto last = both({XoUIActionScaleTo::create(0.6, 1.2), XoUIActionFadeTo::create(0.6, 0)});
        // The two steps of no length bring the faded ring back to full size and opacity, so that
        // the second flash has something to fade. This sequence also ends the whole fall, so the
        // other animations have to fit into its 2.95 seconds.
        auto ring = seq({both({XoUIActionScaleTo::create(0.25, 1.4), XoUIActionFadeTo::create(0.25, 0)}), wait(2.1),
                         XoUIActionScaleTo::create(0, 1), XoUIActionFadeTo::create(0, 255), last});
        ring->setFinishFunction(this, &TSceneRoom::onActionFinishCallback);
        light->runUIAction(ring);
    } else if (m_Root) {
        // No light ring to end the fall: the same moment from the root.
        auto end = XoUIActionDelayTime::create(kFallEnd);
        end->setFinishFunction(this, &TSceneRoom::onActionFinishCallback);
        m_Root->runUIAction(end);
    }
    if (XoUIElement* white = tagged("QmContainerWhite", n)) {
        white->stopAllActions();
        white->setOpacity(255);
        // Flashes again at 2.35 seconds, together with the light ring, and is gone at 2.85, before
        // the fall ends.
        white->runUIAction(seq({XoUIActionFadeTo::create(0.25, 0), wait(2.1), XoUIActionFadeTo::create(0, 255),
                                XoUIActionFadeTo::create(0.5, 0)}));
    }
    run(findChildElement(m_Root, "QmImageBackground"),
        seq({XoUIActionScaleTo::create(0.05, 1.02), XoUIActionScaleTo::create(0.05, 1), wait(2.2),
             XoUIActionScaleTo::create(0.05, 1.02), XoUIActionScaleTo::create(0.05, 1)}));
    if (XoUIElement* figure = findChildElement(s, "roomPlayerTemplate")) {
        // The figure shrinks and sinks below its container, starting slowly. With the steps before
        // it, it is done after 0.25 + 0.3 + 0.4 + 0.7 = 1.65 seconds.
        auto drop = both({XoUIActionScaleTo::create(0.7, 0.5), XoUIActionMoveTo::create(0.7, {0.5, -0.3})});
        drop->setRateType(XoUIEase::SineIn);
        run(figure,
            seq({wait(0.25), XoUIActionScaleTo::create(0.3, 1.4, 0.9), XoUIActionScaleTo::create(0.4, 1, 1), drop}));
    }
    if (XoUIElement* holder = tagged("QmContainerArmature", n))
        run(findChildElement(holder, "QmArmatureFoot"), seq({wait(0.25), XoUIArmatureAnimationById::create(0)}));
}

void TSceneRoom::onActionFinishCallback(XoUIElement*) { afterFall(); }

void TSceneRoom::afterFall() {
    // Several paths lead here, from the end of the animation to a missing seat or result, and a
    // callback may come after the room has closed. The step runs once per visit and only with a
    // root.
    if (!m_Root || m_afterFallDone) return;
    m_afterFallDone = true;
    for (auto& weak : m_tJumpString)
        if (auto jump = weak.lock()) jump->removeFromParentAndCleanup(true);
    m_tJumpString.clear();
    // Needs the fall marker to find the fallen seat, as does the choice below, so the marker is
    // cleared only at the very end.
    resetRoom();
    m_isPlayerFalling = false;
    // Registered before any of the requests below go out, so their replies find a handler.
    m_scope.more(processor(), &TProtocolProcessorSceneRooom::regAll);
    const TGlobal::CurRoom& r = room();
    // The settlement comes before everything else. Otherwise the player who fell, or whose seat is
    // already off the stage, returns from the room, a player still seated reports ready for the
    // next bout, and a watcher sends nothing.
    if (tGameOver().isAllOver.value_or(false)) {
        showReward();
    } else if (isDefeated() || fallMarker() == me()) {
        processor().Send_ROOM_ReturnRoom(r.roomId);
    } else if (r.GetSeatIndexFromPlayerId(me()) >= 1) {
        processor().Send_ROOM_GameReady(r.roomId, me(), true);
    }
    fallMarker() = 0;
}

void TSceneRoom::resetRoom() {
    const int fallen = room().GetSeatIndexFromPlayerId(fallMarker());
    for (int n = 1; n <= kSeats; ++n) {
        XoUIElement* s = seat(n);
        if (!s) continue;
        // The fallen seat is hidden even if the record still shows it: with seat 4 fallen, n = 4
        // goes. Seat 1 is exempt from that and disappears only when the record no longer shows it.
        if (!room().isShown(n) || (n == fallen && n != 1)) s->setVisible(false);
        if (XoUIElement* figure = findChildElement(s, "roomPlayerTemplate")) {
            // Stopped first, or a drop still running would pull the figure away from the place set
            // next.
            figure->stopAllActions();
            figure->setRelativePosition(0.5, 1.1);
            figure->setScale(1);
        }
        if (XoUIElement* pic = findChildElement(s, "QmImageClippingPlayler")) pic->setScale(2);
        show(s, "playerName", true);
        show(s, "playerTitle", true);
    }
}

void TSceneRoom::showReward() {
    const int mode = tMakePairOk().battleMode;
    TLayerRewardPanel& panel = TLayerRewardPanel::getInstance();
    XoUIElementPtr layer = panel.createLayer(mode, nullptr, nullptr);
    XoUIElement* main = findChildElement(m_Root, "mainContainer");
    if (!layer || !main) return;
    main->addChild(layer);
    panel.addTitleAni(layer.get(), mode);
}

// ---- leaving and chat ----

void TSceneRoom::onLeave() {
    if (m_isPlayerFalling) return;
    // The answer comes later through the callback, and the cast ignores an object that is not this
    // screen. Nothing is sent until the player confirms.
    TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::Msg_SureToLeave, this, [](XoObject* o, int code) {
        if (auto* room = dynamic_cast<TSceneRoom*>(o)) room->sureToLeave(code);
    });
}

void TSceneRoom::sureToLeave(int result) {
    if (result != RET_CONFIRM) return;
    processor().Send_ROOM_QuitRoom(room().roomId, 0, false);
}

void TSceneRoom::onChat() {
    TAudioManager::getInstance().playEffectClickOk();
    TSceneChatSystem::getInstance().showChatWindow();
}

// ---- the remote ----

bool TSceneRoom::pickable(int n) const {
    const XoUIElement* s = seat(n);
    // Both checks count, because resetRoom can hide the fallen seat while the record still shows
    // it.
    return n >= 2 && s && s->isVisible() && room().isShown(n);
}

void TSceneRoom::movePick(int step) {
    int n = m_keyPick;
    for (int tries = 0; tries < kSeats; ++tries) {
        n += step;
        // The pick goes round seats 2 to 7: a step forward from 7 gives 8 and wraps to 2, a step
        // back from 2 gives 1 and wraps to 7. The bounded number of tries ends the search when no
        // seat qualifies, and a step of 0 just tests the present seat.
        if (n < 2) n = kSeats;
        if (n > kSeats) n = 2;
        if (pickable(n)) break;
    }
    if (!pickable(n)) return;
    m_keyPick = n;
    // The walk has to give up its focus, since onKey sends the arrows to the pick only while the
    // walk holds none.
    m_walk.reset();
    TGlobal_Frame_Setting_STB::getInstance().focusElement(this, "roomSeat" + std::to_string(n), kPickScale,
                                                          FOUCE_TYPE2);
}

// Within the owner's selection the arrows move the pick over the seats on
// the stage and OK picks; otherwise they walk over what the room shows (the
// seats, the leave and chat buttons, the top bar) and OK presses it (a seat
// sends nothing then, the leave button nothing while a player falls). After
// the programme's settlement OK leaves as the panel's leave button does;
// back asks to leave (nothing while a player falls).
void TSceneRoom::onKey(int key) {
    // Back is let through, so the leave question can still be asked over the settlement.
    if (key != KEY_EXIT && findChildElement(m_Root, "globalRewardContainer")) {
        if (key == KEY_OK) TLayerRewardPanel::getInstance().onLeave(nullptr);
        return;
    }
    const bool picking = m_isSeletingPlayer && isOwner() && !m_isPlayerFalling;
    switch (key) {
        case KEY_LEFT:
        case KEY_UP:
        case KEY_RIGHT:
        case KEY_DOWN:
            if (picking && !m_walk.focused(m_Root))
                movePick(key == KEY_LEFT || key == KEY_UP ? -1 : 1);
            else
                m_walk.onKey(m_Root, key);
            return;
        case KEY_OK:
            // The walk gets OK first; the pick is sent only if the walk did not use the key.
            if (m_walk.onKey(m_Root, key)) return;
            if (picking && pickable(m_keyPick)) processor().Send_ROOM_SelectPlayer(room().roomId, m_keyPick - 1);
            return;
        case KEY_EXIT: onLeave(); return;
        default: return;
    }
}
