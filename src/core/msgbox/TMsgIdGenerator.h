#pragma once
// Serial numbers of queued messages: 1, 2, 3 ... for the whole run, never reused.
#include "platform/base/XoSingleton.h"

class TMsgIdGenerator : public XoSingleton<TMsgIdGenerator> {
public:
    int getNewMsgId();

private:
    int m_iLast = 0;
};
