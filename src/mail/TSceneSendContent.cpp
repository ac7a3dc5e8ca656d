/*
 * Shows one mail and offers the actions that fit it. The mailbox's fields, such as mailId, name
 * and emailFrom, must be set before onEnter, which clears the last reply's fields and asks for the
 * content. The reply runs from contentArrived through getDataOK to initElement, which picks the
 * buttons and fills the item slots, and setContentPos, which lays out the text. The buttons send
 * requests through the mail processor, and back asks for the current box again before closing.
 */
#include "mail/TSceneSendContent.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorEmail.h"
#include "mail/TSceneEmail.h"
#include "mail/TSceneSendEmail.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
TProtocolProcessorEmail& processor() { return TProtocolProcessorEmail::getInstance(); }

// What one button does in a presentation: hidden, shown, shown but taking no
// touches, or left as the layout has it.
enum class Look { Hidden, Shown, Dead, Live, Default, DeadDefault };

// Shown changes only the visibility, so an element that an earlier pass made Dead still takes no
// touches; Live turns touches on as well. DeadDefault is the reverse: touches go off and the
// visibility stays as it was.
void apply(XoUIElement* root, const char* name, Look look) {
    XoUIElement* e = findChildElement(root, name);
    if (!e) return;
    switch (look) {
        case Look::Hidden: e->setVisible(false); break;
        case Look::Shown: e->setVisible(true); break;
        case Look::Dead: e->setVisible(true), e->setTouchEnable(false); break;
        case Look::Live: e->setVisible(true), e->setTouchEnable(true); break;
        case Look::Default: break;
        case Look::DeadDefault: e->setTouchEnable(false); break;
    }
}

struct Buttons {
    Look reply, collect, del, request, items;
};

// The inbox presentations: by the row's list kind, then the attachment flag,
// then the content's kind and status.
Buttons inboxButtons(int listKind, bool attached, int kind, int status) {
    // List kind 0 is a system mail, which cannot be replied to. The tests below run in order and
    // the attachment flag comes first, so a kind 5 mail with the flag set gets the attachment
    // buttons, not the request ones.
    const bool system = listKind == 0;
    const Look reply = system ? Look::Hidden : Look::Live;
    // Status 3 frees the delete button and takes collect away. A friend's mail (listKind 1) with
    // an attachment has collect Live and delete Dead at status 0, and collect Dead and delete Live
    // at status 3.
    if (attached && status == 3)
        return {reply, system ? Look::Hidden : Look::Dead, Look::Live, Look::Hidden, Look::Shown};
    if (attached) return {reply, system ? Look::Shown : Look::Live, Look::Dead, Look::Hidden, Look::Shown};
    // A request with status 4 or 5 can only be deleted, or replied to when it is no system mail.
    // With another status it shows the three request buttons and hides delete.
    if (kind == 5 && (status == 4 || status == 5))
        return {reply, Look::Hidden, Look::Shown, Look::Hidden, Look::Hidden};
    if (kind == 5) return {reply, Look::Hidden, Look::Hidden, Look::Shown, Look::Hidden};
    // For a plain mail the collect button of a non-system row loses its touches but keeps the
    // visibility the layout gives it.
    return {reply, system ? Look::Hidden : Look::DeadDefault, Look::Shown, Look::Hidden, Look::Default};
}

// Reads with a position counted from 1, as the layout's slot names are. With three entries, at(v,
// 3) is v[2], while at(v, 0) and at(v, 4) give a default value instead of reading outside the
// vector.
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 1 && i <= (int)v.size() ? v[(size_t)i - 1] : T();
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneSendContent);

TSceneSendContent::TSceneSendContent() : TScreen("TSceneSendContent") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(ClickReceive);
    XO_BIND(ClickReply);
    XO_BIND(ClickContentDelete);
    XO_BIND(ClickSure);
    XO_BIND(ClickRefuse);
    XO_BIND(ClickNext);
    XO_BIND(clickClose);
}

void TSceneSendContent::onEnter(XoUIElement* root) {
    m_Root = root;
    m_keys.opened(*this, root);
    TCommon_UI_Click::getInstance().createUIClick();
    // Without a connection the reader stays open with its keys, but registers for no replies and
    // asks for no content.
    if (!TNetManager::getInstance().isConnected()) return;
    m_scope.processor(processor());
    // Registered before the request goes out, so the reader is in place when the content reply
    // comes.
    m_scope.repliesTo(processor().m_reader, this);
    initData();
    processor().Send_MAIL_GetMailContent(mailId);
}

