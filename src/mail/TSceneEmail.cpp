/*
 * Drives the mailbox screen, which shows the inbox or the outbox in one shared table. A tab press
 * or a deletion empties the table and asks the server again; the reply passes showList, is copied
 * into parallel lists and reaches the table through InitData, which has fillCell build rows on
 * demand. IsWhatEmail (0 inbox, 1 outbox) decides which set of lists, counts and saved positions
 * each step uses. Ticks live in m_ticked rather than in the check boxes, because row elements are
 * reused while scrolling.
 */
#include "mail/TSceneEmail.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorEmail.h"
#include "mail/TSceneSendContent.h"
#include "mail/TSceneSendEmail.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"

namespace {
constexpr const char* kInboxTab = "emailTabInbox";
TProtocolProcessorEmail& processor() { return TProtocolProcessorEmail::getInstance(); }

// Rows count from 1, as the tags on the row's controls do: for the values 7 and 9, row 2 gives 9.
// Row 0 or row 3 gives a default value instead of reading outside the list.
template <class T>
T at(const std::vector<T>& v, int row) {
    return row >= 1 && row <= (int)v.size() ? v[(size_t)row - 1] : T();
}

// The picture of a row's read state.
std::string readPicture(bool outbox, bool isRead, bool isAttacg) {
    // Outbox mails carry no read flag and always get the opened picture, with or without the
    // attachment mark.
    if (outbox || isRead) return isAttacg ? "ui/mail/mail_read_add.png" : "ui/mail/mail_read.png";
    return isAttacg ? "ui/mail/mail_notread_add.png" : "ui/mail/mail_notread.png";
}

void setLabel(XoUIElement* root, const char* name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
}

// The pressed picture grows to 1.2 and shrinks back.
std::shared_ptr<XoUIActionScaleTo> pulse(XoUIElement* picture, double seconds) {
    // A null return tells closeClick that no animation will run, so it has to finish by itself.
    if (!picture) return nullptr;
    picture->stopAllActions();
    picture->setScale(1.2);
    auto back = XoUIActionScaleTo::create(seconds, 1);
    picture->runUIAction(back);
    return back;
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneEmail);

TSceneEmail::TSceneEmail() : TScreen("TSceneEmail") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onSelectView);
    XO_BIND(clickShowContent);
    XO_BIND(onSelectWriview);
    XO_BIND(clickSelectAll);
    XO_BIND(clickDelete);
    XO_BIND(email_clickcellCheck);
    XO_BIND(closeClick);
    XO_BIND(FinishClose);
}

// Null when the screen is closed or the layout has no such table, so callers test it.
XoUITableContainer* TSceneEmail::table() const { return findChild<XoUITableContainer>(m_Root, "MsgtableContainer"); }

void TSceneEmail::onEnter(XoUIElement* root) {
    m_Root = root;
    if (root) root->setEnableKeypad(true);
    TCommon_UI_Click::getInstance().createUIClick();
    // Without a connection nothing is registered or asked for, but m_Root is already set, so the
    // keys and closing still work.
    if (!TNetManager::getInstance().isConnected()) return;
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Mail);
    // The processor is registered and this mailbox named before the first request goes out, so
    // that its reply finds both.
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_mailbox, this);
    Init();
    IsWhatEmail = 0;
    isClickAll = true;
    sysEmailNoreadNum = 0;
    m_saveOutCount1 = m_saveOutCount2 = 0;
    m_isFirstInService = m_isFirstInSend = true;
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    processor().Send_MAIL_GetInboxMail(0);
    // The ring opens on the inbox tab, in the screen's content (not on the top bar above it).
    if (XoUIElement* inbox = findChildElement(root, kInboxTab)) m_walk.focus(inbox);
}

void TSceneEmail::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // No tab counts as chosen, so the first tab press after reopening is not taken for a repeat,
    // even on the inbox.
    m_isContinueSend = -1;
    m_saveOutCount1 = m_saveOutCount2 = 0;
    m_walk.reset();
    m_Root = nullptr;
    m_scope.release();
}

void TSceneEmail::scheduleTime(XoUIElement* root, double) {
    // Stops the schedule on its first call, so it does not repeat.
    if (root) root->disableSchedule();
}

