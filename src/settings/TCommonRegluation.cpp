#include "settings/TCommonRegluation.h"

#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"

XO_REGISTER_GLOBAL(TCommonRegluation);
XO_REGISTER_GLOBAL(TProtocolProcessorRegluation);

namespace {
// The rule text: black, 22 points, wrapped at 810 points, left aligned.
constexpr int kFontSize = 22;
constexpr double kWrapWidth = 810;

using R = TProtocolProcessorRegluation;
constexpr TProtocolProcessorBase::Reply<R> kReplies[] = {
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk, XO_NAMED(R, Parse_BULLETINT_GetBulletinOk)},
};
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
        return nullptr;
    }
    owner.root->addChild(root);
    m_Sender = owner.object;
    m_ChooseFunction = std::move(onClose);
    m_iGenre = genre;
    TProtocolProcessorRegluation::getInstance().Send_BULLETINT_GetBulletin(genre);
    return root.get();
}

void TCommonRegluation::onEnter(XoUIElement* root) {
    m_Root = root;
    if (TNetManager::getInstance().isConnected()) m_scope.processor(TProtocolProcessorRegluation::getInstance());
}

void TCommonRegluation::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_Sender = nullptr;
    m_ChooseFunction = nullptr;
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
    if (m_ChooseFunction) m_ChooseFunction(m_Sender);
    root->removeFromParentAndCleanup(true);
}

void TCommonRegluation::GetBulletinOk(const std::string& text, int genre) {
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
    const XoSize size = label->getLabelContentSize();
    label->setAnchorPoint(0, 1);
    label->setRelativePosition(0, 1);
    label->setRelativeSize(1, 1);
    auto item = std::make_shared<XoUIElement>();
    item->setName("regulationItem");
    if (area.width > 0 && area.height > 0) item->setRelativeSize(size.width / area.width, size.height / area.height);
    item->addChild(label);
    list->pushBackElement(item);
    list->update();
    list->scrollToTop();
}

// ---- processor ----

TProtocolProcessorRegluation::TProtocolProcessorRegluation() : TProtocolProcessorBase("TProtocolProcessorRegluation") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorRegluation::regAll() { regReplies(kReplies); }

void TProtocolProcessorRegluation::Send_BULLETINT_GetBulletin(int genre) {
    auto s = TProtocol::getSender(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    if (!s) return;
    s->writeInt(genre);
    sendProtocol(s, true);
}

void TProtocolProcessorRegluation::Parse_BULLETINT_GetBulletinOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const std::string& text = r.readString();
    const int genre = r.readInt();
    TCommonRegluation::getInstance().GetBulletinOk(text, genre);
    TMsgManager::getInstance().endLoadding();
}
