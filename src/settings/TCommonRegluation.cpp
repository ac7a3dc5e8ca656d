/*
 * Shows one rule text in a pop-up and closes it again. createRegluation() builds the layout,
 * remembers the owner, callback and genre, and sends the request; onEnter() connects the screen to
 * the replies and the keys; GetBulletinOk() fills the list when the text arrives. The object is
 * shared, so its members describe the pop-up that is open now, and onExit() clears them.
 */
#include "settings/TCommonRegluation.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "settings/TProtocolProcessorRegluation.h"

XO_REGISTER_GLOBAL(TCommonRegluation);

namespace {
// The rule text: black, 22 points, wrapped at 810 points, left aligned.
constexpr int kFontSize = 22;
constexpr double kWrapWidth = 810;
}  // namespace

TCommonRegluation::TCommonRegluation() : TScreen("TCommonRegluation") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(OnReturnClick);
    XO_BIND(scheduleTime);
}

XoUIElement* TCommonRegluation::createRegluation(TElementOwner owner, CloseFn onClose, int genre) {
    if (!owner) return nullptr;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) {
        xologx("the rules cannot be shown");
        // A layout that fails to load ends here, before the members change or a request is sent.
        return nullptr;
    }
    owner.root->addChild(root);
    m_Sender = owner.object;
    m_ChooseFunction = std::move(onClose);
    // Set before the request goes out, because GetBulletinOk() compares the reply's genre with it.
    m_iGenre = genre;
    TProtocolProcessorRegluation::getInstance().Send_BULLETINT_GetBulletin(genre);
    return root.get();
}

void TCommonRegluation::onEnter(XoUIElement* root) {
    m_Root = root;
    if (TNetManager::getInstance().isConnected()) m_scope.processor(TProtocolProcessorRegluation::getInstance());
    m_scope.repliesTo(TProtocolProcessorRegluation::getInstance().m_screen, this);
    takeKeys(root);
    m_walk.takeRing();
    if (XoUIElement* close = getChildElementByName(root, "regulationReturnBtn")) m_walk.focus(close);
}

void TCommonRegluation::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of another root must not release the scope or clear the members that belong to the
    // current pop-up.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_Sender = nullptr;
    m_ChooseFunction = nullptr;
    m_walk.giveRingBack();
}

void TCommonRegluation::onKey(int key) {
    if (key == KEY_EXIT) return OnReturnClick(nullptr);
    m_walk.onKey(m_Root, key);
}

void TCommonRegluation::scheduleTime(XoUIElement* root) {
    if (root) root->disableSchedule();
}

void TCommonRegluation::OnReturnClick(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    returnActionCallback();
}

void TCommonRegluation::returnActionCallback() {
    XoUIElement* root = m_Root;
    if (!root) return;
    // The callback runs before the removal, because onExit() clears both the callback and the
    // owner it is given.
    if (m_ChooseFunction) m_ChooseFunction(m_Sender);
    root->removeFromParentAndCleanup(true);
}

void TCommonRegluation::GetBulletinOk(const std::string& text, int genre) {
    // Drops a reply that comes after the pop-up has closed or that carries another genre.
    if (!m_Root || genre != m_iGenre) return;
    auto* list = XoUIElement::castTo<XoUIFreeListContainer>(getChildElementByName(m_Root, "regulationText"));
    if (!list) return;
    const XoSize area = list->getContentSize();
    auto label = std::make_shared<XoUILabelTTF>();
    label->setName("regulationLabel");
    label->setFontColor({0, 0, 0});
    label->setFontSize(kFontSize);
    label->setWrapWidth(kWrapWidth);
    label->setLeftAlignment();
    label->setText(text);
    // Measured only after the font size, wrap width and text are set, since the size depends on
    // them.
    const XoSize size = label->getLabelContentSize();
    label->setAnchorPoint(0, 1);
    label->setRelativePosition(0, 1);
    label->setRelativeSize(1, 1);
    auto item = std::make_shared<XoUIElement>();
    item->setName("regulationItem");
    // The item's size is a share of the list's area: a text of 810 by 1200 in a list of 810 by 600
    // gives 1 by 2, twice the visible height. The test avoids dividing by zero.
    if (area.width > 0 && area.height > 0) item->setRelativeSize(size.width / area.width, size.height / area.height);
    item->addChild(label);
    list->pushBackElement(item);
    list->update();
    list->scrollToTop();
}
