/*
 * Stacks rows downwards from the top edge and scrolls them, in one of two modes: rows held in
 * m_cells, or rows a maker supplies for the window in view. In source mode a frame hook runs
 * updateVisibleCells, which derives the window from the scroll position, moves rows that left it
 * to a reuse pool and asks the maker for those that entered. Row positions are fractions of the
 * table's height, 1 being the top edge, while the scroll amount is in points. Rows hang from the
 * table or from its inner element; a row found under another parent is left alone.
 */
#include "platform/ui/XoUITableContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUITableMoveElement.h"

namespace {
// Rows built at most for one view, however small the rows are.
constexpr int kMaxBuiltRows = 256;
}  // namespace

// The frame hook captures this, so it must be removed before the table is gone.
XoUITableContainer::~XoUITableContainer() {
    if (m_source && XoDirector::exists()) XoDirector::getInstance().removeFrameHook(hookKey());
}

// The address keeps the keys of living tables apart; adding and removing the hook must both use
// this text.
std::string XoUITableContainer::hookKey() const {
    char key[64];
    std::snprintf(key, sizeof key, "XoUITableContainer@%p", static_cast<const void*>(this));
    return key;
}

XoAttr XoUITableContainer::setAttribute(const std::string& key, const std::string& value) {
    if (key == "CellHeight") {
        auto n = XoUIAttributes::parseNumber(value);
        if (!n) return XoAttr::Bad;
        setCellElementHeight(*n);
        return XoAttr::Applied;
    }
    if (key == "MoveElement") {
        auto b = XoUIAttributes::parseBool(value);
        if (!b) return XoAttr::Bad;
        setMoveElementEnable(*b);
        return XoAttr::Applied;
    }
    return XoUIContainer::setAttribute(key, value);
}

void XoUITableContainer::setCellElement(const XoUIElementPtr& cell) {
    if (!cell) return;
    if (m_source) cleanTable();
    XoUIElement* parent = rowsParent();
    // Only the new row is placed while the row above it is still in the table.
    const XoUIElement* above = m_cells.empty() ? nullptr : m_cells.back().get();
    m_cells.push_back(cell);
    parent->addChild(cell);
    // A last row that was moved elsewhere has no useful position here, so the full layout drops it
    // and places the others, the new one included.
    if (above && above->getParent() != parent) return layoutCells();
    const double height = getContentSize().height;
    double top = 1 + (!m_moveElement && height > 0 ? m_moveY / height : 0);
    // The new row starts where the one above ends: a row at 0.8 with height 0.2 puts it at 0.6.
    if (above) top = above->getRelativePosition().y - above->getRelativeSize().height;
    placeCell(*cell, top, m_cellHeight > 0 ? m_cellHeight : cell->getRelativeSize().height);
}

// The anchor is the middle of the row's top edge, so top is where the row begins and its height
// extends down from there.
void XoUITableContainer::placeCell(XoUIElement& cell, double top, double height) {
    cell.setRelativeSize(cell.getRelativeSize().width, height);
    cell.setAnchorPoint(0.5, 1);
    cell.setRelativePosition(0.5, top);
}

// The source goes first: its built rows pass into the reuse pool, and the pool is then emptied so
// that a later maker is not offered rows of an earlier one.
void XoUITableContainer::cleanTable() {
    if (m_source) {
        if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(hookKey());
        dropSourceRows();
        m_source = nullptr;
        m_sourceCount = 0;
        m_sourceRowHeight = 0;
        XoUIElement* parent = rowsParent();
        for (auto& r : m_reuse)
            if (r->getParent() == parent) r->removeFromParentAndCleanup(true);
        m_reuse.clear();
    }
    // Moved to a local list, so the table already counts as empty while its rows are being
    // removed.
    auto cells = std::move(m_cells);
    m_cells.clear();
    m_moveY = 0;
    if (m_moveElement) m_moveElement->placeAtRest();
    XoUIElement* parent = rowsParent();
    for (auto& c : cells)
        if (c->getParent() == parent) c->removeFromParentAndCleanup(true);
}

