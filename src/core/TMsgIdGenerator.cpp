#include "core/TMsgIdGenerator.h"

int TMsgIdGenerator::getNewMsgId() { return ++m_iLast; }
