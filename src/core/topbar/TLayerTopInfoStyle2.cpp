/*
 * Draws the player record, the mute state and the clock on a stack of bars. createLayer only
 * builds and attaches a bar; onEnter pushes it on m_stack, draws it and starts a one-second
 * schedule that leads through refresh to refreshBar. A tick works on the topmost bar, whichever
 * bar's schedule fired. Each level remembers the values it last drew, so most elements are touched
 * just when their value changes. Code that changes m_stack has to call syncTop afterwards, because
 * m_Root and m_index are derived from it.
 */
#include "core/topbar/TLayerTopInfoStyle2.h"

#include <algorithm>
#include <cstdio>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/topbar/TTopBarParts.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"

using namespace TTopBarParts;

namespace {
constexpr XoColor kMemberNameColor{209, 7, 23};
constexpr XoColor kNameColor{39, 246, 1};

// Shortened amount: thousands with one decimal, the fraction cut, ".0" dropped.
std::string inThousands(int value) {
    // Integer division cuts instead of rounding: 12345 gives 123 tenths and "12.3k", 12000 gives
    // 120 tenths and "12k".
    int tenths = value / 100;
    char buf[32];
    if (tenths % 10 == 0)
        std::snprintf(buf, sizeof buf, "%dk", tenths / 10);
    else
        std::snprintf(buf, sizeof buf, "%d.%dk", tenths / 10, std::abs(tenths % 10));
    return buf;
}

// Shows the element and its "_sel" twin, or hides both.
void showPair(XoUIElement* bar, const std::string& name, bool visible) {
    for (const std::string& n : {name, name + "_sel"})
        if (XoUIElement* e = find(bar, n)) e->setVisible(visible);
}
void setPairFile(XoUIElement* bar, const std::string& name, const std::string& file) {
    for (const std::string& n : {name, name + "_sel"})
        if (XoUIElement* e = find(bar, n)) e->setFile(file);
}

// Diamonds or gold: the digits, the "+" marks after them and the background's width.
void drawAmount(XoUIElement* bar, const char* digitsName, const char* iconName, const char* markName,
                const char* bgName, int amount) {
    auto* digits = XoUIElement::castTo<XoUILabelAtlasFont>(find(bar, digitsName));
    if (!digits) return;
    digits->setText(std::to_string(amount));
    // Measured after setText, since the width follows from the number of characters now in the
    // label.
    double w = atlasWidth(digits);
    XoUIElement* icon = find(bar, iconName);
    double iconWidth = icon ? icon->getContentSize().width : 0;
    // Half the digits' width and the whole icon width are added to the digits' x: with x 200, w
    // 108 and an icon of 40 the marks move to 294. Their y stays.
    double x = digits->getPosition().x + w / 2 + iconWidth;
    for (const std::string& n : {std::string(markName), std::string(markName) + "_sel"})
        if (XoUIElement* mark = find(bar, n)) mark->setPosition({x, mark->getPosition().y});
    // The relative width grows by 0.07 for every 36 points of digits on a base of 0.22, so w 108
    // gives 0.43.
    if (XoUIElement* bg = find(bar, bgName)) bg->setRelativeSize(w / 36 * 0.07 + 0.22, 1);
}
}  // namespace

XO_REGISTER_GLOBAL(TLayerTopInfoStyle2);

TLayerTopInfoStyle2::TLayerTopInfoStyle2() : TScreen("TLayerTopInfoStyle2") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onClickSoundSet);
    XO_BIND(onButtonClick);
    XO_BIND(onButtonAction);
    XO_BIND(onReturnIsland);
}

XoUIElementPtr TLayerTopInfoStyle2::createLayer(TElementOwner owner, bool showPlayerInfo, bool showReturnButton) {
    if (!owner.root) return nullptr;
    auto bar = createRootElement(kLayout);
    if (!bar) return nullptr;
    // Hidden while its groups are moved and switched off, and shown again once the layout is
    // final.
    bar->setVisible(false);
    owner.root->addChild(bar);
    if (!showPlayerInfo) {
        if (XoUIElement* info = find(bar.get(), "QmContainerPlayerInfo")) info->setVisible(false);
        if (XoUIElement* right = find(bar.get(), "QmContainerRight")) {
            double visibleWidth = XoDirector::getInstance().getWinSize().width;
            // Half the group's width as a share of the screen puts its left edge at 0: a group 400
            // wide on a screen of 1280 gets x 0.15625. A window width of 0 gives 0 and avoids the
            // division.
            double x = visibleWidth > 0 ? right->getContentSize().width / 2 / visibleWidth : 0;
            right->setRelativePosition(x, right->getRelativePosition().y);
            // The membership group stands right of it, off the sound button and the clock.
            if (XoUIElement* vip = find(bar.get(), "QmContainerVip"))
                vip->setRelativePosition(2 * x + vip->getRelativeSize().width / 2, vip->getRelativePosition().y);
        }
    }
    if (!showReturnButton)
        if (XoUIElement* back = find(bar.get(), "QmButtonReturn")) back->setVisible(false);
    bar->setVisible(true);
    return bar;
}

