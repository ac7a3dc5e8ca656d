#include "net/TProtocolProcessorError.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

XO_REGISTER_GLOBAL(TProtocolProcessorError);

TProtocolProcessorError::TProtocolProcessorError() : TProtocolProcessorBase("TProtocolProcessorError") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    XO_BIND(pcb_AllProtocolErrorCallback);
}

void TProtocolProcessorError::regAll() {
    regProtocolCallbackFunction(TProtocol::MAIN_ERROR, TProtocol::ERROR_ProtocolError,
                                "TProtocolProcessorError:pcb_AllProtocolErrorCallback");
}

void TProtocolProcessorError::regErrorCallBack(int mainId, int subId, ErrorFn fn, XoObject* sender) {
    if (!fn) {
        unregErrorCallBack(mainId, subId);
        return;
    }
    tErrorCalllBack[{mainId, subId}] = ErrorCallback{std::move(fn), sender};
}

void TProtocolProcessorError::unregErrorCallBack(int mainId, int subId) { tErrorCalllBack.erase({mainId, subId}); }

void TProtocolProcessorError::pcb_AllProtocolErrorCallback(const XoMessageFields& fields) {
    TMessageReader r(fields);
    r.skip();  // the error number
    const std::string& text = r.readString();
    const int mainId = r.readSmall(), subId = r.readSmall();
    auto& msgs = TMsgManager::getInstance();
    msgs.endLoadding();
    msgs.showATip(text, true);
    auto it = tErrorCalllBack.find({mainId, subId});
    if (it == tErrorCalllBack.end()) return;
    // The callback may forget itself or store another one while it runs.
    ErrorCallback cb = it->second;
    cb.fn(cb.sender);
}