void TSceneSendContent::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // Back to the inbox value, so the outbox has to be set anew for each opening.
    emailFrom = 0;
    // The comparison needs the old m_Root, so it comes before the pointer is cleared.
    if (root == m_Root) m_keys.closed();
    m_Root = nullptr;
    m_scope.release();
}

void TSceneSendContent::scheduleTime(XoUIElement* root, double) {
    if (root) root->disableSchedule();
}

// Clears only what the content reply fills. mailId, name, emailFrom and the row flags are set
// before onEnter and must survive this call.
void TSceneSendContent::initData() {
    content.clear();
    senderId = 0;
    itemId.clear();
    icon.clear();
    itemNum.clear();
    mailType = 0;
    mailStatus = 0;
}

// Copies the message into the reader's own Content, so getDataOK and the drawing code do not
// depend on the message type.
void TSceneSendContent::contentArrived(const TMessage::MAIL_GetMailContentOk& rec) {
    Content c;
    c.content = rec.content;
    c.sendId = rec.sendId;
    c.itemId = rec.itemId.values();
    c.icon = rec.icon.values();
    c.itemNum = rec.itemNum.values();
    c.mailType = rec.mailType;
    c.mailStatus = rec.mailStatus;
    getDataOK(c);
}

void TSceneSendContent::getDataOK(const Content& c) {
    // A reply that comes after the reader has closed is dropped.
    if (!m_Root) return;
    content = c.content;
    senderId = c.sendId;
    mailType = c.mailType;
    mailStatus = c.mailStatus;
    itemId = c.itemId;
    icon = c.icon;
    itemNum = c.itemNum;
    // The ids alone decide how many slots are filled; at() covers an icon or amount list that is
    // shorter. The fields above must be set first, as the drawing reads them.
    initElement((int)itemId.size());
}

void TSceneSendContent::initElement(int count) {
    if (!m_Root) return;
    // An outbox mail offers only delete, moved to its own place; the row flags, kind and status
    // are not looked at.
    if (emailFrom == 1) {
        apply(m_Root, "goodsContainer", Look::Hidden);
        apply(m_Root, "ButtonDelete", Look::Shown);
        if (XoUIElement* d = findChildElement(m_Root, "ButtonDelete"))
            d->setRelativePosition(kOutboxDeleteX, kOutboxDeleteY);
        for (const char* n : {"ButtonAllReceive", "ButtonSure", "ButtonRefuse", "ButtonNext"})
            apply(m_Root, n, Look::Hidden);
        apply(m_Root, "ButtonReply", Look::Hidden);
        if (XoUIElement* r = findChildElement(m_Root, "ButtonReply")) r->setTouchEnable(false);
    } else {
        const Buttons b = inboxButtons(isSystemEmail, tisAttacg, mailType, mailStatus);
        apply(m_Root, "ButtonReply", b.reply);
        apply(m_Root, "ButtonAllReceive", b.collect);
        apply(m_Root, "ButtonDelete", b.del);
        for (const char* n : {"ButtonSure", "ButtonRefuse", "ButtonNext"}) apply(m_Root, n, b.request);
        apply(m_Root, "goodsContainer", b.items);
    }
    if (auto* l = findChild<XoUILabelTTF>(m_Root, "nameTxt")) l->setText(name);
    if (auto* l = findChild<XoUILabelTTF>(m_Root, "nameTitleTxt"))
        l->setText(TClientText::get(emailFrom == 1 ? "txt_receiver" : "txt_sender"));
    setContentPos();
    // Slots beyond the layout's last are not shown.
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        XoUIElement* bg = findChildElement(m_Root, "goodsBg" + n);
        XoUIElement* img = findChildElement(m_Root, "goodsImg" + n);
        // An empty icon name hides the slot's background and picture. Slots after count are not
        // visited: with two items, "goodsBg3" stays as the layout has it.
        const bool shown = !at(icon, i).empty();
        if (bg) bg->setVisible(shown);
        if (img) {
            img->setVisible(shown);
            if (shown) img->setFile(at(icon, i));
        }
        if (auto* amount = findChild<XoUILabelAtlasFont>(m_Root, "goodsAmount" + n)) {
            // An amount of -1 means no number is shown. With amounts {5, -1} slot 1 reads "5" and
            // the label of slot 2 is hidden.
            amount->setVisible(at(itemNum, i) != -1);
            if (at(itemNum, i) != -1) amount->setText(std::to_string(at(itemNum, i)));
        }
    }
}