// Brings m_index and m_Root in line with m_stack; an empty stack gives 1 and null, two open bars
// give 3 and the second bar's root.
void TLayerTopInfoStyle2::syncTop() {
    m_index = (int)m_stack.size() + 1;
    m_Root = m_stack.empty() ? nullptr : m_stack.back().root;
}

// The pointer goes into m_stack, so it is valid only until the vector next changes.
TLayerTopInfoStyle2::PlayerForTopShow* TLayerTopInfoStyle2::levelOf(XoUIElement* bar) {
    for (auto& l : m_stack)
        if (l.root == bar) return &l.shown;
    return nullptr;
}

void TLayerTopInfoStyle2::onEnter(XoUIElement* element) {
    // A bar already on the stack is not pushed twice, so one root has one set of remembered
    // values.
    if (!element || levelOf(element)) return;
    m_stack.push_back(Level{element, {}});
    // Has to run before checkState and refresh: the first looks below m_Root, and both must see
    // the new bar.
    syncTop();
    checkState();
    m_touchEnable = true;
    // The jump's target is the icon's own position, so it hops in place; 150000 hops in 100000
    // seconds make 1.5 a second, long enough to count as endless.
    if (XoUIElement* icon = find(element, "QmImageVipUpIcon"))
        icon->runUIAction(XoUIActionJumpTo::create(100000, icon->getRelativePosition(), 15, 150000));
    refresh();
    element->enableSchedule(this, &TLayerTopInfoStyle2::scheduleTime, 1);
}

void TLayerTopInfoStyle2::onExit(XoUIElement* element) {
    if (!element) return;
    element->disableSchedule();
    // Normally the topmost bar closes; a covered one that goes first leaves the
    // others as they are.
    std::erase_if(m_stack, [element](const Level& l) { return l.root == element; });
    // The bar below becomes m_Root again and keeps its remembered values; its next refresh draws
    // whatever changed while it was covered.
    syncTop();
}

void TLayerTopInfoStyle2::scheduleTime(XoUIElement*, double) { refresh(); }

void TLayerTopInfoStyle2::refresh() {
    if (m_stack.empty()) return;
    refreshBar(m_stack.back().root, m_stack.back().shown);
}

std::string TLayerTopInfoStyle2::expText(int exp, int threshold) {
    // exp alone picks the form for both numbers: 9999 of 20000 reads "9999/20000", 12345 of 20000
    // reads "12.3k/20k".
    if (exp < 10000) return std::to_string(exp) + "/" + std::to_string(threshold);
    return inThousands(exp) + "/" + inThousands(threshold);
}

std::optional<double> TLayerTopInfoStyle2::expPercentage(int exp, int threshold) {
    if (threshold == 0) return std::nullopt;
    // The conversion to double comes first, so exp * 100 can't overflow an int and the fraction is
    // kept: 150 of 200 gives 75.
    double p = (double)exp * 100 / threshold;
    return std::clamp(p, 0.0, 100.0);
}

