/*
 * Holds the one focus state shared by all screens, draws the ring for it and steers keys to
 * whatever is open on top. A key passes openMsgBoxKeyFilter first, which tries the message boxes
 * and then the open pop-up. Keys left over reach the screen, which can hand arrows to
 * LeftRightKeyOption or UpDownKeyOption. Those find the focused name in the table with findFocus
 * and go through focusCell, which records the new name, index and row before CreateFocusCheckBox
 * replaces the ring. The table must be filled before such moves work, and OnExitSTB empties it
 * again.
 */
#include "core/focus/TGlobal_Frame_Setting_STB.h"

#include <algorithm>
#include <string_view>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/KEYType.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/screen/TKeyOwners.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUISystem.h"

// ---- the focus ring ---------------------------------------------------------------

std::string TGlobal_Frame_Setting_STB::ringPicture(std::optional<int> focusType) {
    int type = focusType.value_or(FOUCE_TYPE1);
    // Anything out of range falls back to the first picture instead of naming a file by that
    // number: none, 0 and 8 all give sel1.png, while 3 gives sel3.png.
    if (type < FOUCE_TYPE1 || type > FOUCE_TYPE7) type = FOUCE_TYPE1;
    return "ui/common/sel" + std::to_string(type) + ".png";
}

// The FocusRing draw hint matters beyond drawing: TFocusWalk skips elements that carry it, so the
// ring is never collected as a check box to walk to. The size and position written here are only
// starting values, which CreateFocusCheckBox replaces. The picture name goes into the XML as it
// is, so it must hold no quotes or markup.
std::string TGlobal_Frame_Setting_STB::ringXml(const std::string& picture) {
    return std::string("<Element Type=\"XoUICheckBox\" Name=\"") + kCheckBoxName +
           "\" DrawHint=\"FocusRing\" AnchorPoint=\"0.5,0.5\" RelativeSize=\"1,1\" RelativePosition=\"0.999,0.5\" "
           "Visible=\"True\" "
           "SelectedFunctionName=\"OnReturnClick\">"
           "<NormalElement Type=\"XoUIContainer\">"
           "<Element Type=\"XoUIImage\" File=\"" +
           picture +
           "\" RelativeSize=\"1,1\"/></NormalElement>"
           "<SelectElement Type=\"XoUIContainer\">"
           "<Element Type=\"XoUIImage\" File=\"" +
           picture +
           "\" RelativeSize=\"1,1\"><Action Type=\"XoUIActionScaleTo\"/></Element></SelectElement>"
           "</Element>";
}

void TGlobal_Frame_Setting_STB::removeCheckBox() {
    // The ring is held weakly because its element tree owns it. If that tree has already gone,
    // lock() gives null and only the pointer is cleared.
    if (auto ring = m_ring.lock()) ring->removeFromParentAndCleanup(true);
    m_ring.reset();
}

