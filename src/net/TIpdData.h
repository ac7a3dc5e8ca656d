#pragma once
// Game-server records of the server directory: TIpdServer is one record as the
// directory lists it, TIpdData the one record the player is connected to or
// will connect to, saved as "ipdInfo.db" at each accepted account login.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/saved/TSavedValue.h"
#include "platform/base/XoSingleton.h"

// Kinds of field. A port is a whole number 1..65535, sent as a number or as a
// text of digits; a code is kept as a text and may be sent as a whole number.
using TIpdInt = std::optional<int>;
using TIpdText = std::optional<std::string>;
using TIpdPort = std::optional<int>;
using TIpdCode = std::optional<std::string>;

// X(kind, name, whether a directory record must have it)
#define QUIZ_IPD_FIELDS(X)      \
    X(Int, serviceId, true)     \
    X(Text, serviceName, true)  \
    X(Text, address, true)      \
    X(Port, port, true)         \
    X(Int, status, true)        \
    X(Int, enter, true)         \
    X(Int, mark, false)         \
    X(Text, remark, false)      \
    X(Text, bulletin, false)    \
    X(Int, current, false)      \
    X(Int, max, false)          \
    X(Text, version, true)      \
    X(Text, updateUrl, false)   \
    X(Text, updateUrl2, false)  \
    X(Text, appraisal, false)   \
    X(Code, areaCode, false)    \
    X(Code, companyCode, false) \
    X(Code, machineCode, false)

// One record of the directory's list. status: 0 under maintenance, 1 normal;
// enter: 1 open for entry; mark: 0 none, 1 new, 2 recommended, 3 hot.
struct TIpdServer {
#define QUIZ_IPD_SERVER_FIELD(kind, name, required) TIpd##kind name;
    QUIZ_IPD_FIELDS(QUIZ_IPD_SERVER_FIELD)
#undef QUIZ_IPD_SERVER_FIELD
    bool operator==(const TIpdServer&) const = default;

    // The directory's reply: a JSON array of record objects. None when the body
    // is not a JSON array. A record that is not an object, lacks a field it must
    // have or has a field of the wrong type is left out (and counted in skipped).
    static std::optional<std::vector<TIpdServer>> decodeList(std::string_view body, int* skipped = nullptr);
};

// The chosen server record; every field empty at start.
class TIpdData : public XoSingleton<TIpdData> {
public:
#define QUIZ_IPD_DATA_FIELD(kind, name, required) TIpd##kind m_##name;
    QUIZ_IPD_FIELDS(QUIZ_IPD_DATA_FIELD)
#undef QUIZ_IPD_DATA_FIELD

    // Every field from the record.
    void assign(const TIpdServer& record);
    // Every field from a table: the key with "m_" when present, else the plain
    // key; a field under neither, or of the wrong kind, becomes empty.
    void assign(const TSavedValue& table);
    // The record as a directory record (plain names).
    TIpdServer toServer() const;
    // The saved form: the "m_" keys of the fields that have a value.
    TSavedValue toTable() const;
    // Writes the saved form to "ipdInfo.db" (m_sSaveFileIpdSet of TConfig), replacing the file.
    bool save() const;
};