void TSceneSendContent::setContentPos() {
    auto* list = findChild<XoUIFreeListContainer>(m_Root, "moveFreeCon");
    if (!list) return;
    // Drops the text of an earlier fill, which would otherwise stay in the list above the new one.
    list->removeAllElements();
    auto label = std::make_shared<XoUILabelTTF>();
    label->setName("contentTxt");
    label->setFontSize(22);
    label->setFontColor(XoColor{0, 0, 0});
    label->setLeftAlignment();
    label->setWrapWidth(760);
    label->setText(content);
    // Measured only after font size, wrap width and text are set, since the height depends on all
    // three.
    const XoSize text = label->getLabelContentSize();
    auto item = std::make_shared<XoUIContainer>();
    item->setName("contentItem");
    const XoSize area = list->getContentSize();
    // Sizes are shares of the list area, and a zero area falls back to fixed values to avoid
    // dividing by zero. A text 600 high in an area 400 high gives 1.5, so the item is taller than
    // the area and has to be scrolled.
    const double height = area.height > 0 ? text.height / area.height : 0;
    item->setRelativeSize(area.width > 0 ? 777 / area.width : 1, height);
    label->setAnchorPoint(0, 1);
    label->setRelativePosition(0, 1);
    // The label's share is taken of the item, not of the list. In an area 800 wide the item takes
    // 777 / 800 = 0.97125, and the label 760 / (800 * 0.97125), about 0.978, which is again 760
    // wide.
    label->setRelativeSize(area.width > 0 ? 760 / (area.width * item->getRelativeSize().width) : 1, 1);
    item->addChild(label);
    list->pushBackElement(item);
    list->update();
    list->scrollToTop();
}

void TSceneSendContent::ClickReceive(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    processor().Send_MAIL_ReceiveMailGift(mailId);
}

void TSceneSendContent::mailAnswered() {
    // An answer that comes after the reader has closed must not ask for the box once more.
    if (m_Root) back();
}

void TSceneSendContent::ClickReply(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    TSceneSendEmail& compose = TSceneSendEmail::getInstance();
    // Set before the pop-up is created and added, because the compose screen's onEnter reads them.
    // Type 1 makes it a reply: the name is filled in and locked, and the friends button is hidden.
    compose.serviceName = name;
    compose.serviceId = senderId;
    compose.m_type = 1;
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr pop = createRootElement(TSceneSendEmail::kLayoutName);
    if (frame && pop) frame->addChild(pop, kMailPopUpZ);
}

void TSceneSendContent::ClickContentDelete(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    TSceneEmail& box = TSceneEmail::getInstance();
    // The conditional yields the counter itself, so the decrement changes tcount for the inbox and
    // rcount otherwise. It runs before close(), while emailFrom still tells the box.
    --(emailFrom == 0 ? box.tcount : box.rcount);
    processor().Send_MAIL_DeleteMail({mailId});
    // Closes directly and not through back(), so no box request is sent from here.
    close();
}

void TSceneSendContent::ClickSure(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // Nothing is sent yet; the choice arrives in sureGive through the singleton.
    TMsgManager::getInstance().showAlertWithYesAndNo(
        kConfirmText, this, [](XoObject*, int result) { TSceneSendContent::getInstance().sureGive(result); });
}

void TSceneSendContent::sureGive(int iRet) {
    // With any other result the request stays open and the reader stays on screen. On a confirm
    // the message goes out first and the box request in back() follows it.
    if (iRet != RET_CONFIRM) return;
    processor().Send_MAIL_ConfirmMail(mailId);
    back();
}

// Both buttons stay visible but take no more touches, so the request cannot be answered twice from
// this reader. "ButtonNext" stays usable for leaving.
void TSceneSendContent::mailConfirmed() {
    if (!m_Root) return;
    for (const char* n : {"ButtonSure", "ButtonRefuse"})
        if (XoUIElement* b = findChildElement(m_Root, n)) b->setTouchEnable(false);
}

// Sends at once, without the confirm box that ClickSure puts first, and leaves the reader open.
void TSceneSendContent::ClickRefuse(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    processor().Send_MAIL_RefuseMail(mailId);
}

// Leaves the request undecided: nothing is sent about this mail, only the box is asked for again.
void TSceneSendContent::ClickNext(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    back();
}

void TSceneSendContent::clickClose(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    back();
}

void TSceneSendContent::back() {
    // The request has to come before close(): onExit sets emailFrom back to 0, and a reader opened
    // from the outbox would then ask for the inbox.
    if (emailFrom == 0)
        processor().Send_MAIL_GetInboxMail(0);
    else
        processor().Send_MAIL_GetOutboxMail();
    close();
}

void TSceneSendContent::close() { closeMailPopUp(*this); }