void TGlobal_Frame_Setting_STB::CreateFocusCheckBox(TElementOwner owner, const std::optional<std::string>& elementName,
                                                    double scale, XoUIElement* parent, std::optional<int> focusType) {
    // The old ring goes before the lookup, so every early return below leaves no ring at all, not
    // one on the previous element.
    removeCheckBox();
    XoUIElement* target = nullptr;
    XoUIElement* holder = nullptr;
    if (elementName) {
        if (parent) {
            holder = parent;
            target = parent->getChildElement(*elementName);
        } else if (owner.root) {
            // The holder is only tested for null here: an element found under the root must also
            // have a parent. Where the ring is really attached is decided below.
            target = owner.root->getChildElement(*elementName);
            holder = target ? target->getParent() : nullptr;
        }
    }
    if (!target || !holder) {
        xologx("CreateFocusCheckBox: no element %s to focus", elementName ? elementName->c_str() : "(none)");
        return;
    }
    const std::string picture = ringPicture(focusType);
    auto ring = XoUISystem::getInstance().createUIElementFromXmlText(ringXml(picture));
    if (!ring) return;
    // Drawn above the element and everything in it, centred on it (not on
    // its anchor point, which may lie on an edge), and scaled with it. An
    // element that clips what it holds would cut the ring: there the ring
    // goes just above it in its parent.
    const bool beside = target->isClippingEnabled() && target->getParent();
    XoUIElement* in = beside ? target->getParent() : target;
    if (beside) {
        const XoSize box = target->getContentSize(), room = in->getContentSize();
        // The centre goes through world space because the ring will sit in the parent's
        // coordinates. It is then stored as a fraction: a centre at x 300 in a parent 1200 wide
        // gives 0.25. A parent without a size cannot give a fraction, so the element's own
        // relative position is used.
        const XoPoint centre = in->convertToNodeSpace(target->convertToWorldSpace({box.width / 2, box.height / 2}));
        if (room.width > 0 && room.height > 0)
            ring->setRelativePosition(centre.x / room.width, centre.y / room.height);
        else
            ring->setRelativePosition(target->getRelativePosition());
        in->addChild(ring, target->getZOrder());
        // As a sibling, the ring does not inherit the element's scale, so it is multiplied in. In
        // the other branch the parent-child link does that.
        ring->setScale(scale * target->getScale());
    } else {
        ring->setRelativePosition(0.5, 0.5);
        in->addChild(ring, kRingZOrder);
        ring->setScale(scale);
    }
    // Its picture at its own size times the scale, but never smaller than the
    // element nor more than a little larger, whatever the picture's size: a ring
    // inside its button marks nothing, and one past it lies over its neighbours.
    // Held as a fraction of what holds it, so it follows the element's size.
    const XoSize own = XoImageInfo::sizeOf(picture).value_or(XoSize{0, 0});
    // The factor from the ring's content size to its size as drawn in its holder. It is divided by
    // below, so a scale of zero or less counts as 1 here.
    const double s = (scale > 0 ? scale : 1) * (beside ? target->getScale() : 1);
    const double grown = beside ? target->getScale() : 1;  // the element as its holder sees it
    const XoSize element{target->getContentSize().width * grown, target->getContentSize().height * grown};
    const XoSize room = in->getContentSize();
    auto fit = [](double picture, double marked) { return std::clamp(picture, marked, marked * kRingRoom); };
    // Clamp the drawn size, then divide by s, because setScale will multiply it again. For an
    // element 200 wide at scale 0.5, a picture 300 wide would draw at 150, is raised to 200 and so
    // gets a content width of 400. At scale 1 the same picture is cut to 220. A picture whose size
    // is not known counts as 0 and takes the element's size.
    const XoSize size{fit(own.width * s, element.width) / s, fit(own.height * s, element.height) / s};
    if (room.width > 0 && room.height > 0) {
        ring->setRelativeSize(size.width / room.width, size.height / room.height);
    } else {
        ring->setAbsContentSize(size.width, size.height);
        ring->setUseAbsSize(true);
    }
    ring->setTouchEnable(false);
    ring->setVisible(true);
    m_ring = ring;
}

// ---- keys -------------------------------------------------------------------------

bool TGlobal_Frame_Setting_STB::CommonMessageBoxYesNoOption(TElementOwner owner, int key) {
    // The box is looked up on each key, so nothing has to be told when it opens or closes. Without
    // one the method returns before touching m_boxFocus.
    XoUIElement* box = getChildElementByName(owner.root, "MsgBoxConfirmCancel");
    if (!box) return false;
    auto setFocus = [&](const char* focused, const char* other) {
        m_boxFocus = focused;
        if (auto* b = getChildButtonByName(box, focused)) b->setButtonStatus(1);
        if (auto* b = getChildButtonByName(box, other)) b->setButtonStatus(0);
    };
    auto press = [&](const char* method) {
        // The handler may close the box, so this reference keeps the element alive until the call
        // returns.
        XoUIElementPtr keep = box->getSharedPtr();
        if (XoObject* obj = box->getBoundObject()) {
            XoCall c;
            c.element = box;
            obj->callMethod(method, c);
        }
    };
    switch (key) {
        case KEY_LEFT: setFocus("btnConfirm", "btnCancel"); return true;
        case KEY_RIGHT: setFocus("btnCancel", "btnConfirm"); return true;
        // With no button focused yet, the comparison is false and OK cancels. Confirming therefore
        // needs a left key or focusBoxButton("btnConfirm") first.
        case KEY_OK: press(m_boxFocus == "btnConfirm" ? "onBtnConfirmClick" : "onBtnCancelClick"); return true;
        case KEY_EXIT: press("onBtnCancelClick"); return true;
        case KEY_UP:
        case KEY_DOWN: return true;
        default: return false;
    }
}

