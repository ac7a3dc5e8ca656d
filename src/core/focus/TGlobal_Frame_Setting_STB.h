#pragma once
// The one remote-control focus state of the client: which element has the
// focus, in which row, the focusable names of the current screen and the focus
// ring. A screen that takes the keys sets it up on entry (customarily its
// initSTB), moves the focus with the keys and tears it down on exit
// (OnExitSTB); a pop-up that takes the focus overwrites it and its screen sets
// its own up again afterwards. An open confirm/cancel box takes the keys
// before its screen (CommonMessageBoxYesNoOption).
#include <optional>
#include <string>
#include <vector>

#include "core/TElementOwner.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TGlobal_Frame_Setting_STB : public XoSingleton<TGlobal_Frame_Setting_STB> {
    // The fields that only the named moves below write; screens read them
    // through the views of the same names (m_Save_Top_Select_flag ...).
    bool m_topRow = false, m_middleRow = false, m_bottomRow = false;
    bool m_inList = false;
    std::optional<std::string> m_topEntry, m_middleEntry, m_bottomEntry;
    std::optional<std::string> m_listCell;
    std::vector<std::vector<std::string>> m_table;
    std::optional<std::string> m_sceneName, m_preSceneName;
    std::weak_ptr<XoUIElement> m_ring;
    std::optional<std::string> m_element;
    std::optional<int> m_index;
    int m_itemCount = 0;
    bool m_packBoxOpen = false;
    bool m_skillPageDirect = false, m_shopPageDirect = false;
    std::optional<std::string> m_boxFocus;