XoUIElement* XoUITableContainer::getCellElement(int index) const {
    if (m_source) {
        auto it = m_built.find(index);
        return it == m_built.end() ? nullptr : it->second.get();
    }
    if (index < 0 || index >= (int)m_cells.size()) return nullptr;
    return m_cells[index].get();
}

void XoUITableContainer::removeCellElement(int index) {
    if (m_source) {
        if (index < 0 || index >= m_sourceCount) return;
        // The maker is called again before this method returns, with the new numbering, so its
        // data must already lack the entry. After removing row 4, index 4 asks for what used to be
        // row 5.
        --m_sourceCount;
        // The rows from there on show other entries now: the view is built again.
        dropSourceRows();
        updateVisibleCells();
        return;
    }
    if (index < 0 || index >= (int)m_cells.size()) return;
    XoUIElementPtr cell = m_cells[index];
    m_cells.erase(m_cells.begin() + index);
    if (cell->getParent() == rowsParent()) cell->removeFromParentAndCleanup(true);
    layoutCells();
}

void XoUITableContainer::setCellElementHeight(double fraction) {
    m_cellHeight = fraction > 0 ? fraction : 0;
    layoutCells();
}

// With an inner element only that element shifts and the rows keep their places in it; without
// one, layoutCells adds the offset to the rows. In a table 200 points high, y = 50 gives the inner
// element a relative y of 0.25, or else the first row a top of 1.25.
void XoUITableContainer::setMovePositionY(double y) {
    m_moveY = y;
    if (m_moveElement) {
        const double height = getContentSize().height;
        m_moveElement->setRelativePosition(0.5, height > 0 ? y / height : 0);
    }
    layoutCells();
}

double XoUITableContainer::getMovePositionY() const {
    if (!m_moveElement) return m_moveY;
    // The inner element may have been moved by an action since.
    return m_moveElement->getRelativePosition().y * getContentSize().height;
}

// The old parent is read before the switch, and m_moveElement is set only after the rows have
// moved. When switching off, inner keeps the old element alive until the rows are out of it.
void XoUITableContainer::setMoveElementEnable(bool enabled) {
    if (enabled == (m_moveElement != nullptr)) return;
    XoUIElement* from = rowsParent();
    std::shared_ptr<XoUITableMoveElement> inner;
    if (enabled) {
        inner = std::make_shared<XoUITableMoveElement>();
        addChild(inner);
    } else {
        inner = std::move(m_moveElement);
        m_moveElement.reset();
    }
    XoUIElement* to = enabled ? static_cast<XoUIElement*>(inner.get()) : this;
    auto move = [from, to](const XoUIElementPtr& c) {
        if (c->getParent() != from) return;
        // Detached without cleanup because the row lives on under its new parent; the list's own
        // pointer keeps it alive in between.
        c->removeFromParentAndCleanup(false);
        to->addChild(c);
    };
    for (auto& c : m_cells) move(c);
    for (auto& [index, c] : m_built) move(c);
    for (auto& c : m_reuse) move(c);
    if (enabled)
        m_moveElement = std::move(inner);
    else
        inner->removeFromParentAndCleanup(true);
    setMovePositionY(m_moveY);
}

XoUIElement* XoUITableContainer::rowsParent() {
    return m_moveElement ? static_cast<XoUIElement*>(m_moveElement.get()) : this;
}