// Compares the record with what this bar last drew, group by group, and stores each value after
// drawing it. A group whose elements are absent from the layout is still recorded as drawn. The
// mute mark, the experience text and the clock are set on every call.
void TLayerTopInfoStyle2::refreshBar(XoUIElement* bar, PlayerForTopShow& shown) {
    if (!bar) return;
    const auto& g = TGlobal::getInstance();
    const auto& p = g.m_tPlayer;
    const bool vipOpen = TModuleSwitchs::getInstance().vipOpen;

    // 1. Mute mark.
    if (XoUIElement* mute = find(bar, "imgSoundStatus")) mute->setVisible(g.m_tSoundSet.m_bIsMute);

    // 2. Diamonds and gold.
    if (shown.playerTickets != p.playerTickets) {
        drawAmount(bar, "labelAtlasDiamond", "QmImageIconDiamond", "QmLabelAtlasDiamond", "QmImageDiamondBg",
                   p.playerTickets);
        shown.playerTickets = p.playerTickets;
    }
    if (shown.playerGold != p.playerGold) {
        drawAmount(bar, "labelAtlasGold", "QmImageIconGold", "QmLabelAtlasGold", "QmImageGoldBg", p.playerGold);
        shown.playerGold = p.playerGold;
    }

    // 3. Membership look.
    const bool member = p.playerIsVip && vipOpen;
    // Taken before shown.memberLook is updated, because the name step further down needs it as
    // well.
    const bool memberChanged = shown.memberLook != member;
    if (member) {
        int level = p.playerVipLevel.value_or(0);
        if (level > 1 && shown.playerVipLevel != p.playerVipLevel)
            setPairFile(bar, "QmImageVipLevel", "ui/vip/vip-ico" + std::to_string(level) + ".png");
        shown.playerVipLevel = p.playerVipLevel;
    }
    if (memberChanged) {
        if (XoUIElement* bg = find(bar, "QmContainerVipBg")) bg->setVisible(member);
        showPair(bar, "QmArmatureVipLevelAction", member);
        showPair(bar, "QmImageVipLevel", member);
        showPair(bar, "QmImageVipUp", !member);
        if (XoUIElement* icon = find(bar, "QmImageVipUpIcon")) icon->setVisible(!member);
        shown.memberLook = member;
    }

    // 4. Name and title.
    if (memberChanged || shown.playerName != p.playerName || shown.playerTitle != p.playerTitle) {
        auto* name = XoUIElement::castTo<XoUILabelTTF>(find(bar, "QmLabelName"));
        if (name) {
            name->setText(p.playerName);
            name->setFontColor(member ? kMemberNameColor : kNameColor);
        }
        if (auto* title = XoUIElement::castTo<XoUILabelTTF>(find(bar, "QmLabelTitle"))) {
            title->setText(p.playerTitle.empty() ? "" : "[" + p.playerTitle + "]");
            if (name)
                title->setPosition({name->getPosition().x + name->getLabelContentSize().width, title->getPosition().y});
        }
        shown.playerName = p.playerName;
        shown.playerTitle = p.playerTitle;
    }

    // 5. Level.
    if (shown.playerLevel != p.playerLevel) {
        if (auto* level = XoUIElement::castTo<XoUILabelTTF>(find(bar, "UILabelLevel")))
            level->setText(p.playerLevel ? "Lv." + std::to_string(*p.playerLevel) : "");
        shown.playerLevel = p.playerLevel;
    }

    // 6. Experience text, every refresh.
    if (auto* exp = XoUIElement::castTo<XoUILabelTTF>(find(bar, "UILabelExp")))
        exp->setText(expText(p.exp, p.upgraDeexp));

    // 7. Experience bar.
    if ((shown.exp != p.exp || shown.upgraDeexp != p.upgraDeexp) && p.upgraDeexp != 0) {
        if (auto* progress = XoUIElement::castTo<XoUIProgress>(find(bar, "UIProgressExp")))
            progress->setPercentage(*expPercentage(p.exp, p.upgraDeexp));
        shown.exp = p.exp;
        shown.upgraDeexp = p.upgraDeexp;
    }

    // 8. Sex.
    if (shown.playerSex != p.playerSex) {
        if (XoUIElement* bg = find(bar, "QmImagePlayerBg"))
            bg->setFile(p.playerSex == 1 ? "ui/player/player_girl_bg.png" : "ui/player/player_boy_bg.png");
        shown.playerSex = p.playerSex;
    }

    // 9. Head icon.
    if (shown.playerHeadIcon != p.playerHeadIcon) {
        // If getIcon yields nothing the present picture stays, and the id is recorded all the
        // same, so the lookup is not repeated each second.
        if (auto icon = TToolFunction::getIcon(0, p.playerHeadIcon)) setPairFile(bar, "QmImagePlayerHead", *icon);
        shown.playerHeadIcon = p.playerHeadIcon;
    }

    // 10. Clock.
    setClock(bar);
}

void TLayerTopInfoStyle2::onClickSoundSet(XoUIElement*) {
    if (!m_touchEnable) return;
    TGlobal::getInstance().switchMute();
    refresh();
}

void TLayerTopInfoStyle2::onButtonClick(XoUIElement* element) {
    // The sound comes before the touch check, so a press is heard even while m_touchEnable is
    // false.
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_touchEnable || !element) return;
    switch (element->getTag()) {
        case 0: replaceScene("ScenePersonalPack"); break;
        case 1:
            if (TGlobal::getInstance().m_tPlayer.playerIsVip) {
                XoUIFrame* frame = getRunningFrame();
                // The membership screen is added on top of the running frame, so the current scene
                // stays, unlike tag 0, which replaces it.
                auto vip = frame ? createRootElement("SceneVIP") : nullptr;
                if (vip) frame->addChild(vip);
            }
            break;
        default: break;
    }
}

void TLayerTopInfoStyle2::onButtonAction(XoUIElement* element) {
    if (!element) return;
    // Ends a shrink still running from an earlier press, so that two scale actions don't compete
    // and each press starts from 1.2.
    element->stopAllActions();
    element->setScale(1.2);
    element->runUIAction(XoUIActionSequence::create({XoUIActionScaleTo::create(0.1, 1, 1)}));
}

void TLayerTopInfoStyle2::onReturnIsland() {
    TAudioManager::getInstance().playEffectClickClose();
    replaceScene("SceneIsland", false);
}

// A toggle, not a setter: calls have to come in pairs to restore the state, and onEnter sets it
// back to true.
void TLayerTopInfoStyle2::changeTouchEnable() { m_touchEnable = !m_touchEnable; }

// Only hides and never shows the group again, so a bar keeps the state it got when it entered.
void TLayerTopInfoStyle2::checkState() {
    if (TModuleSwitchs::getInstance().vipOpen) return;
    if (XoUIElement* vip = find(m_Root, "QmContainerVip")) vip->setVisible(false);
}
