/*
 * Carries one battle-skill state from creation to its end: a number on an icon, a countdown for
 * the timed kinds, and animations hung on the parts of the match screen the skill touches. The
 * fields are filled by kind first, then the icon and the hidden effects are built from them. Once
 * the state is active, either its timer or outside calls to updateCounter move the number, and
 * both routes end in dead, which clears the screen parts and then tells the owner through
 * fDeadCallback. The screen elements own the animations and the state only watches them through
 * weak pointers.
 */
#include "match/TSkillBuff.h"

#include <cstdio>

#include "match/TMatchActions.h"
#include "match/TQuesTimerBar.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillData.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUISystem.h"

namespace {
// Cuts the fraction off toward zero, so 2.9 is shown as 2 and 0.99 as 0.
std::string wholeNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", (int)v);
    return buf;
}
// Passes a null parent on as null, so lookups can be nested without a test at each level.
XoUIElement* childOf(XoUIElement* parent, const std::string& name) {
    return parent ? parent->getChildElement(name) : nullptr;
}
}  // namespace

double skillEffectSecondPartDelay(int skillId) {
    switch (skillId) {
        case QUES_SKILL_SHIMING:
        case QUES_SKILL_HUNMI: return 0.8;
        case QUES_SKILL_KUANGZAO:
        case QUES_SKILL_LIANDA: return 1.0;
        case QUES_SKILL_FENGYIN:
        case QUES_SKILL_CHENMO: return 0.9;
        default: return 0;
    }
}

std::shared_ptr<TSkillBuff> TSkillBuff::create(int skillId, int targetPlayerId, int data,
                                               std::optional<std::vector<int>> coverAnswerIndex,
                                               const std::string& iconPngPath, const std::string& namePngPath) {
    std::shared_ptr<TSkillBuff> b(new TSkillBuff());
    b->skillId = skillId;
    b->targetPlayerId = targetPlayerId;
    b->data = data;
    b->counter = data;
    if (skillId == QUES_SKILL_KUANGZAO) {
        b->counter = 1;  // the value is a percentage; the state lasts one judged answer
    } else if (skillId == QUES_SKILL_PINGJING) {
        // Both numbers arrive in one value: 3005 gives a discount of 30 and 5 uses. The counter is
        // taken from the parameter, because the field has already been divided here.
        b->data = data / 100;     // the discount
        b->counter = data % 100;  // the discounted uses
    }
    b->coverAnswerIndex = std::move(coverAnswerIndex);
    b->iconPngPath = iconPngPath;
    b->namePngPath = namePngPath;
    b->effectClearDelay = skillId == QUES_SKILL_SHENGDUN ? kShieldClearDelay : 0;
    // A raw pointer on purpose: a shared one, captured by a callback inside the state's own timer,
    // would keep the state alive for good.
    TSkillBuff* self = b.get();  // the countdown belongs to the state and ends with it
    b->timer.setSetTimeCallback([self](double t) { self->setNum(t); });
    b->timer.setTimeOutCallback([self] { self->timeOut(); });
    // Must come after the fields above: the icon prints the counter, and the effects are placed by
    // kind and target player.
    b->initShowItem();
    return b;
}

TSkillBuff::~TSkillBuff() = default;

bool TSkillBuff::isTimerType() const {
    return skillId == QUES_SKILL_SHIMING || skillId == QUES_SKILL_HUNMI || skillId == QUES_SKILL_FENGYIN ||
           skillId == QUES_SKILL_CHENMO;
}
bool TSkillBuff::canBeDispel() const { return isTimerType() || skillId == QUES_SKILL_LIANDA; }
bool TSkillBuff::isDefenderBuff() const { return skillId == QUES_SKILL_SHENGDUN; }
bool TSkillBuff::isAlwaysShowBuff() const { return skillId == QUES_SKILL_SHENGDUN; }
bool TSkillBuff::hasEffect() const { return skillId != QUES_SKILL_QUSAN && skillId != QUES_SKILL_PINGJING; }