// Names starting with t belong to the inbox and those with r to the outbox. The lists of one box
// run in parallel: entry row - 1 of each describes the same mail.
void TSceneEmail::Init() {
    tmailId.clear(), tsenderName.clear(), theadIcon.clear(), tmailType.clear();
    tisRead.clear(), tisAttacg.clear(), tmailInfo.clear(), toverDays.clear();
    rmailId.clear(), rsenderName.clear(), rheadIcon.clear(), rmailType.clear();
    risAttacg.clear(), rmailInfo.clear(), roverDays.clear();
    tcount = rcount = 0;
    selecttMailId.clear();
    selectrMailId.clear();
}

void TSceneEmail::askForShownBox() {
    if (IsWhatEmail == 0)
        processor().Send_MAIL_GetInboxMail(0);
    else
        processor().Send_MAIL_GetOutboxMail();
}

// The box and isClickAll change together: an unticked box means the next press ticks everything.
void TSceneEmail::untickAll() {
    if (auto* all = findChild<XoUICheckBox>(m_Root, "checkAll")) all->setCheckIndex(0);
    isClickAll = true;
}

void TSceneEmail::onSelectView(XoUIElement* tab) {
    if (!m_Root || !tab) return;
    const int tag = tab->getTag();
    // Pressing the tab already chosen does nothing, which saves a reload and keeps the ticks.
    if (tag == m_isContinueSend) return;
    m_isContinueSend = tag;
    TAudioManager::getInstance().playEffectClickOk();
    // Emptied at once, since the rows shown belong to the other box and the new list arrives only
    // with the reply.
    if (auto* t = table()) t->cleanTable();
    untickAll();
    pulse(findChildElement(m_Root, "email_selectImg" + std::to_string(tag)), 0.1);
    if (tag == 0) {
        IsWhatEmail = 0;
        setLabel(m_Root, "emailFromTxt", TClientText::get("txt_sender"));
    } else {
        IsWhatEmail = 1;
        setLabel(m_Root, "emailFromTxt", TClientText::get("txt_receiver"));
    }
    askForShownBox();
}

// Prepares the controls around the table and returns true only if there are rows to fill. On false
// the caller returns before copying, so a late reply for the other box changes nothing.
bool TSceneEmail::showList(bool outbox, int n) {
    if (!m_Root) return false;
    if ((outbox ? 1 : 0) != IsWhatEmail) return false;  // asked for before a tab change
    untickAll();
    XoUIElement* all = findChildElement(m_Root, "checkAll");
    auto show = [this](const char* name, bool on) {
        if (XoUIElement* e = findChildElement(m_Root, name)) e->setVisible(on);
    };
    XoUIElement* write = findChildElement(m_Root, "ButtonWrite");
    if (n == 0) {
        // The parallel lists keep their old entries here; the zero count set below is what makes
        // select-all and delete return early.
        if (auto* t = table()) t->cleanTable();
        if (outbox)
            rcount = 0;
        else
            tcount = 0;
        // Only the inbox has an unread count, so an empty outbox leaves the label alone.
        if (!outbox) setLabel(m_Root, "systemCount", "(0)");
        if (all) all->setTouchEnable(false);
        show("noEmailIcon", true);
        show("noEmailTxt", true);
        show("ButtonDel", false);
        if (write) write->setRelativePosition(kWriteAloneX, kWriteY);
        return false;
    }
    if (all) all->setTouchEnable(true);
    show("noEmailIcon", false);
    show("noEmailTxt", false);
    show("ButtonDel", true);
    if (write) write->setRelativePosition(kWriteBesideDeleteX, kWriteY);
    return true;
}

// Every list is read as far as the ids go; a short list reads as defaults.
void TSceneEmail::setServiceEmail(const TMessage::MAIL_GetInboxMailOk& l) {
    // The number of ids sets the number of rows: five ids with three names still give five rows,
    // the last two without a name.
    const int n = l.mailId.size();
    if (!showList(false, n)) return;
    using TMessage::padded;
    tmailId = l.mailId.values();
    tsenderName = padded(l.senderName, n);
    theadIcon = padded(l.headIcon, n);
    tmailType = padded(l.mailType, n);
    tisRead = padded(l.isRead, n);
    tisAttacg = padded(l.isAttacg, n);
    tmailInfo = padded(l.mailInfo, n);
    toverDays = padded(l.overDays, n);
    // Counted anew from the flags: true, false, false gives 2 and the label "(2)". A flag missing
    // from the record reads as false and so counts as unread.
    sysEmailNoreadNum = 0;
    for (bool read : tisRead) sysEmailNoreadNum += read ? 0 : 1;
    setLabel(m_Root, "systemCount", "(" + std::to_string(sysEmailNoreadNum) + ")");
    InitData(n);
}