public:
    static constexpr const char* kCheckBoxName = "XoUICheckBoxGlobleStb";
    // The ring's order among the children of the element it marks: above them all.
    static constexpr int kRingZOrder = 1000000;
    // The most the ring is larger than the element it marks, each way.
    static constexpr double kRingRoom = 1.1;

    TGlobal_Frame_Setting_STB() = default;
    TGlobal_Frame_Setting_STB(const TGlobal_Frame_Setting_STB&) = delete;
    TGlobal_Frame_Setting_STB& operator=(const TGlobal_Frame_Setting_STB&) = delete;

    // ---- the focus state -------------------------------------------------------
    // Read-only views: the row flags (one at most is on), the rows' saved
    // entries, the list hold and its cell, the table, the scene names and the
    // ring. A screen moves them with the named moves below; a write outside
    // the focus does not compile.

    const std::optional<std::string>& m_ElementFlag = m_element;  // name of the focused element
    // Position in the current row (from 1); 0 after a tear-down.
    const std::optional<int>& m_SelectIndex = m_index;
    const bool& m_LockSelectState = m_inList;       // the focus is held inside a content area
    const bool& m_Save_Top_Select_flag = m_topRow;  // the focus is in the top row
    const std::optional<std::string>& m_Save_Top_Select_Index = m_topEntry;
    const bool& m_Save_Middle_Select_flag = m_middleRow;
    const std::optional<std::string>& m_Save_Middle_Select_Index = m_middleEntry;
    const bool& m_Save_Bottom_Select_flag = m_bottomRow;
    const std::optional<std::string>& m_Save_Bottom_Select_Index = m_bottomEntry;
    const std::optional<std::string>& m_Save_Select_Index_Get_From_Server = m_listCell;
    const std::optional<std::string>& m_Select_Scene_Name = m_sceneName;
    const std::optional<std::string>& m_Pre_Select_Scene_Name = m_preSceneName;
    // The focus ring now shown; it belongs to the element tree that holds it.
    const std::weak_ptr<XoUIElement>& m_CheckBox = m_ring;
    // How many items the list now shown holds (titles, rankings, goods).
    const int& m_TotleItemNumber = m_itemCount;
    // The backpack's confirm/cancel box is open.
    const bool& m_bPopUpMsgBox = m_packBoxOpen;
    // The backpack opens on its skill page, the hub on its shop, and not on
    // their first page (asked for by the hub's panel).
    const bool& m_Direct_Enter_Skill_Page = m_skillPageDirect;
    const bool& m_Direct_Enter_Shop_Page = m_shopPageDirect;
    // Focused button of the open confirm/cancel box: "btnConfirm" or "btnCancel".
    const std::optional<std::string>& m_PopUpMsgBoxFocus = m_boxFocus;
    // The screen's focusable names: rows from top to bottom, each from left to
    // right; a flat list is one row. Empty when none.
    const std::vector<std::vector<std::string>>& m_FocusTable = m_table;

    // ---- the focus ring ----------------------------------------------------------

    // Replaces the ring: the old one is removed, a new one with the picture of
    // the focus type (1 to 7; none or another value: 1) is centred on the named
    // element at the scale, drawn above it and all it holds, and scaled with
    // it (the ring is the element's top-most child; in an element that clips,
    // the ring goes just above it in its parent). The ring takes no touches:
    // they reach the element under it. Without a parent the element is found
    // under the owner's root; with one, it is the parent's child of that name.
    // A name that is not found leaves no ring (logged).
    void CreateFocusCheckBox(TElementOwner owner, const std::optional<std::string>& elementName, double scale,
                             XoUIElement* parent = nullptr, std::optional<int> focusType = std::nullopt);
    // The ring's picture for a focus type.
    static std::string ringPicture(std::optional<int> focusType);
    // The ring's element description.
    static std::string ringXml(const std::string& picture);
    XoUIElement* getCheckBox() const { return m_ring.lock().get(); }
    void removeCheckBox();

    // ---- keys ----------------------------------------------------------------------

    // While a confirm/cancel box is open under the owner's root: left and right
    // move its focus, KEY_OK presses the focused button, KEY_EXIT cancels, up
    // and down do nothing; each of these is used (true). Other keys, or no box
    // open: false, nothing changed.
    bool CommonMessageBoxYesNoOption(TElementOwner owner, int key);
    // While a one-button box ("MsgBoxConfirm") is open under the owner's root:
    // KEY_OK and KEY_EXIT press its confirm button (true). Arrows go on (false).
    bool CommonMessageBoxYesOption(TElementOwner owner, int key);
    // An open box under the owner's root takes OK and back whatever the screen
    // does with keys: a one-button box first, then a yes/no box (as the two
    // calls above). True when a box took the key; other keys go on (false).
    bool OpenMsgBoxKeyOption(TElementOwner owner, int key);
    // The client's key filter (XoUISystem::setKeyFilter): every key call as a
    // remote key, before the running frame's screen: an open box takes OK and
    // back (OpenMsgBoxKeyOption); an open pop-up or overlay (TKeyOwners) takes
    // every key, a yes/no box over it the arrows first.
    static bool openMsgBoxKeyFilter(const char* method, const XoCall& call);
    // A desktop key message as a remote key: only WM_KEYDOWN counts; the arrow
    // keys give KEY_LEFT..KEY_DOWN, key_a KEY_OK, key_s KEY_EXIT; anything else 0.
    static int desktopKeyToRemote(int message, int wparam);

    // ---- named moves: how screens move the focus -------------------------------
    // Each keeps the fields consistent; screens call these instead of writing
    // the fields above.

    enum class Row { Top, Middle, Bottom };
    // Focus this element: it becomes m_ElementFlag and the ring is drawn on it
    // (as CreateFocusCheckBox); the rows and the index stay.
    void focusElement(TElementOwner owner, const std::string& name, double scale,
                      std::optional<int> focusType = std::nullopt, XoUIElement* parent = nullptr);
    // Focus this element by its name alone: no ring drawn (the screen marks it
    // itself), the rows, the index and the list hold unchanged. None: no element.
    void focusName(std::optional<std::string> name) { m_element = std::move(name); }
    // Focus this element, the index'th of its row: the name and the index, no
    // ring drawn, the rows unchanged (a screen that marks the focus by the
    // element's own look).
    void focusIndex(const std::string& name, int index) {
        m_element = name;
        m_index = index;
    }
    // The index'th of the current row, in a list the screen draws itself: the
    // index alone, the name and the rows unchanged.
    void focusIndex(std::optional<int> index) { m_index = index; }
    // Focus this row: its flag alone is set, the name becomes the row's saved
    // entry and m_ElementFlag, the index m_SelectIndex (kept when none). No
    // ring is drawn (focusElement draws it); a content list keeps its hold
    // (leaveList lets it go).
    void focusRow(Row row, const std::optional<std::string>& name, std::optional<int> index = std::nullopt);
    // The keys go to this row: its flag alone is set, the index becomes
    // m_SelectIndex when given; the name, the saved entries and the list hold
    // stay (the screen names the element itself, or the row's list does).
    void enterRow(Row row, std::optional<int> index = std::nullopt);
    // The entry a row focuses when the focus comes back to it; the focus stays.
    void rememberInRow(Row row, const std::optional<std::string>& name) { entryOf(row) = name; }
    const std::optional<std::string>& savedEntry(Row row) const {
        return const_cast<TGlobal_Frame_Setting_STB*>(this)->entryOf(row);
    }
    // Focus this cell of a content list (a list or grid filled from the
    // server), the list under `row` (customarily the middle one): the row's
    // flag alone set, the focus held inside the list (m_LockSelectState) on
    // that cell (m_Save_Select_Index_Get_From_Server), which is m_ElementFlag;
    // the index when given. The row's saved entry stays (the list's tab).
    void focusListCell(const std::string& name, std::optional<int> index = std::nullopt, Row row = Row::Middle);
    // The cell a content list focuses when the keys go into it; the focus
    // stays. None: the list has no cell to go to.
    void rememberListCell(std::optional<std::string> name) { m_listCell = std::move(name); }
    // Into a content list: the keys move inside it (its cell is focused by
    // focusListCell or by the screen); the rest stays.
    void enterList() { m_inList = true; }
    // Back from a list to its tab: the focus is no longer held inside it.
    void leaveList() { m_inList = false; }
    // The screen's focusable names, and the layout whose focus it is.
    void setFocusTable(std::vector<std::vector<std::string>> rows) { m_table = std::move(rows); }
    // One row of the table (from 0) made again; the table grows to hold it.
    void setFocusRow(size_t row, std::vector<std::string> cells);
    void setSceneName(std::optional<std::string> name) { m_sceneName = std::move(name); }
    // The list now shown holds this many items.
    void setItemCount(int count) { m_itemCount = count; }
    // The backpack's confirm/cancel box opened (true) or closed (false).
    void setPackBoxOpen(bool open) { m_packBoxOpen = open; }
    // The next backpack opens on its skill page, the next hub on its shop;
    // the screen ends the request once it has done so (or not).
    void openSkillPageDirectly() { m_skillPageDirect = true; }
    void endSkillPageDirectly() { m_skillPageDirect = false; }
    void openShopPageDirectly() { m_shopPageDirect = true; }
    void endShopPageDirectly() { m_shopPageDirect = false; }
    // Focus this button of the open confirm/cancel box ("btnConfirm", "btnCancel").
    void focusBoxButton(std::string name) { m_boxFocus = std::move(name); }
    // No focus: no element, no row, no list, no ring (the saved entries and
    // the table stay for the screen to come back to).
    void clearFocus();

    // ---- moving over m_FocusTable (the screens' customary steps) ---------------

    // The row and column (from 0) of m_ElementFlag in m_FocusTable, or none.
    std::optional<std::pair<int, int>> findFocus() const;
    // Puts the focus on the element at (row, column) of m_FocusTable: the name,
    // the index (column + 1), the row flags (rows 1 to 3 are top, middle and
    // bottom) and the row's saved entry; then the ring. False when no such cell.
    bool focusCell(TElementOwner owner, int row, int column, double scale, std::optional<int> focusType = std::nullopt);
    // Left and right step inside the current row, up and down to the row above
    // or below (its saved entry, else the same column or the row's last one). A
    // step past an end does not move and does not wrap. True when the focus moved.
    bool LeftRightKeyOption(TElementOwner owner, int key, double scale, std::optional<int> focusType = std::nullopt);
    bool UpDownKeyOption(TElementOwner owner, int key, double scale, std::optional<int> focusType = std::nullopt);

    // The tear-down a screen runs on exit: everything back to none (the
    // element, the index 0, the rows and their saved entries, the list and its
    // cell, the table), the ring removed, the scene name moved to
    // m_Pre_Select_Scene_Name.
    void OnExitSTB();

private:
    std::optional<std::string>& entryOf(Row row) {
        return row == Row::Top ? m_topEntry : row == Row::Middle ? m_middleEntry : m_bottomEntry;
    }
};