void XoUITableContainer::layoutCells() {
    // Rows that left the table some other way are forgotten.
    XoUIElement* parent = rowsParent();
    if (m_source) {
        std::erase_if(m_built, [parent](const auto& b) { return b.second->getParent() != parent; });
        const double height = getContentSize().height;
        const double top = 1 + (!m_moveElement && height > 0 ? m_moveY / height : 0);
        const double h = sourceRowHeight();
        // A source row's place follows from its index alone, so the rows above it need not exist:
        // index 3 with h = 0.1 and no offset starts at 0.7.
        for (auto& [index, c] : m_built) placeCell(*c, top - index * h, h);
        updateVisibleCells();
        return;
    }
    std::erase_if(m_cells, [parent](const XoUIElementPtr& c) { return c->getParent() != parent; });
    // With an inner element the rows hang from its top and the inner element moves.
    const double height = getContentSize().height;
    double top = 1 + (!m_moveElement && height > 0 ? m_moveY / height : 0);
    for (auto& c : m_cells) {
        XoSize rel = c->getRelativeSize();
        double h = m_cellHeight > 0 ? m_cellHeight : rel.height;
        c->setRelativeSize(rel.width, h);
        c->setAnchorPoint(0.5, 1);
        c->setRelativePosition(0.5, top);
        // Plain rows may differ in height, so their places come from a running sum in list order.
        top -= h;
    }
}

// ---- rows made as they come into view ----

void XoUITableContainer::setCellSource(int count, CellMaker make) {
    // Runs even for an empty maker, so passing one simply clears the table.
    cleanTable();
    if (!make) return;
    m_source = std::move(make);
    m_sourceCount = std::max(0, count);
    m_made = 0;
    m_first = m_last = 0;
    // Scrolling moves the inner element (actions, drags): the view is checked every frame.
    if (XoDirector::exists())
        XoDirector::getInstance().addFrameHook(hookKey(), [this](double) { updateVisibleCells(); });
    updateVisibleCells();
}

void XoUITableContainer::setCellSourceCount(int count) {
    if (!m_source) return;
    m_sourceCount = std::max(0, count);
    XoUIElement* parent = rowsParent();
    // The map is ordered by index, so the rows to give up are all at its end. Going from 20 rows
    // to 12 hands back the built rows from 12 on; the lower ones keep their content.
    for (auto it = m_built.lower_bound(m_sourceCount); it != m_built.end(); it = m_built.erase(it)) {
        if (it->second->getParent() == parent) it->second->removeFromParentAndCleanup(true);
        m_reuse.push_back(std::move(it->second));
    }
    // An empty window makes the update go over its range again and ask for indices that have no
    // row yet.
    m_first = m_last = 0;
    updateVisibleCells();
}

double XoUITableContainer::sourceRowHeight() const { return m_cellHeight > 0 ? m_cellHeight : m_sourceRowHeight; }

// The rows are kept in the pool for refilling, and the window is emptied so that the next update
// builds it anew.
void XoUITableContainer::dropSourceRows() {
    XoUIElement* parent = rowsParent();
    for (auto& [index, c] : m_built) {
        if (c->getParent() == parent) c->removeFromParentAndCleanup(true);
        m_reuse.push_back(c);
    }
    m_built.clear();
    m_first = m_last = 0;
}