// The outbox has no read flags; its names are the receivers'.
void TSceneEmail::setServiceEmail(const TMessage::MAIL_SendOutboxMail& l) {
    // The unread label is not touched, so it keeps the inbox's last number while the outbox is
    // shown.
    const int n = l.mailId.size();
    if (!showList(true, n)) return;
    using TMessage::padded;
    rmailId = l.mailId.values();
    rsenderName = padded(l.receiverName, n);
    rheadIcon = padded(l.headIcon, n);
    rmailType = padded(l.mailType, n);
    risAttacg = padded(l.isAttacg, n);
    rmailInfo = padded(l.mailInfo, n);
    roverDays = padded(l.overDays, n);
    InitData(n);
}

// Builds or refills the element for one row, counted from 1. The tick of a reused element has to
// be saved before the box gets its new tag, because the old tag is what says which mail the tick
// belongs to.
XoUIElementPtr TSceneEmail::fillCell(int row, const XoUIElementPtr& reuse) {
    XoUIElementPtr cell = reuse ? reuse : createRootElement(kRowLayout);
    if (!cell) return nullptr;
    // A row scrolled out of view keeps its tick in the list before it shows another mail.
    if (auto* box = findChild<XoUICheckBox>(cell.get(), "checkBoxEdit"); box && reuse) keepTick(*box);
    const bool in = IsWhatEmail == 0;
    if (XoUIElement* e = findChildElement(cell.get(), "MailRead"))
        e->setFile(readPicture(!in, in && at(tisRead, row), at(in ? tisAttacg : risAttacg, row)));
    if (XoUIElement* e = findChildElement(cell.get(), "iconImg")) {
        // In the inbox a mail type of 0 gets the fixed system picture; all others use the icon
        // named in the mail.
        if (in && at(tmailType, row) == 0)
            e->setFile(kSystemHead);
        else
            e->setFile(TToolFunction::getIcon(0, at(in ? theadIcon : rheadIcon, row)).value_or(""));
    }
    setLabel(cell.get(), "ShowName", at(in ? tsenderName : rsenderName, row));
    setLabel(cell.get(), "ShowContent", at(in ? tmailInfo : rmailInfo, row));
    setLabel(cell.get(), "ShowOverTime", "还有" + std::to_string(at(in ? toverDays : roverDays, row)) + "天");
    if (XoUIElement* b = findChildElement(cell.get(), "ButtonItem")) {
        b->setTag(row);
        b->setVisible(true);
    }
    if (auto* b = findChild<XoUICheckBox>(cell.get(), "checkBoxEdit")) {
        b->setTag(row);
        b->setCheckIndex(row >= 1 && row <= (int)m_ticked.size() && m_ticked[(size_t)row - 1] ? 1 : 0);
    }
    // The cell's tag counts from 0, while the button and the check box inside it carry the row
    // counted from 1.
    cell->setTag(row - 1);
    cell->setVisible(true);
    return cell;
}

void TSceneEmail::keepTick(const XoUICheckBox& box) {
    const int row = box.getTag();
    // A tag outside the current list, such as 0, is ignored.
    if (row >= 1 && row <= (int)m_ticked.size()) m_ticked[(size_t)row - 1] = box.isChecked();
}

void TSceneEmail::InitData(int count) {
    // The order matters: m_ticked must have its new size before setCellSource, as fillCell reads
    // it, and the ring's row must be noted before the old rows are replaced.
    XoUITableContainer* t = table();
    if (!t) return;
    (IsWhatEmail == 0 ? tcount : rcount) = count;
    // Only the rows in view are built, however long the box is.
    m_ticked.assign((size_t)std::max(0, count), false);
    rememberRingRow();
    t->setCellSource(count, [this](int index, const XoUIElementPtr& reuse) { return fillCell(index + 1, reuse); });
    restoreRingRow(count);
    // The scroll position returns only after a mail was opened from this box and if the list has
    // not grown. Opened with 20 mails, a reload with 20 or 19 rows goes back to the old place, and
    // one with 21 does not.
    const bool firstLoad = IsWhatEmail == 0 ? m_isFirstInService : m_isFirstInSend;
    const int saved = IsWhatEmail == 0 ? m_saveOutCount1 : m_saveOutCount2;
    if (!firstLoad && count <= saved) returnTablePosition();
}