bool TGlobal_Frame_Setting_STB::CommonMessageBoxYesOption(TElementOwner owner, int key) {
    if (key != KEY_OK && key != KEY_EXIT) return false;
    XoUIElement* box = getChildElementByName(owner.root, "MsgBoxConfirm");
    if (!box) return false;
    XoUIElementPtr keep = box->getSharedPtr();
    if (XoObject* obj = box->getBoundObject()) {
        XoCall c;
        c.element = box;
        obj->callMethod("onBtnConfirmClick", c);
    }
    // The key counts as used even when the box has no bound object to call, so it does not fall
    // through to the screen below.
    return true;
}

bool TGlobal_Frame_Setting_STB::OpenMsgBoxKeyOption(TElementOwner owner, int key) {
    if (key != KEY_OK && key != KEY_EXIT) return false;
    return CommonMessageBoxYesOption(owner, key) || CommonMessageBoxYesNoOption(owner, key);
}

// Every key goes first to what is open on top: a message box, then the top-most
// open pop-up or overlay (TKeyOwners); only what they leave reaches the screen.
[[maybe_unused]] static const bool xoRegisteredOpenMsgBoxKeys = XoRegistrations::add(
    "openMsgBoxKeyFilter",
    [](XoObjectRegistry&) { XoUISystem::setKeyFilter(&TGlobal_Frame_Setting_STB::openMsgBoxKeyFilter); });

// Turns the different key calls into one remote key. Zero means the call is no key known here,
// such as an unmapped desktop key.
bool TGlobal_Frame_Setting_STB::openMsgBoxKeyFilter(const char* method, const XoCall& call) {
    const std::string_view m(method ? method : "");
    int key = 0;
    if (m == "onKeyEnterClicked")
        key = KEY_OK;
    else if (m == "onKeyBackClicked")
        key = KEY_EXIT;
    else if (m == "onKeyArrowClicked")
        key = call.key;
    else if (m == "onKeyboardClicked")
        key = desktopKeyToRemote(call.key, call.wparam);
    auto& stb = getInstance();
    // This takes only OK and back. Arrows for a yes/no box are still unhandled after it, and go to
    // the box further down if a pop-up is open, or else are left to the screen.
    if (key != 0 && stb.OpenMsgBoxKeyOption(call.element, key)) return true;
    if (!TKeyOwners::top()) return false;
    // A pop-up is open: it takes every key, the screen under it none. A yes/no
    // box over it moves its own focus with the arrows.
    if (key == 0 || stb.CommonMessageBoxYesNoOption(call.element, key)) return true;
    return TKeyOwners::deliver(key);
}

int TGlobal_Frame_Setting_STB::desktopKeyToRemote(int message, int wparam) {
    if (message != WMType::WM_KEYDOWN) return 0;
    switch (wparam) {
        case KEYType::key_left: return KEY_LEFT;
        case KEYType::key_up: return KEY_UP;
        case KEYType::key_right: return KEY_RIGHT;
        case KEYType::key_down: return KEY_DOWN;
        case KEYType::key_a: return KEY_OK;
        case KEYType::key_s: return KEY_EXIT;
        default: return 0;
    }
}

// ---- moving over the focus table ---------------------------------------------------------

std::optional<std::pair<int, int>> TGlobal_Frame_Setting_STB::findFocus() const {
    // Searches row by row and returns the first match, so a name should stand in the table once:
    // the arrows would step from its first place only.
    if (!m_element) return std::nullopt;
    for (size_t r = 0; r < m_table.size(); ++r)
        for (size_t c = 0; c < m_table[r].size(); ++c)
            if (m_table[r][c] == *m_element) return std::make_pair((int)r, (int)c);
    return std::nullopt;
}

// Bounds are checked before any field is written, so a refused move leaves focus and ring as they
// were. Once the cell exists the result is true, even if no element of that name is found and no
// ring is drawn.
bool TGlobal_Frame_Setting_STB::focusCell(TElementOwner owner, int row, int column, double scale,
                                          std::optional<int> focusType) {
    if (row < 0 || row >= (int)m_table.size()) return false;
    const auto& cells = m_table[row];
    if (column < 0 || column >= (int)cells.size()) return false;
    m_element = cells[column];
    m_index = column + 1;
    // A flat list of one row leaves the row flags and saved entries alone. In a larger table, a
    // fourth or later row turns all three flags off and saves no entry.
    if (m_table.size() > 1) {
        m_topRow = row == 0;
        m_middleRow = row == 1;
        m_bottomRow = row == 2;
        if (row == 0) m_topEntry = m_element;
        if (row == 1) m_middleEntry = m_element;
        if (row == 2) m_bottomEntry = m_element;
    }
    CreateFocusCheckBox(owner, m_element, scale, nullptr, focusType);
    return true;
}