// Null both for an index without an effect and for an animation its parent has already destroyed.
XoArmature* TSkillBuff::effect(int index) const {
    auto it = effectAniArray.find(index);
    return it == effectAniArray.end() ? nullptr : it->second.lock().get();
}

void TSkillBuff::initShowItem() {
    m_icon = XoUISystem::getInstance().createElement(kIconTemplate);
    if (m_icon) {
        m_icon->setVisible(true);
        if (!iconPngPath.empty())
            if (auto* e = m_icon->getChildElement("icon")) e->setFile(iconPngPath);
        if (!namePngPath.empty())
            if (auto* e = m_icon->getChildElement("name")) e->setFile(namePngPath);
        setMatchLabelText(m_icon->getChildElement("timer"), wholeNumber(counter));
    }
    buildEffects();
}

// Hangs one hidden animation on the parent, which becomes its owner, and records it under the
// index. Without a parent nothing is recorded. Without an anchor the animation keeps the one it
// was created with.
void TSkillBuff::initBuffEffect(const std::shared_ptr<XoArmature>& animation, XoUIElement* parent, int z,
                                std::optional<XoPoint> anchor, XoPoint position, int index) {
    if (!parent) return;
    animation->setUseOriginSize(true);
    animation->setVisible(false);
    animation->setTouchEnable(false);
    animation->setRelativePosition(position);
    if (anchor) animation->setAnchorPoint(anchor->x, anchor->y);
    parent->addChild(animation, z);
    effectAniArray[index] = animation;
    m_bHasEffects = true;
}

// Chooses the containers by kind. The root comes from TSkillBuffControl, so initBuffIconContainer
// has to run before a state is created; otherwise the state has an icon but no effects. A missing
// container likewise just leaves its effect out.
void TSkillBuff::buildEffects() {
    if (!hasEffect()) return;
    auto& control = TSkillBuffControl::getInstance();
    XoUIElement* root = control.root();
    if (!root) return;
    const XoPoint centre{0.5, 0.5};
    XoUIElement* seatContainer =
        childOf(childOf(root, "player"), "playerContainer" + std::to_string(control.seatOf(targetPlayerId)));
    // One animation on each tagged child of a container (answers, cards, skills).
    auto onTagged = [&](const char* name, XoUIElement* container, std::optional<XoPoint> anchor, XoPoint at, int last) {
        if (!container) return;
        // The tag doubles as the effect's index, so effect(3) is the animation on the child tagged
        // 3. Tags without a child are skipped.
        for (int i = 1; i <= last; ++i)
            if (XoUIElement* item = container->getChildByTag(i))
                initBuffEffect(XoArmature::create(name), item, 0, anchor, at, i);
    };
    switch (skillId) {
        case QUES_SKILL_SHIMING:
            onTagged("pk_skill_blind", childOf(root, "answerContainer"), std::nullopt, {0.5, 0.4}, 4);
            break;
        case QUES_SKILL_KUANGZAO: {
            XoUIElement* bar = childOf(root, "timerBar");
            XoUIElement* sprite = bar ? bar->getChildByTag(TQuesTimerBar::TIMER_ITEM_TAG) : nullptr;
            if (!sprite) break;
            auto a = XoArmature::create("pk_speed");
            // Cancels the scale inherited from the sprite: at a sprite scale of 0.5 the animation
            // gets 2 and appears at its own size. A scale of 0 is left alone to avoid dividing by
            // it.
            if (sprite->getScale() != 0) a->setScale(1 / sprite->getScale());
            initBuffEffect(a, sprite, 10, centre, centre, 1);
            break;
        }
        case QUES_SKILL_LIANDA:
            initBuffEffect(XoArmature::create("pk_answer"), seatContainer, 10, centre, {0.5, 0.3}, 1);
            break;
        case QUES_SKILL_HUNMI: {
            auto a = XoArmature::create("skill_coma");
            a->setScaleY(1.1);
            initBuffEffect(a, childOf(root, "answerContainer"), 0, std::nullopt, {0.44, -0.0625}, 1);
            break;
        }
        case QUES_SKILL_FENGYIN: {
            XoUIElement* items = childOf(root, "items");
            onTagged("pk_seal", items, centre, {0.5, 0.7}, items ? (int)items->getChildrenCount() : 0);
            break;
        }
        case QUES_SKILL_CHENMO:
            onTagged("pk_seal", childOf(root, "skills"), centre, {0.5, 0.7}, control.equippedSkillCount());
            break;
        case QUES_SKILL_SHENGDUN:
            initBuffEffect(XoArmature::create("pk_dong"), seatContainer, 10, centre, {0.5, 0.36}, 1);
            break;
        default: break;
    }
}

