// The chat window's private page: the partner menu, the conversation with the
// selected partner, and the ring of each partner's last 50 lines saved in the
// writable directory under "<server id>/<player id>/": "-1.db" holds the menu
// order, "<partner id>.db" a partner's record. Folder and file names are made
// from integers only, so nothing read from the wire or a file can name another
// path; a line whose partner id is not a positive number is not stored.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TUIIslandPanel.h"
#include "net/TIpdData.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TSceneChatSystem.h"
#include "social/TScenePallowFriendMini.h"

namespace {
using D = TSceneChatSystem::Distances;
using L = TSceneChatSystem::Limits;
constexpr const char* kMenu = "SceneChatSystem_PrivateMenu";
// The same string names the cell layout and, with the index added, each cell, so cell 2 is
// "SceneChatSystem_PrivateMenuCell2" when the selection and the call animation look it up.
constexpr const char* kCell = "SceneChatSystem_PrivateMenuCell";
// Stored partner ids are positive, so -1 cannot clash with a partner's own file.
constexpr int kOrderFile = -1;
// The most ring slots a saved record may claim; a bigger claim reads as its lines only.
constexpr int kMaxSavedRing = 1000;

// A saved whole number in int's range, or none (a fraction, a text, out of range).
std::optional<int> wholeNumber(const TSavedValue& v) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.toNumber();
    // The finite and range tests must come before the cast, because converting a double outside
    // int's range is undefined. 12.0 gives 12, while 12.5 and 3e9 give none.
    if (!std::isfinite(n) || n != std::floor(n) || n < -2147483648.0 || n > 2147483647.0) return std::nullopt;
    return (int)n;
}
}  // namespace

// ---- records ----

const TSceneChatSystem::PrivatePartner* TSceneChatSystem::PrivateDetail::at(int index) const {
    // Both limits are tested since the order vector and count are separate fields. Null also comes
    // back when the id has no record, so callers have to check.
    if (index < 0 || index >= count || index >= (int)m_tOrder.size()) return nullptr;
    auto it = playerDetail.find(m_tOrder[(size_t)index]);
    return it == playerDetail.end() ? nullptr : &it->second;
}

// A linear search by id; -1 means not listed, which addPrivateBack takes as its cue to append.
int TSceneChatSystem::PrivateDetail::indexOf(int partnerId) const {
    for (int i = 0; i < count && i < (int)m_tOrder.size(); ++i)
        if (m_tOrder[(size_t)i] == partnerId) return i;
    return -1;
}

// The ring is saved as it lies, with its raw slot numbers, so startPos and maxLen must go with it
// or the lines would read back in the wrong order. Optional fields that are unset are left out and
// stay unset on reading.
TSavedValue TSceneChatSystem::PrivatePartner::toTable() const {
    TSavedValue t = TSavedValue::newTable();
    if (name) t.set("name", *name);
    if (headIcon) t.set("headIcon", *headIcon);
    if (sex) t.set("sex", *sex);
    if (vip) t.set("vip", *vip);
    t.set("count", count);
    t.set("startPos", startPos);
    t.set("maxLen", maxLen);
    TSavedValue c = TSavedValue::newTable(), l = TSavedValue::newTable(), tm = TSavedValue::newTable();
    for (auto& [k, v] : content) c.set(k, v);
    for (auto& [k, v] : isLeft) l.set(k, v);
    for (auto& [k, v] : timeStr) tm.set(k, v);
    t.set("content", c);
    t.set("isLeft", l);
    t.set("timeStr", tm);
    return t;
}

