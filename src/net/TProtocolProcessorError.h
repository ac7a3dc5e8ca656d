#pragma once
// The server's error message, which answers any refused request: it closes
// the loading box, shows the server's text as a tip and calls the error
// callback stored for the refused request, if any. Registered on every
// connect and unregistered on every failure or drop (TNetManager's listeners).
// The stored callbacks outlive every connection.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorError : public XoSingleton<TProtocolProcessorError>, public TProtocolProcessorBase {
public:
    // Called as function(sender).
    using ErrorFn = std::function<void(XoObject* sender)>;
    struct ErrorCallback {
        ErrorFn fn;
        XoObject* sender = nullptr;
    };

    TProtocolProcessorError();

    // (MAIN_ERROR, ERROR_ProtocolError, "TProtocolProcessorError:pcb_AllProtocolErrorCallback").
    void regAll();
    void unregAll() { clearReg(); }

    // Stores the request's callback and sender, replacing an earlier one.
    void regErrorCallBack(int mainId, int subId, ErrorFn fn, XoObject* sender);
    // A member function of the sender's class: regErrorCallBack(main, sub, this, &C::onRefused).
    template <class C>
    void regErrorCallBack(int mainId, int subId, C* sender, void (C::*method)()) {
        if (!sender || !method) return;
        regErrorCallBack(
            mainId, subId, [method](XoObject* s) { (static_cast<C*>(s)->*method)(); }, sender);
    }
    void unregErrorCallBack(int mainId, int subId);
    bool hasErrorCallBack(int mainId, int subId) const { return tErrorCalllBack.count({mainId, subId}) > 0; }

    // The error number is not used; the text goes to the player, the ids name the refused request.
    void pcb_AllProtocolErrorCallback(const TMessage::ERROR_ProtocolError& m);

    std::map<std::pair<int, int>, ErrorCallback> tErrorCalllBack;
};
