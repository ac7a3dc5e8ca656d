/*
 * Attaches the bar to an owner's root and fills it from the global player record. createLayer sets
 * the title and stores the owner and close callback, while onEnter takes the element as m_Root,
 * draws it and starts a one-second schedule that calls refresh. The back button hands control to
 * the stored callback, and onExit drops all three members again.
 */
#include "core/topbar/TLayerTopInfoStyle1.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/topbar/TTopBarParts.h"
#include "platform/ui/XoUILabelTTF.h"

using namespace TTopBarParts;

XO_REGISTER_GLOBAL(TLayerTopInfoStyle1);

TLayerTopInfoStyle1::TLayerTopInfoStyle1() : TScreen("TLayerTopInfoStyle1") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onClickBack);
    XO_BIND(onClickSoundSet);
}

XoUIElementPtr TLayerTopInfoStyle1::createLayer(TElementOwner owner, CloseFn close,
                                                const std::optional<std::string>& titleImage) {
    if (!owner.root) return nullptr;
    auto bar = createRootElement("LayerTopInfoStyle1");
    if (!bar) return nullptr;
    owner.root->addChild(bar);
    applyTitle(bar.get(), titleImage);
    m_cbSender = owner.object;
    m_cbClose = std::move(close);
    return bar;
}

void TLayerTopInfoStyle1::setTitleImage(const std::optional<std::string>& path) { applyTitle(m_Root, path); }

// Takes the bar as a parameter because createLayer passes the one it has just built, while
// setTitleImage passes m_Root and does nothing while that is null.
void TLayerTopInfoStyle1::applyTitle(XoUIElement* bar, const std::optional<std::string>& path) {
    XoUIElement* title = find(bar, "imgTitle");
    if (!title) return;
    if (!path || path->empty()) {
        title->setVisible(false);
        return;
    }
    title->setFile(*path);
    title->setVisible(true);
}

void TLayerTopInfoStyle1::onEnter(XoUIElement* element) {
    m_Root = element;
    // Draws at once so that the first values don't wait a second for the schedule; m_Root must be
    // set before, or refresh returns early.
    refresh();
    if (element) element->enableSchedule(this, &TLayerTopInfoStyle1::scheduleTime, 1);
}

void TLayerTopInfoStyle1::onExit(XoUIElement* element) {
    if (element) element->disableSchedule();
    // An element that is no longer m_Root must not clear the state of the bar that replaced it.
    if (element != m_Root) return;
    m_Root = nullptr;
    m_cbSender = nullptr;
    m_cbClose = nullptr;
}

void TLayerTopInfoStyle1::scheduleTime(XoUIElement*, double) { refresh(); }

void TLayerTopInfoStyle1::refresh() {
    if (!m_Root) return;
    const auto& g = TGlobal::getInstance();
    if (XoUIElement* mute = find(m_Root, "imgSoundStatus")) mute->setVisible(g.m_tSoundSet.m_bIsMute);
    if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(find(m_Root, "labelAtlasDiamond")))
        d->setText(TToolFunction::numToMoneyStyleString(g.m_tPlayer.playerTickets));
    if (auto* gold = XoUIElement::castTo<XoUILabelAtlasFont>(find(m_Root, "labelAtlasGold")))
        gold->setText(TToolFunction::numToMoneyStyleString(g.m_tPlayer.playerGold));
    setClock(m_Root);
}

void TLayerTopInfoStyle1::onClickBack(XoUIElement*) {
    if (m_cbSender && m_cbClose) {
        // Works on a copy, since closing can lead to onExit, which empties m_cbClose while the
        // call is still running.
        auto close = m_cbClose;
        close(m_cbSender);
    }
}

void TLayerTopInfoStyle1::onClickSoundSet(XoUIElement*) {
    TGlobal::getInstance().switchMute();
    refresh();
}