// Rebuilds a record from a file whose every field may be missing or of the wrong type. The three
// ring numbers are brought into range first, because the loop below derives its slots from them.
// An empty table yields a nameless partner with no lines.
TSceneChatSystem::PrivatePartner TSceneChatSystem::PrivatePartner::fromTable(const TSavedValue& t) {
    PrivatePartner p;
    if (t.get("name").isText()) p.name = t.get("name").toText();
    if (t.get("headIcon").isText()) p.headIcon = t.get("headIcon").toText();
    p.sex = wholeNumber(t.get("sex"));
    if (t.get("vip").isBoolean()) p.vip = t.get("vip").toBool();
    p.count = std::clamp(wholeNumber(t.get("count")).value_or(0), 0, kMaxSavedRing);
    p.maxLen = wholeNumber(t.get("maxLen")).value_or(p.count);
    // The ring must hold at least its own lines: a count of 60 with a maxLen of 50 becomes a ring
    // of 60, which changePrivateData later cuts down.
    if (p.maxLen < p.count || p.maxLen > kMaxSavedRing) p.maxLen = p.count;
    p.startPos = wholeNumber(t.get("startPos")).value_or(0);
    // The max with 1 lets an empty ring of size 0 keep startPos 0 as its one valid value.
    if (p.startPos < 0 || p.startPos >= std::max(1, p.maxLen)) p.startPos = 0;
    const TSavedValue content = t.get("content"), left = t.get("isLeft"), time = t.get("timeStr");
    for (int k = 0; k < p.count; ++k) {
        const int i = p.ringIndex(k);
        p.content[i] = content.get(i).toText();
        p.isLeft[i] = left.get(i).toBool();
        p.timeStr[i] = time.get(i).toText();
    }
    // Size 0 implies count 0 here, so no slot has been read yet. A real size is needed before the
    // first line is added, as slots are taken modulo maxLen.
    if (p.maxLen == 0) p.maxLen = L::PrivateSum;
    return p;
}

// Resizes a ring to the given capacity, keeping the newest lines and laying them out from slot 0.
// The copy carries over name, icon and the other fields; only the ring is rebuilt. A capacity of
// zero or less, or one equal to the present size, changes nothing.
void TSceneChatSystem::changePrivateData(PrivatePartner& p, int capacity) {
    if (capacity <= 0 || p.maxLen == capacity) return;
    if (p.count > 0) {
        const int s = std::max(p.count - capacity, 0);
        PrivatePartner moved = p;
        moved.content.clear(), moved.isLeft.clear(), moved.timeStr.clear();
        for (int k = 0; k < p.count - s; ++k) {
            // With 60 lines in a ring of 60, startPos 5 and capacity 50, s is 10: new slot 0 takes
            // old slot 15, and new slot 49 takes (49 + 10 + 5) % 60 = 4, the newest line.
            const int old = (k + s + p.startPos) % p.maxLen;
            moved.content[k] = p.content[old];
            moved.isLeft[k] = p.isLeft[old];
            moved.timeStr[k] = p.timeStr[old];
        }
        moved.count = p.count - s;
        moved.startPos = 0;
        p = std::move(moved);
    }
    // Set last, because the loop above still needs the old size for its modulo.
    p.maxLen = capacity;
}

// ---- files ----

std::optional<std::string> TSceneChatSystem::privateFolder() {
    // Until both the server id and the player id are known there is no folder. Reads then give an
    // empty table, and writes and deletes return false.
    const std::optional<int> server = TIpdData::getInstance().m_serviceId;
    const std::optional<int> player = TGlobal::getInstance().m_tPlayer.playerId;
    if (!server || !player) return std::nullopt;
    return std::to_string(*server) + "/" + std::to_string(*player);
}

namespace {
std::optional<std::string> privateFile(int playerId) {
    auto folder = TSceneChatSystem::privateFolder();
    if (!folder) return std::nullopt;
    return *folder + "/" + std::to_string(playerId) + ".db";
}
// Both folder levels, made when missing.
bool makePrivateFolders() {
    const std::optional<int> server = TIpdData::getInstance().m_serviceId;
    auto folder = TSceneChatSystem::privateFolder();
    if (!server || !folder) return false;
    // The outer folder comes first, so that the player's folder has a parent to be made in.
    TToolFunction::createDirectory(std::to_string(*server));
    TToolFunction::createDirectory(*folder);
    return true;
}
}  // namespace

// Any failure, be it no folder, no file or content that is not a table, ends as an empty table, so
// callers can read fields without checking first.
TSavedValue TSceneChatSystem::readPrivateFileToTable(int playerId) const {
    auto file = privateFile(playerId);
    TSavedValue t = file ? TToolFunction::readFileToTable(*file) : TSavedValue();
    return t.isTable() ? t : TSavedValue::newTable();
}