void TSkillBuff::active() {
    if (isDead) return;
    isActive = true;
    if (isTimerType()) {
        // The counter is in seconds and the timer in hundredths, so 5 seconds start it at 500.
        timer.setInitTime(counter * 100);
        timer.timerStart();
    }
}

// Renews this state from a newer one of the same kind instead of keeping two. The newer state has
// been through create, so for QUES_SKILL_PINGJING its data is already the bare discount and its
// uses must be read from its counter.
void TSkillBuff::coverBuff(const std::shared_ptr<TSkillBuff>& newBuff) {
    if (!newBuff || newBuff->skillId != skillId || !isActive) return;
    data = newBuff->data;
    if (skillId == QUES_SKILL_KUANGZAO) {
        counter = 1;
    } else if (skillId == QUES_SKILL_PINGJING) {
        counter = newBuff->counter;
    } else {
        counter = newBuff->data;
    }
    if (isTimerType()) {
        // A timed state starts over with the new length; the time left is not added to it. With 3
        // seconds left, a new 8 gives 8.
        timer.timerStop();
        timer.setInitTime(counter * 100);
        timer.timerStart();
    } else {
        setNum(counter);
    }
}

void TSkillBuff::showEffect() {
    if (!isActive || !hasEffect() || !m_bHasEffects) return;
    // Also drops a second part still waiting from an earlier showing, so it cannot cut into the
    // new one.
    hideEffect();
    auto play = [](XoArmature* a, double secondPartAfter) {
        a->setVisible(true);
        a->playAnimationById(0);
        if (secondPartAfter <= 0) return;
        // The action is held by the animation itself, so it captures a weak pointer; a shared one
        // would tie the two together in a cycle.
        std::weak_ptr<XoUIElement> weak = a->getSharedPtr();
        a->runUIAction(matchDelayThen(secondPartAfter, [weak] {
            if (auto e = std::static_pointer_cast<XoArmature>(weak.lock())) e->playAnimationById(1);
        }));
    };
    if (skillId == QUES_SKILL_SHIMING) {
        if (!coverAnswerIndex) return;
        // The covered answers count from 0 and the effects from 1: {0, 2} plays on the answers
        // tagged 1 and 3.
        for (int n : *coverAnswerIndex)
            if (XoArmature* a = effect(n + 1)) play(a, skillEffectSecondPartDelay(skillId));
        return;
    }
    // For the defender kind the second part is withheld here, because it is the closing animation
    // that clearEffect plays.
    for (auto& [index, weak] : effectAniArray)
        if (auto a = weak.lock()) play(a.get(), isDefenderBuff() ? 0 : skillEffectSecondPartDelay(skillId));
}

void TSkillBuff::hideEffect() {
    for (auto& [index, weak] : effectAniArray)
        if (auto a = weak.lock()) {
            a->stopAllActions();
            a->setVisible(false);
        }
}

// Unlike hideEffect this is final: the records are dropped. The defender kind's animation stays
// with its parent for effectClearDelay while its closing part plays, then removes itself; the
// others go at once.
void TSkillBuff::clearEffect() {
    for (auto& [index, weak] : effectAniArray) {
        auto a = weak.lock();
        if (!a) continue;
        if (isDefenderBuff()) {
            a->playAnimationById(1);
            a->runUIAction(XoUIActionSequence::create(
                {XoUIActionDelayTime::create(effectClearDelay), XoUIActionRemoveSelf::create()}));
        } else {
            a->removeFromParentAndCleanup(true);
        }
    }
    effectAniArray.clear();
    m_bHasEffects = false;
}

