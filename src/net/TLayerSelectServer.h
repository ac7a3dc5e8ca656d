#pragma once
// The server list pop-up "LayerSelectServer" of the login screen: one row
// ("LayerSelectServerCell") per server of the directory's list, with its name,
// its status text and a select button.
#include <functional>
#include <string>

#include "core/screen/TScreen.h"
#include "net/TIpdData.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;
class XoUITableContainer;

class TLayerSelectServer : public XoSingleton<TLayerSelectServer>, public TScreen {
public:
    using Callback = std::function<void(XoObject* sender)>;

    TLayerSelectServer();

    // The pop-up's root while it is shown.
    XoUIElement* m_Root = nullptr;
    // Called as callback(sender) after another server has been chosen; both optional.
    XoObject* m_cbSender = nullptr;
    Callback m_cbFn;

    // Builds the pop-up over the running frame, then stores sender and callback.
    void createLayer(XoObject* sender, Callback callback);
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // The select button of a row (its tag: the record's position from 1).
    void onSelectServer(XoUIElement* button);
    void onClickClose(XoUIElement* element);

    // ---- the remote, while the list is open (its screen passes the keys on) ----
    bool isOpen() const { return m_Root != nullptr; }
    // The focused row, from 0.
    int m_iFocusRow = 0;

    // "推荐" for an open server, else "火爆"; then by mark: 0 " ", 1 "最新",
    // 2 "推荐", 3 "火爆", other values keep the first text; a server under
    // maintenance always "维护中".
    static std::string statusText(const TIpdServer& record);
    // Empties the table, then one row per server of the directory's list, in
    // order: name, status text, the select button tagged with the position from 1.
    static void fillTable(XoUITableContainer* table);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Up and down move the focus ring over the rows (no wrap); left and right
    // do nothing; OK chooses the focused row, as touching its select button
    // does; back closes the list.
    void onKey(int key) override;

private:
    XoUIElement* focusedButton() const;
    void showFocus();
    void fillList();
    void close();
};