// Writes the whole file anew from memory, so memory has to be up to date before the call. For
// kOrderFile it saves the menu order, for another id that partner's record; an id without a record
// returns false and writes no file.
bool TSceneChatSystem::writePrivateFile(int playerId) const {
    auto file = privateFile(playerId);
    if (!file || !makePrivateFolders()) return false;
    if (playerId == kOrderFile) {
        TSavedValue order = TSavedValue::newTable();
        // Keys run from 0 without gaps, which initPrivateData relies on, since it stops at the
        // first missing key.
        for (int i = 0; i < m_PrivateDetail.count && i < (int)m_PrivateDetail.m_tOrder.size(); ++i)
            order.set(i, m_PrivateDetail.m_tOrder[(size_t)i]);
        return TToolFunction::writeTableToFile(order, *file);
    }
    auto it = m_PrivateDetail.playerDetail.find(playerId);
    if (it == m_PrivateDetail.playerDetail.end()) return false;
    return TToolFunction::writeTableToFile(it->second.toTable(), *file);
}

// The order file is rewritten from memory, so the caller must already have taken the partner out
// of m_tOrder; otherwise the id would be saved again. The result tells only whether the partner's
// file was removed.
bool TSceneChatSystem::delPrivateFile(int playerId) const {
    auto file = privateFile(playerId);
    if (!file || !makePrivateFolders()) return false;
    const bool removed = TToolFunction::removeFile(*file);
    writePrivateFile(kOrderFile);
    return removed;
}

// Loads the order file, then each listed partner's record, into a local PrivateDetail that
// replaces the member at the end. A partner whose record is missing stays in the menu with no
// lines.
void TSceneChatSystem::initPrivateData() {
    PrivateDetail d;
    const TSavedValue order = readPrivateFileToTable(kOrderFile);
    for (int i = 0;; ++i) {
        const TSavedValue entry = order.get(i);
        if (entry.isNone()) break;
        const std::optional<int> id = wholeNumber(entry);
        // Only a positive id names a partner (and a file); another entry is passed over.
        if (!id || *id <= 0 || d.playerDetail.count(*id)) {
            xolog("private chat: order entry %d is not a partner id, left out", i);
            continue;
        }
        PrivatePartner p = PrivatePartner::fromTable(readPrivateFileToTable(*id));
        // Brings a ring saved with another size to the present limit, so the lines added later use
        // the same modulo as the stored ones.
        changePrivateData(p, L::PrivateSum);
        d.m_tOrder.push_back(*id);
        d.m_bHasNew.push_back(false);
        d.playerDetail[*id] = std::move(p);
        ++d.count;
    }
    m_PrivateDetail = std::move(d);
}

// ---- partners and lines ----

int TSceneChatSystem::addPrivateBack(int playerId, const std::string& playerName, std::optional<int> playerHeadIcon,
                                     std::optional<int> playerSex, std::optional<bool> isVip) {
    // A known partner is returned as is: name, icon, sex and vip arguments are ignored, and no
    // file is written.
    const int found = m_PrivateDetail.indexOf(playerId);
    if (found >= 0) return found;
    PrivateDetail& d = m_PrivateDetail;
    // Cutting both vectors to count first makes the new entry land at index count in each, which
    // keeps ids and new-line marks aligned.
    d.m_tOrder.resize((size_t)d.count);
    d.m_bHasNew.resize((size_t)d.count);
    d.m_tOrder.push_back(playerId);
    d.m_bHasNew.push_back(false);
    PrivatePartner p;
    p.name = playerName;
    p.headIcon = TToolFunction::getIcon(0, playerHeadIcon.value_or(0)).value_or("headIcon/headIcon0.png");
    p.sex = playerSex;
    p.vip = isVip;
    d.playerDetail[playerId] = std::move(p);
    ++d.count;
    // The rebuild selects the first partner if none was selected, so a first partner may already
    // be the selected one when this call returns.
    initPrivateChat();
    writePrivateFile(kOrderFile);
    writePrivateFile(playerId);
    return d.count - 1;
}

