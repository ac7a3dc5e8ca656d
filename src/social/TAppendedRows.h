#pragma once
// The rows of a list that each reply adds to, under the rows already there:
// the table builds only the rows in view, each from its own reply, and a row
// keeps its index within its reply. A table emptied (no source) starts the
// list again.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/XoUITableContainer.h"

template <class Reply>
class TAppendedRows {
public:
    // Builds the row of entry `index` of `reply`, or none.
    using Maker = std::function<XoUIElementPtr(const Reply& reply, int index)>;

    // Adds the `size` entries of `reply` under the table's rows.
    void append(XoUITableContainer& table, Reply reply, int size, Maker make) {
        if (!table.hasCellSource()) m_replies.clear();
        m_replies.push_back({std::move(reply), std::max(0, size)});
        m_make = std::move(make);
        int total = 0;
        for (const auto& r : m_replies) total += r.second;
        if (table.hasCellSource()) return table.setCellSourceCount(total);
        table.setCellSource(total, [this](int i, const XoUIElementPtr&) -> XoUIElementPtr {
            for (const auto& [reply, size] : m_replies) {
                if (i < size) return m_make ? m_make(reply, i) : nullptr;
                i -= size;
            }
            return nullptr;
        });
    }

private:
    std::vector<std::pair<Reply, int>> m_replies;  // each reply and its entries
    Maker m_make;
};