void XoUITableContainer::updateVisibleCells() {
    if (!m_source) return;
    XoUIElement* parent = rowsParent();
    const double height = getContentSize().height;
    const double top = 1 + (!m_moveElement && height > 0 ? m_moveY / height : 0);
    // Offers the maker the last pooled row and lets go of it if the maker gives back another. The
    // request is counted even when no row comes of it. A row hanging elsewhere is detached before
    // it is added here.
    auto make = [&](int index) -> XoUIElementPtr {
        XoUIElementPtr reuse;
        if (!m_reuse.empty()) {
            reuse = std::move(m_reuse.back());
            m_reuse.pop_back();
        }
        ++m_made;
        XoUIElementPtr row = m_source(index, reuse);
        if (!row) return nullptr;
        if (row->getParent() != parent) {
            if (row->getParent()) row->removeFromParentAndCleanup(false);
            parent->addChild(row);
        }
        return row;
    };
    // Without a set height the first row tells the height of all.
    if (m_cellHeight <= 0 && m_sourceRowHeight <= 0) {
        if (m_sourceCount <= 0) return;
        if (!m_built.count(0))
            if (XoUIElementPtr row = make(0)) m_built[0] = row;
        auto it = m_built.find(0);
        m_sourceRowHeight = it != m_built.end() && it->second->getRelativeSize().height > 0
                                ? it->second->getRelativeSize().height
                                : 1.0 / kMaxBuiltRows;
    }
    // The lower limit keeps the divisions below away from zero.
    const double h = std::max(sourceRowHeight(), 1.0 / kMaxBuiltRows);
    // The building loop skips a row that already exists, so a row 0 made for measuring gets its
    // place here.
    if (auto it = m_built.find(0); it != m_built.end() && m_first == m_last) placeCell(*it->second, top, h);
    // How far the rows are scrolled up, in table heights.
    const double scrolled = height > 0 ? getMovePositionY() / height : 0;
    // With h = 0.1 in a table 200 points high, scrolled by 470, scrolled is 2.35: firstSeen is 23
    // and lastSeen 34. Three spare rows on each side make the window 20 up to but not including
    // 37, if the list is that long.
    const double firstSeen = std::floor(std::max(0.0, scrolled) / h);
    const double lastSeen = std::ceil(std::max(0.0, scrolled + 1) / h);
    // Clamped as doubles before the cast, so a very far scroll cannot overflow int. Using first as
    // the lower limit of last keeps the window from turning negative.
    const int first = (int)std::clamp(firstSeen - kSpareRows, 0.0, (double)m_sourceCount);
    const int last = (int)std::clamp(std::min(lastSeen + kSpareRows, firstSeen + kMaxBuiltRows), (double)first,
                                     (double)m_sourceCount);
    // An unchanged window ends the pass, so a row the maker declined is not asked for again on
    // each frame. The size test lets the pass go on when more rows are built than the window
    // holds.
    if (first == m_first && last == m_last && (int)m_built.size() <= last - first) return;
    m_first = first;
    m_last = last;
    // Rows out of view are handed back for reuse.
    for (auto it = m_built.begin(); it != m_built.end();) {
        if (it->first >= first && it->first < last) {
            ++it;
            continue;
        }
        if (it->second->getParent() == parent) it->second->removeFromParentAndCleanup(true);
        m_reuse.push_back(std::move(it->second));
        it = m_built.erase(it);
    }
    for (int i = first; i < last; ++i) {
        // A row still in the window is kept as it is; the maker is not asked to refresh its
        // content.
        if (m_built.count(i)) continue;
        if (XoUIElementPtr row = make(i)) {
            placeCell(*row, top - i * h, h);
            m_built[i] = std::move(row);
        }
    }
    // Rows kept for reuse: no more than one view's worth.
    if (m_reuse.size() > (size_t)(last - first)) m_reuse.resize((size_t)(last - first));
}

// With h = 0.1 and scrolled = 2.35, row 5 lies above the view and sets want to 0.5, while row 40
// lies below it and sets want to 4.1 - 1 = 3.1. A row fully in view leaves the scroll alone, and a
// table without a source is not scrolled here.
XoUIElement* XoUITableContainer::showCellElement(int index) {
    if (index < 0 || index >= getCellCount()) return nullptr;
    const double height = getContentSize().height;
    const double h = m_source ? sourceRowHeight() : 0;
    if (m_source && h > 0 && height > 0) {
        const double scrolled = getMovePositionY() / height;
        double want = scrolled;
        if (index * h < scrolled) want = index * h;
        if ((index + 1) * h > scrolled + 1) want = (index + 1) * h - 1;
        if (want != scrolled) setMovePositionY(want * height);
    }
    // Builds the row now instead of at the next frame, also when no scroll was needed, so that the
    // lookup below can find it.
    updateVisibleCells();
    return getCellElement(index);
}