// Adds the partner if needed, puts the line in its ring, saves the record and, for an incoming
// line, marks the partner as having news. It does not draw the line; addPrivateLine does that
// afterwards.
void TSceneChatSystem::addMessageForPrivate(int playerId, std::optional<int> headIcon, const std::string& name,
                                            const std::string& text, bool isLeft, const std::string& time) {
    if (playerId <= 0) {
        xolog("private chat: a line with partner id %d is not stored", playerId);
        return;
    }
    const int index = addPrivateBack(playerId, name, headIcon, std::nullopt, std::nullopt);
    PrivatePartner& p = m_PrivateDetail.playerDetail[playerId];
    p.name = name;
    if (p.maxLen <= 0) p.maxLen = L::PrivateSum;
    // The slot after the newest line. With 7 lines from startPos 0 it is 7 and count grows to 8;
    // with a full ring of 50 and startPos 3 it is 53 % 50 = 3, the oldest line, which is
    // overwritten while startPos moves to 4.
    const int slot = (p.startPos + p.count) % p.maxLen;
    p.content[slot] = text;
    p.isLeft[slot] = isLeft;
    p.timeStr[slot] = time;
    if (p.count >= p.maxLen)
        p.startPos = (p.startPos + 1) % p.maxLen;
    else
        ++p.count;
    // The player's own lines come without an icon, so they leave the partner's picture alone. The
    // menu is rebuilt only when the path really changes.
    if (headIcon) {
        const std::string path = TToolFunction::getIcon(0, *headIcon).value_or("");
        if (p.headIcon != path) {
            p.headIcon = path;
            initPrivateChat();
        }
    }
    writePrivateFile(playerId);
    // Only a partner's line to an unselected row raises the mark. A mark already set is left, as
    // another playCallAction would restart the running animation.
    if (isLeft && index != m_PrivateDetail.nowIndex && index < (int)m_PrivateDetail.m_bHasNew.size() &&
        !m_PrivateDetail.m_bHasNew[(size_t)index]) {
        m_PrivateDetail.m_bHasNew[(size_t)index] = true;
        playCallAction(index, true);
    }
}

// Compares ids rather than indexes, because an id stays the same when a deletion shifts the rows.
bool TSceneChatSystem::isSelectedPartner(int playerId) const {
    const int i = m_PrivateDetail.nowIndex;
    return i >= 0 && i < m_PrivateDetail.count && m_PrivateDetail.m_tOrder[(size_t)i] == playerId;
}

void TSceneChatSystem::trimConversation(XoUIFreeListContainer* list) {
    if (!list) return;
    // Each line takes two elements, a spacer and a row, so both go together. At 100 elements one
    // pair is removed, leaving 98, and the line pushed next brings the list back to 100, or 50
    // lines.
    while (list->getElementCount() >= 2 * L::PrivateSum) {
        list->removeElementAtIndex(0);
        list->removeElementAtIndex(0);
    }
}

// Sorts a line into one of three cases: sent by the player, a notice, or sent by a partner.
// Storing comes before the selection test, because storing may add the partner and select it. Only
// the notice case returns false.
bool TSceneChatSystem::addPrivateLine(const Line& line) {
    const auto& player = TGlobal::getInstance().m_tPlayer;
    const std::string time = rowTime(line.time);
    XoUIFreeListContainer* list = listOf(Private);
    if (player.playerId && *player.playerId == line.senderId) {
        addMessageForPrivate(line.receiverId, std::nullopt, line.receiverName, line.text, false, time);
        if (line.receiverId > 0 && isSelectedPartner(line.receiverId)) {
            trimConversation(list);
            pushRightPrivateChat(list, line.text, time);
        }
        return true;
    }
    // A headId of -1 marks a line that is shown on the left but belongs to no partner: it is not
    // stored, plays no sound and vanishes when the conversation is next redrawn.
    if (line.headId == -1) {
        pushLeftPrivateChat(list, line.text, time);
        return false;
    }
    addMessageForPrivate(line.senderId, line.headId, line.senderName, line.text, true, time);
    if (line.senderId > 0 && isSelectedPartner(line.senderId)) {
        trimConversation(list);
        pushLeftPrivateChat(list, line.text, time);
    }
    TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_new_private_chat_msg_coming);
    // The island panel is called on only while the chat window is missing, hidden or detached.
    if (!m_Root || !m_Root->isVisible() || !m_Root->getParent()) TUIIslandPanel::getInstance().talkButtonJump();
    return true;
}

// ---- the menu ----

