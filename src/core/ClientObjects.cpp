/*
 * Applies the collected object registrations to the one shared registry.
 */
#include "core/ClientObjects.h"

#include "platform/base/XoObject.h"

void registerClientObjects() { XoRegistrations::applyAll(XoObjectRegistry::getInstance()); }