void TSceneEmail::returnTablePosition() {
    if (XoUITableContainer* t = table())
        t->setMovePositionY((IsWhatEmail == 0 ? m_lastPositionY : m_lastPositionY2) +
                            (m_FromContentBackisDeleteok == 1 ? kDeletedShift : 0));
    // The shift for a deleted mail is used once. Setting both flags again means the position is
    // restored once and then not until another mail is opened.
    m_FromContentBackisDeleteok = 0;
    m_isFirstInService = m_isFirstInSend = true;
}

void TSceneEmail::clickShowContent(XoUIElement* button) {
    if (!m_Root || !button) return;
    TAudioManager::getInstance().playEffectClickOk();
    const int r = button->getTag();
    // The reader is a singleton that takes its mail from these fields, so they are set before its
    // layout is created.
    TSceneSendContent& reader = TSceneSendContent::getInstance();
    const double position = table() ? table()->getMovePositionY() : 0;
    if (IsWhatEmail == 0) {
        // Count and position are kept per box, so InitData can later tell whether the old place
        // still fits the list.
        m_saveOutCount1 = tcount;
        m_lastPositionY = position;
        reader.mailId = at(tmailId, r);
        reader.name = at(tsenderName, r);
        reader.tisAttacg = at(tisAttacg, r);
        reader.isSystemEmail = at(tmailType, r);
        m_isFirstInService = false;
    } else {
        m_saveOutCount2 = rcount;
        m_lastPositionY2 = position;
        reader.mailId = at(rmailId, r);
        reader.name = at(rsenderName, r);
        m_isFirstInSend = false;
    }
    reader.emailFrom = IsWhatEmail;
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr pop = createRootElement(TSceneSendContent::kLayoutName);
    if (frame && pop) frame->addChild(pop, kMailPopUpZ);
}

void TSceneEmail::onSelectWriview(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickOk();
    TSceneSendEmail& compose = TSceneSendEmail::getInstance();
    // The compose pop-up is a singleton too and would otherwise keep the values of its last
    // opening.
    compose.emailFrom = IsWhatEmail;
    compose.m_type = 0;
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr pop = createRootElement(TSceneSendEmail::kLayoutName);
    if (frame && pop) frame->addChild(pop, kMailPopUpZ);
}

void TSceneEmail::clickSelectAll(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    XoUITableContainer* t = table();
    if (!t || (IsWhatEmail == 0 ? tcount : rcount) == 0) return;
    // Covers every mail, while the loop below only updates the rows that are built. With 30 mails
    // and 8 rows built, one press sets 30 ticks and 8 boxes; the other 22 show theirs when
    // fillCell builds them.
    m_ticked.assign(m_ticked.size(), isClickAll);
    for (int i = 0; i < t->getCellCount(); ++i)
        if (auto* box = findChild<XoUICheckBox>(t->getCellElement(i), "checkBoxEdit"))
            box->setCheckIndex(isClickAll ? 1 : 0);
    isClickAll = !isClickAll;
}

void TSceneEmail::email_clickcellCheck(XoUIElement* box) {
    TAudioManager::getInstance().playEffectClickOk();
    // Saved right away, so the tick survives even if the row is reused for another mail.
    if (auto* b = XoUIElement::castTo<XoUICheckBox>(box)) keepTick(*b);
}

void TSceneEmail::clickDelete(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    XoUITableContainer* t = table();
    if (!t || (IsWhatEmail == 0 ? tcount : rcount) == 0) return;
    // A reference to the member and not a copy: mailsDeleted needs its size once the reply is in.
    std::vector<int>& selection = IsWhatEmail == 0 ? selecttMailId : selectrMailId;
    const std::vector<int>& ids = IsWhatEmail == 0 ? tmailId : rmailId;
    selection.clear();
    // The ticks of every mail, shown or not: the rows built hold the latest.
    for (int i = 0; i < t->getCellCount(); ++i)
        if (auto* box = findChild<XoUICheckBox>(t->getCellElement(i), "checkBoxEdit")) keepTick(*box);
    // Rows become ids here: with the ids 11 to 15 and ticks on rows 2 and 5, the selection is 12
    // and 15.
    for (int row = 1; row <= (int)m_ticked.size(); ++row)
        if (m_ticked[(size_t)row - 1]) selection.push_back(at(ids, row));
    if (selection.empty()) {
        TMsgManager::getInstance().showATip(TClientText::get("tip_noDelete"));
        return;
    }
    (IsWhatEmail == 0 ? m_isFirstInService : m_isFirstInSend) = true;
    // The box was marked as freshly loaded just above, so the list coming after this deletion does
    // not jump back to the position saved for the reader.
    processor().Send_MAIL_DeleteMail(selection);
}