void TSkillBuff::hideIconAni() {
    if (!m_icon || !m_icon->getParent()) return;
    m_icon->runUIAction(
        XoUIActionSequence::create({XoUIActionScaleTo::create(0.1, 0.1), XoUIActionRemoveSelf::create()}));
}

std::string TSkillBuff::shownText(double iNum) const { return wholeNumber(isTimerType() ? iNum / 100 : iNum); }

void TSkillBuff::setNum(double iNum) {
    // Keeps the counter in seconds with its fraction: 250 hundredths make it 2.5 while the label
    // shows 2.
    if (isTimerType()) counter = iNum / 100;
    XoUIElement* label = m_icon ? m_icon->getChildElement("timer") : nullptr;
    if (!label) return;
    std::string text = shownText(iNum);
    // Must be read before the label is overwritten. The timer reports far more often than the
    // whole second changes, and without this test each report would restart the pulse.
    bool changed = text != getMatchLabelText(label);
    setMatchLabelText(label, text);
    if (changed || !isTimerType()) pulse();
}

void TSkillBuff::pulse() {
    XoUIElement* label = m_icon ? m_icon->getChildElement("timer") : nullptr;
    XoUIElement* parent = label ? label->getParent() : nullptr;
    if (!parent) return;
    // The pulse scales relative to the current size, up by 1.3 and back by 1/1.3. One cut off
    // halfway would leave its size behind, so each starts again from 1.
    parent->setScale(1);
    parent->stopAllActions();
    parent->runUIAction(
        XoUIActionSequence::create({XoUIActionScaleBy::create(0.2, 1.3), XoUIActionScaleBy::create(0.2, 1 / 1.3)}));
}

// The single end of a state, reached from the timer, the counter or a dispel. The flag is set
// before the callback, so a second call does nothing.
void TSkillBuff::dead() {
    if (isDead) return;
    timer.timerStop();
    isDead = true;
    isActive = false;
    clearEffect();
    hideIconAni();
    if (fDeadCallback) {
        // The owner drops the state from its list inside the callback, which may release the last
        // other reference; this one keeps the object alive until the callback returns. The
        // function is copied so that replacing fDeadCallback meanwhile does not destroy the one
        // running.
        auto keep = shared_from_this();
        auto fn = fDeadCallback;
        fn(keep);
    }
}

// For the kinds without a timer: setNum would read the value as hundredths on a timed one. A
// counter of 1 with a step of 1 shows 0 and then ends the state.
void TSkillBuff::updateCounter(double step) {
    if (!isActive) return;
    counter -= step;
    setNum(counter);
    if (counter <= 0) counterOut();
}

void TSkillBuff::showCantBeDispelAni() {
    XoUIElement* mark = m_icon ? m_icon->getChildElement("cantDispel") : nullptr;
    if (!mark) return;
    mark->stopAllActions();
    // The fade at the end of an earlier run leaves the mark transparent, so opacity and scale are
    // set anew. One run takes 3.2 seconds: 0.2 shrinking, 2 held, 1 fading.
    mark->setOpacity(255);
    mark->setScale(3);
    mark->setVisible(true);
    mark->runUIAction(XoUIActionSequence::create(
        {XoUIActionScaleTo::create(0.2, 1), XoUIActionDelayTime::create(2), XoUIActionFadeOut::create(1)}));
}

// Removes everything at once, with no closing animation and no fDeadCallback, since no list has
// taken this state in.
void TSkillBuff::discard() {
    for (auto& [index, weak] : effectAniArray)
        if (auto a = weak.lock()) a->removeFromParentAndCleanup(true);
    effectAniArray.clear();
    m_bHasEffects = false;
    if (m_icon && m_icon->getParent()) m_icon->removeFromParentAndCleanup(true);
    m_icon.reset();
}
