#pragma once
// The message table lives in src/protocol.
#include "protocol/TProtocol.h"