void TSceneChatSystem::initPrivateChat() {
    auto* menu = findChild<XoUITableContainer>(m_Root.get(), kMenu);
    if (!menu) return;
    // The menu is always rebuilt whole, so tags and names match the current order again after a
    // partner is added or deleted.
    menu->cleanTable();
    PrivateDetail& d = m_PrivateDetail;
    for (int i = 0; i < d.count; ++i) {
        XoUIElementPtr cell = createRootElement(kCell);
        if (!cell) break;
        cell->setVisible(true);
        // The tag is the partner's index in m_tOrder; selectPrivatePeople reads it back on a
        // click.
        cell->setTag(i);
        cell->setName(kCell + std::to_string(i));
        const PrivatePartner* p = d.at(i);
        for (const char* n : {"SceneChatSystem_PrivateMenuCellName", "SceneChatSystem_PrivateMenuCellName1"})
            if (auto* label = findChild<XoUILabelTTF>(cell.get(), n)) {
                label->setText(p ? p->name.value_or("") : "");
                if (p && p->vip.value_or(false)) label->setFontColor({245, 0, 92});
            }
        for (const char* n : {"SceneChatSystem_PrivateMenuCellPeoplePng", "SceneChatSystem_PrivateMenuCellPeoplePng1"})
            if (XoUIElement* head = findChildElement(cell.get(), n)) head->setFile(p ? p->headIcon.value_or("") : "");
        menu->setCellElement(cell);
        // The animation finds its cell by name, so it starts after the cell has been placed in the
        // menu.
        if (i < (int)d.m_bHasNew.size() && d.m_bHasNew[(size_t)i]) playCallAction(i, true);
    }
    // Keeps the selection if it is still in range, else takes the first partner: nowIndex -1 with
    // 3 partners gives 0, and an empty menu gives -1. Selecting again is needed because the new
    // cells have lost the selected background.
    const int again = d.nowIndex >= 0 && d.nowIndex < d.count ? d.nowIndex : (d.count > 0 ? 0 : -1);
    if (again >= 0) selectPrivatePeopleByIdx(again);
}

void TSceneChatSystem::selectPrivatePeople(XoUIElement* sender) {
    TAudioManager::getInstance().playEffectClickOk();
    if (sender) selectPrivatePeopleByIdx(sender->getTag());
}

void TSceneChatSystem::selectPrivatePeopleByIdx(int index) {
    PrivateDetail& d = m_PrivateDetail;
    // An index outside the menu empties the conversation and leaves nowIndex as it was; the delete
    // path uses this when no partner remains.
    if (index < 0 || index >= d.count) {
        if (auto* list = listOf(Private)) list->removeAllElements();
        return;
    }
    if (index < (int)d.m_bHasNew.size() && d.m_bHasNew[(size_t)index]) {
        d.m_bHasNew[(size_t)index] = false;
        playCallAction(index, false);
    }
    auto background = [&](int i, const char* file) {
        if (XoUIElement* cell = find(kCell + std::to_string(i)))
            if (XoUIElement* bg = cell->getChildElement("SceneChatSystem_PrivateMenuCellBg")) bg->setFile(file);
    };
    // The old cell is reset before the new one is set, so choosing the same cell again still ends
    // with the selected picture.
    if (d.nowIndex >= 0 && d.nowIndex < d.count) background(d.nowIndex, "ui/chat/chat_tab_bg.png");
    background(index, "ui/chat/chat_tab_bg_sel.png");
    // The conversation is redrawn only when the selection changes, so nowIndex must be updated
    // after this test.
    if (index != d.nowIndex) initPrivateChatContent(d.m_tOrder[(size_t)index]);
    d.nowIndex = index;
}

// ---- the conversation ----

void TSceneChatSystem::initPrivateChatContent(int playerId) {
    XoUIFreeListContainer* list = listOf(Private);
    if (!list) return;
    list->removeAllElements();
    auto it = m_PrivateDetail.playerDetail.find(playerId);
    const int count = it == m_PrivateDetail.playerDetail.end() ? 0 : it->second.count;
    for (int k = 0; k < count; ++k) {
        PrivatePartner& p = it->second;
        const int i = p.ringIndex(k);
        pushPrivateRow(list, p.content[i], p.timeStr[i], p.isLeft[i], true);
    }
    list->update();
    // The empty tip is raised only while the private page is showing, as it would otherwise appear
    // over another page; pushPrivateRow hides it again.
    if (count == 0 && m_iChatTypeIndex == Private) {
        setLabels("SceneChatSystem_NoMessageTip", TClientText::get("chat_NoMessagePrivate"));
        if (XoUIElement* none = find("SceneChatSystem_NoMessageCon")) none->setVisible(true);
    }
}