void TSceneEmail::mailsDeleted() {
    m_FromContentBackisDeleteok = 1;
    if (!m_Root) return;
    // Has to run before the table is emptied. InitData notes the ring again later, but finds no
    // row by then and so leaves this value in place.
    rememberRingRow();
    if (auto* t = table()) t->cleanTable();
    if (IsWhatEmail == 0) {
        // A passing value: the list asked for below brings the real count, which InitData or
        // showList stores.
        tcount -= (int)selecttMailId.size();
        selecttMailId.clear();
        // Lowers the saved count so that it matches a list one mail shorter when InitData compares
        // them.
        --m_saveOutCount1;
    } else {
        rcount -= (int)selectrMailId.size();
        selectrMailId.clear();
        --m_saveOutCount2;
    }
    askForShownBox();
}

void TSceneEmail::closeClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickClose();
    // The back key passes no button, so there is no picture to animate and the screen closes at
    // once. A press on the button closes it after 0.2 seconds, when the picture has shrunk back.
    XoUIElement* picture = button ? findChildElement(button, "email_btnSelect") : nullptr;
    if (auto back = pulse(picture, 0.2))
        back->setFinishFunction(this, &TSceneEmail::FinishClose);
    else
        FinishClose(button);
}

void TSceneEmail::FinishClose(XoUIElement*) { backScene(); }

// Climbs from the focused control through its parents until it meets one of the table's rows. If
// the ring is elsewhere, on a tab for example, m_ringRow stays as it was.
void TSceneEmail::rememberRingRow() {
    XoUITableContainer* t = table();
    XoUIElement* now = m_walk.focused(m_Root);
    if (!t || !now) return;
    for (int i = 0; i < t->getCellCount(); ++i)
        if (XoUIElement* row = t->getCellElement(i))
            for (const XoUIElement* e = now; e; e = e->getParent())
                if (e == row) {
                    // The control's name is stored and not its pointer, because the row may be
                    // rebuilt; the same name is looked up in the new row.
                    m_ringRow = i, m_ringName = now->getName();
                    return;
                }
}

// The rows built again: the ring goes back onto the row it was on (the last one when fewer are left).
void TSceneEmail::restoreRingRow(int count) {
    // With the ring on index 7 and 6 rows left, min(7, 5) picks index 5, the last row. A
    // remembered -1 stays -1, and the ring is not moved.
    const int row = std::min(m_ringRow, count - 1);
    m_ringRow = -1;
    XoUITableContainer* t = table();
    XoUIElement* cell = t && row >= 0 ? t->showCellElement(row) : nullptr;
    if (XoUIElement* control = cell ? findChildElement(cell, m_ringName) : nullptr) m_walk.focus(control);
}

// The arrows walk over the tabs, the tick-all box, the rows (their ticks and
// the rows themselves, scrolled row by row), delete, write and close; OK
// presses; back leaves, as the close button does. The reader and the compose
// pop-up take the keys while they are open.
void TSceneEmail::onKey(int key) {
    if (!m_Root) return;
    if (key == KEY_EXIT) return closeClick(nullptr);
    // The list gets the key first, so that moving between rows can scroll the table; the steps
    // below see only what it did not use.
    if (m_walk.onListKey(m_Root, table(), key)) return;
    // Left and right keep to the line (the top bar's buttons lie up and to the left of the tabs).
    XoUIElement* now = m_walk.focused(m_Root);
    if (now && (key == KEY_LEFT || key == KEY_RIGHT)) {
        if (XoUIElement* to = TFocusWalk::nextAlong(TFocusWalk::controls(m_Root), now, key)) m_walk.focus(to);
        // Returns even when nothing lies further along the line, so the general walk below cannot
        // carry the ring off to another line.
        return;
    }
    // Reached by the keys not used above, and by left and right too when no control has the ring
    // yet.
    m_walk.onKey(m_Root, key);
}
