/*
 * Counts up before returning, so 0 remains the id of an unnumbered TMsg.
 */
#include "core/msgbox/TMsgIdGenerator.h"

int TMsgIdGenerator::getNewMsgId() { return ++m_iLast; }