void TSceneChatSystem::pushLeftPrivateChat(XoUIFreeListContainer* list, const std::string& text,
                                           const std::string& time, bool deferLayout) {
    pushPrivateRow(list, text, time, true, deferLayout);
}

void TSceneChatSystem::pushRightPrivateChat(XoUIFreeListContainer* list, const std::string& text,
                                            const std::string& time, bool deferLayout) {
    pushPrivateRow(list, text, time, false, deferLayout);
}

// Appends a spacer and one row holding the bubble, the text and the time. The text is measured
// first, since the bubble's size and the places of the other parts depend on it. The caller must
// run the list's update itself when deferLayout is true.
void TSceneChatSystem::pushPrivateRow(XoUIFreeListContainer* list, const std::string& text, const std::string& time,
                                      bool left, bool deferLayout) {
    if (!list) return;
    XoSize listSize = list->getContentSize();
    // Sizes and positions below are fractions of the list, so a zero size is replaced by 1 to
    // avoid dividing by zero. A row 40 high in a list 400 high gets 0.1.
    const double listW = listSize.width > 0 ? listSize.width : 1, listH = listSize.height > 0 ? listSize.height : 1;
    auto spacer = std::make_shared<XoUIContainer>();
    spacer->setRelativeSize(1, D::ContainerDis / listH);
    list->pushBackElement(spacer);

    auto box = std::make_shared<XoUIFreeTextBox>();
    box->setName("SceneChatSystem_RowText");
    box->setWrapWidth(D::PrivateMaxWidth);
    box->setFreeText(rowMarkup(text));
    // Valid only after the wrap width and the text are set, as both decide the measured size.
    const double w = box->getTextWidth(), h = box->getTextHeight();
    const double rowH = D::TopTextDis + h + D::BottomTextDis;
    auto row = std::make_shared<XoUIContainer>();
    row->setRelativeSize(1, rowH / listH);
    auto place = [&](const XoUIElementPtr& e, double x, double ax, int z) {
        e->setAnchorPoint(ax, 0.5);
        e->setRelativePosition(x / listW, 0.5);
        row->addChild(e, z);
    };
    auto bubble = std::make_shared<XoUI9Image>();
    bubble->setFile(left ? "ui/chat/dialog_box_other.png" : "ui/chat/dialog_box_me.png");
    bubble->setCapInsets({20, 40, 56, 5});
    bubble->setPreferredSize(D::BeforeTextDis + w + D::AfterTextDis, rowH);
    auto label = std::make_shared<XoUILabelTTF>();
    label->setName("SceneChatSystem_RowTime");
    label->setFontSize(14);
    label->setFontColor({255, 255, 255});
    label->setText(time);
    XoSize ts = label->getLabelContentSize();
    label->setAbsContentSize(ts.width, ts.height);
    label->setUseAbsSize(true);
    // The right side mirrors the left: bubble and time are anchored at their right edge. The text
    // keeps its left anchor, so its own width is subtracted too; in a list 600 wide, text 100 wide
    // starts at 500 less the two gaps.
    if (left) {
        place(bubble, D::PrivateKuangDis, 0, 0);
        place(box, D::PrivateKuangDis + D::BeforeTextDis, 0, 1);
        place(label, D::PrivateKuangDis + D::BeforeTextDis + w + D::AfterTextDis + D::TimeDis, 0, 1);
    } else {
        place(bubble, listW - D::PrivateKuangDis, 1, 0);
        place(box, listW - D::PrivateKuangDis - D::BeforeTextDis - w, 0, 1);
        place(label, listW - D::PrivateKuangDis - D::BeforeTextDis - w - D::AfterTextDis - D::TimeDis, 1, 1);
    }
    list->pushBackElement(row);
    if (!deferLayout) list->update();
    if (m_iChatTypeIndex == Private)
        if (XoUIElement* none = find("SceneChatSystem_NoMessageCon")) none->setVisible(false);
}

// ---- adding, deleting, showing ----

void TSceneChatSystem::onAddPrivatePeople(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // This limit covers adding by hand; a partner who arrives with a line goes straight to
    // addPrivateBack.
    if (m_PrivateDetail.count >= L::PrivateMenuSum) {
        char text[256];
        std::snprintf(text, sizeof text, TClientText::get("chat_PrivatePeopleLimit").c_str(), L::PrivateMenuSum);
        TMsgManager::getInstance().showAlertWithYes(text);
        return;
    }
    XoUIElementPtr chooser = TScenePallowFriendMini::getInstance().createChooseFriend(
        this, m_Root.get(),
        [this](XoObject*, int id, const std::string& name, int head, int sex, bool vip, bool online) {
            callbackAddPrivate(id, name, head, sex, vip, online);
        });
    if (chooser) chooser->setZOrder(10);
}