bool TGlobal_Frame_Setting_STB::LeftRightKeyOption(TElementOwner owner, int key, double scale,
                                                   std::optional<int> focusType) {
    if (key != KEY_LEFT && key != KEY_RIGHT) return false;
    auto at = findFocus();
    if (!at) return false;
    // No range check is needed here: from column 0, left gives -1, which focusCell refuses.
    int column = at->second + (key == KEY_LEFT ? -1 : 1);
    return focusCell(owner, at->first, column, scale, focusType);
}

bool TGlobal_Frame_Setting_STB::UpDownKeyOption(TElementOwner owner, int key, double scale,
                                                std::optional<int> focusType) {
    if (key != KEY_UP && key != KEY_DOWN) return false;
    auto at = findFocus();
    if (!at) return false;
    int row = at->first + (key == KEY_UP ? -1 : 1);
    // Checked here as well as in focusCell because the row is read below, and an empty row would
    // make the column -1.
    if (row < 0 || row >= (int)m_table.size() || m_table[row].empty()) return false;
    const auto& cells = m_table[row];
    const std::optional<std::string>* saved = row == 0   ? &m_topEntry
                                              : row == 1 ? &m_middleEntry
                                              : row == 2 ? &m_bottomEntry
                                                         : nullptr;
    // Keeps the column where the row is long enough: from column 4 into a row of 3 cells it
    // becomes 2. A saved entry still present in the row overrides this, while one no longer there
    // is ignored.
    int column = std::min(at->second, (int)cells.size() - 1);
    if (saved && *saved)
        for (size_t c = 0; c < cells.size(); ++c)
            if (cells[c] == **saved) column = (int)c;
    return focusCell(owner, row, column, scale, focusType);
}

// ---- named moves ----------------------------------------------------------------------------

void TGlobal_Frame_Setting_STB::focusElement(TElementOwner owner, const std::string& name, double scale,
                                             std::optional<int> focusType, XoUIElement* parent) {
    m_element = name;
    CreateFocusCheckBox(owner, m_element, scale, parent, focusType);
}

void TGlobal_Frame_Setting_STB::focusRow(Row row, const std::optional<std::string>& name, std::optional<int> index) {
    const std::optional<std::string> entry = name;  // the name may be one of the fields
    enterRow(row, index);
    entryOf(row) = entry;
    m_element = entry;
}

void TGlobal_Frame_Setting_STB::setFocusRow(size_t row, std::vector<std::string> cells) {
    // Rows skipped over by the growth are empty, and UpDownKeyOption does not step into them.
    if (m_table.size() <= row) m_table.resize(row + 1);
    m_table[row] = std::move(cells);
}

void TGlobal_Frame_Setting_STB::enterRow(Row row, std::optional<int> index) {
    m_topRow = row == Row::Top;
    m_middleRow = row == Row::Middle;
    m_bottomRow = row == Row::Bottom;
    if (index) m_index = index;
}

void TGlobal_Frame_Setting_STB::focusListCell(const std::string& name, std::optional<int> index, Row row) {
    // Called without the index, which is set at the end only when given. The row's saved entry is
    // not written, so it can still name the list's tab.
    enterRow(row);
    m_inList = true;
    m_listCell = name;
    m_element = name;
    if (index) m_index = index;
}

void TGlobal_Frame_Setting_STB::clearFocus() {
    m_element.reset();
    m_index = 0;
    m_topRow = m_middleRow = m_bottomRow = false;
    m_inList = false;
    removeCheckBox();
}

// Unlike clearFocus, this also drops the saved entries, the list cell and the table, so the next
// screen must set up its own. The item count, the box state and the requests for a direct page are
// left alone.
void TGlobal_Frame_Setting_STB::OnExitSTB() {
    m_index = 0;
    m_topRow = m_middleRow = m_bottomRow = false;
    m_inList = false;
    m_element.reset();
    m_topEntry.reset();
    m_middleEntry.reset();
    m_bottomEntry.reset();
    m_listCell.reset();
    m_table.clear();
    removeCheckBox();
    // Must come before the reset, which would otherwise lose the name. A second call with no
    // setSceneName between them leaves the previous name empty too.
    m_preSceneName = m_sceneName;
    m_sceneName.reset();
}
