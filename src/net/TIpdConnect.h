#pragma once
// Minimal server-directory connection: takes the saved server record at
// start-up. The directory request and the record TIpdData come with the entry flow.
#include "core/TSavedValue.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TIpdConnect : public XoSingleton<TIpdConnect>, public XoObject {
public:
    TIpdConnect() : XoObject("TIpdConnect") {}
    // Fills the chosen server record from a saved record (a table).
    void setIpadData(const TSavedValue& record) { m_tSavedRecord = record; }
    // The record last given (until TIpdData holds it).
    TSavedValue m_tSavedRecord;
};