// Adds the partner or finds the existing one, then selects it, so choosing somebody twice just
// returns to that conversation.
void TSceneChatSystem::callbackAddPrivate(int playerId, const std::string& playerName,
                                          std::optional<int> playerHeadIcon, std::optional<int> playerSex,
                                          std::optional<bool> isVip, std::optional<bool> isOnline) {
    if (playerId <= 0) {
        xolog("private chat: partner id %d refused", playerId);
        return;
    }
    selectPrivatePeopleByIdx(addPrivateBack(playerId, playerName, playerHeadIcon, playerSex, isVip));
    // No value means the state is unknown, and no notice is shown. The notice follows the
    // selection, which may clear the list, and it is drawn without being stored.
    if (isOnline && !*isOnline) {
        char text[512];
        std::snprintf(text, sizeof text, TClientText::get("chat_NotOnlineTip").c_str(), playerName.c_str());
        pushLeftPrivateChat(listOf(Private), text, "");
    }
}

void TSceneChatSystem::showChatWindowForPrivate(std::optional<int> playerId, const std::string& playerName,
                                                int playerHeadIcon, std::optional<int> playerSex,
                                                std::optional<bool> isVip) {
    // The window is opened first, because the partner is added only when m_Root exists.
    showChatWindow(Private);
    if (playerId && m_Root) callbackAddPrivate(*playerId, playerName, playerHeadIcon, playerSex, isVip, std::nullopt);
}

// Removes the selected partner from memory, then from the menu, then from disk. The id is copied
// out before the erasures because the file is deleted by it at the end.
void TSceneChatSystem::onDelPrivatePeople(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    PrivateDetail& d = m_PrivateDetail;
    const int index = d.nowIndex;
    if (index < 0 || index >= d.count) return;
    const int id = d.m_tOrder[(size_t)index];
    d.playerDetail.erase(id);
    d.m_tOrder.erase(d.m_tOrder.begin() + index);
    if (index < (int)d.m_bHasNew.size()) d.m_bHasNew.erase(d.m_bHasNew.begin() + index);
    --d.count;
    // With no selection left, the rebuild sees the first partner as a change and redraws its
    // conversation, even if it now sits at the deleted index.
    d.nowIndex = -1;
    initPrivateChat();
    // Needed when the last partner is gone: the rebuild then selects nothing, and index 0 out of 0
    // clears the old conversation.
    selectPrivatePeopleByIdx(0);
    delPrivateFile(id);
}

// ---- the call animation ----

void TSceneChatSystem::playCallAction(int index, bool on) {
    // Without a built cell nothing happens here, but the mark in m_bHasNew remains and
    // initPrivateChat starts the animation later.
    XoUIElement* cell = find(kCell + std::to_string(index));
    if (!cell) return;
    for (const char* n : {"SceneChatSystem_PrivateMenuCellPeoplePng", "SceneChatSystem_PrivateMenuCellPeoplePng1"}) {
        XoUIElement* head = findChildElement(cell, n);
        if (!head) continue;
        // Stopping may catch the picture in mid-move, so it is put back at its resting place
        // before a new run or a halt.
        head->stopAllActions();
        head->setRelativePosition(0.76, 0.4);
        if (on) playCallPeople(head);
    }
}

void TSceneChatSystem::playCallPeople(XoUIElement* picture) {
    if (!picture) return;
    // Four moves of 0.125 seconds and a pause of 1 second make a cycle of 1.5 seconds. It ends at
    // 0.76, where it began, so the repeat does not jump.
    picture->runUIAction(XoUIActionRepeatForever::create(XoUIActionSequence::create({
        XoUIActionMoveTo::create(0.125, {0.83, 0.4}),
        XoUIActionMoveTo::create(0.125, {0.76, 0.4}),
        XoUIActionMoveTo::create(0.125, {0.83, 0.4}),
        XoUIActionMoveTo::create(0.125, {0.76, 0.4}),
        XoUIActionDelayTime::create(1),
    })));
}
