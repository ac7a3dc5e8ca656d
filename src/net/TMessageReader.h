#pragma once
// The in-order reader lives in src/protocol.
#include "protocol/TMessageReader.h"
