#pragma once
// Small stateless tools that every part of the client uses.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/saved/TSavedValue.h"
#include "platform/base/XoTypes.h"

class XoUIElement;

class TToolFunction {
public:
    // ---- Texts and numbers ------------------------------------------------

    // The pieces between the separators, in order (the vector's element 0 is
    // piece 1). Empty pieces stay; a text without the separator is one piece;
    // an empty text gives one empty piece. An empty separator gives the whole
    // text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // The decimal text with a comma between groups of three digits from the
    // right, none right after a leading minus sign: 1234567 -> "1,234,567".
    static std::string numToMoneyStyleString(long long number);
    static std::string reverseString(std::string_view text);
    // "a.b.c": what stands before the first dot, between the first and the
    // second dot, and everything after the second dot. A missing part is "".
    static std::array<std::string, 3> decodeVersion(std::string_view version);
    // "永久" for -1; below 24 the hours and "小时"; else whole days and "天".
    static std::string ItemHourToTimeString(int hours);
    // A text in the GBK encoding as UTF-8.
    static std::string gbkToUtf8(const std::string& gbk);
    // The local time of day as "%H:%M" (the wall clock).
    static std::string localTimeText();

    // The server's "MM-dd HH:mm" date; each field is absent when its shape is
    // found nowhere in the text.
    struct TDateTable {
        std::optional<int> month, day, hour, min;
    };
    static TDateTable DateFormatFromStringToDateTableWithFormatString(std::string_view text);

    // ---- Pictures, lists, elements ----------------------------------------

    // Kind 0 "headIcon/headIcon<id>.png", kind 1 "headIcon/head<id>.png"; no id
    // counts as 0; another kind gives none.
    static std::optional<std::string> getIcon(int kind, std::optional<int> id = std::nullopt);

    // A list value of the socket layer (size() and get(i) from 0) as a plain
    // list; none for none.
    template <class V>
    static auto createTableFromVector(const V* list)
        -> std::optional<std::vector<std::decay_t<decltype(list->get(0))>>> {
        if (!list) return std::nullopt;
        std::vector<std::decay_t<decltype(list->get(0))>> out;
        int n = (int)list->size();
        out.reserve(n > 0 ? n : 0);
        for (int i = 0; i < n; ++i) out.push_back(list->get(i));
        return out;
    }

    // A new table with the same keys and values, nested tables copied the same
    // way, with no prototype at any depth; an empty table for no table.
    static TSavedValue copyTable(const TSavedValue& table);

    // The element's position (in its parent's space) in the other element's
    // space; none (logged) when either is absent.
    static std::optional<XoPoint> translateNodeSpaceToOtherNodeSpace(const XoUIElement* element,
                                                                     const XoUIElement* other);
    // The size a text label takes for the text laid out in the area; 0 by 0
    // when no label can be made; none when the area or the text is absent.
    static std::optional<XoSize> caculateLabelSize(std::optional<XoSize> area, const std::string& fontName,
                                                   int fontSize, int alignment, std::optional<std::string> text);

    // ---- Debug printing to the console --------------------------------------

    // Every key and value, nested tables indented; a note for no table.
    static void printself(const TSavedValue& table);
    // The first level only.
    static void printselfFirstLayer(const TSavedValue& table);

    // ---- Input checks (ASCII classes; bytes of Chinese characters are in none)

    static bool isPhoneNumber(std::string_view text);        // "1" and ten digits
    static bool isEmailAddress(std::string_view text);       // x@y.z, each part at least one character
    static bool isNumbers(std::string_view text);            // not empty, digits only
    static bool isLetters(std::string_view text);            // not empty, letters only
    static bool isLettersAndNumbers(std::string_view text);  // not empty, letters and digits only
    static bool isHasBlankChar(std::string_view text);       // space, \t \n \v \f \r
    static bool isHasControlChar(std::string_view text);     // always false
    static bool isHasPunctuation(std::string_view text);     // printable, not letter, digit or space

    // ---- Saved-table files (TToolFunctionFiles.cpp) ------------------------
    // Small records kept in the host's writable directory in the saved-table
    // text form (core/TSavedValue.h). A file is written whole to a temporary
    // file in the same folder and renamed over the old one, so a failed or
    // interrupted write leaves the old file as it was.

    // Who may read a saved file: everyone the system lets, or its owner only
    // (profiles that hold account data).
    enum class FileAccess { Shared, OwnerOnly };

    // The value's saved text; nothing for no value, and for a value holding
    // something that cannot be saved (logged "can not serialize a <kind> type.").
    static std::optional<std::string> serialize(const TSavedValue& value);
    // The value the text describes; no value for no text, an empty text or a
    // text that does not follow the form.
    static TSavedValue unserialize(const std::optional<std::string>& text);
    static TSavedValue unserialize(std::string_view text);
    static TSavedValue unserialize(const std::string& text) { return unserialize(std::string_view(text)); }
    static TSavedValue unserialize(const char* text) { return unserialize(std::string_view(text ? text : "")); }

    // The writable directory, ending in a path separator; "" when the host has
    // none (logged "get writeable path failed!"). File names are appended to it.
    static std::string getWriteablePath();

    // Replaces the file writable directory + fileName with the whole text, now
    // or, after another write within a second, at most a second later (reads
    // see the waiting text meanwhile). The folders in the name must exist. False (logged) for an empty name or one
    // that leaves the writable directory, no writable directory, or a file that
    // cannot be written.
    static bool writeStringToFile(const std::string& text, const std::string& fileName,
                                  FileAccess access = FileAccess::Shared);
    // serialize, then writeStringToFile; a value that cannot be saved touches no file.
    static bool writeTableToFile(const TSavedValue& value, const std::string& fileName,
                                 FileAccess access = FileAccess::Shared);
    // The largest saved file that is read; a bigger one reads as nothing.
    static constexpr size_t kMaxSavedFileBytes = 4 * 1024 * 1024;
    // The whole content of writable directory + fileName; nothing for an empty
    // name, no writable directory, a file that cannot be opened (logged "open
    // file failed!"), one that is not a regular file (a pipe is not waited on)
    // or one over kMaxSavedFileBytes.
    static std::optional<std::string> readFileToString(const std::string& fileName);
    // readFileToString, then unserialize; no value when either gives nothing
    // or the file holds something other than a table.
    static TSavedValue readFileToTable(const std::string& fileName);

    // Deletes a file: a relative name is taken in the writable directory, an
    // absolute path as it is. False for an empty path or a file not deleted.
    static bool removeFile(const std::string& path);
    // Makes one folder under the writable directory (its parent must exist);
    // true when the folder exists afterwards.
    static bool createDirectory(const std::string& relativePath);
    // Empties that folder of the writable directory and keeps the folder.
    // False for an empty path or a folder that is not there.
    static bool delDirectory(const std::string& relativePath);
    // Writes now every saved file whose change still waits (files are written
    // behind: core/saved/TSavedFileWriter.h); the background notice calls it.
    static void flushSavedFiles();
    // ---- end of saved-table files -------------------------------------------
};
