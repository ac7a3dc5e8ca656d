#pragma once
// Pinyin to Chinese characters through librime (Debian's librime with the
// luna_pinyin_simp schema of rime-data-luna-pinyin, simplified characters).
// The engine's working files go to "rime" in the writable folder; the schema
// is deployed there on first use (about half a second), later starts reuse it.
// One engine serves the process: it starts on the first use and stops with
// this object.
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoPinyin : public XoSingleton<XoPinyin> {
public:
    // Where Debian installs the schema data.
    static constexpr const char* kSharedDataDir = "/usr/share/rime-data";
    static constexpr const char* kSchema = "luna_pinyin_simp";

    ~XoPinyin();
    // Whether pinyin can be served: the engine starts (once) with its schema.
    bool available();
    // Whether it was tried and could not start.
    bool failed() const { return m_tried && !m_ready; }

    // A letter a..z (or ' between syllables) typed; false when not taken.
    bool type(char letter);
    // Takes back the last letter; false when nothing is being composed.
    bool backspace();
    // The letters typed and not yet turned into characters, as the engine
    // spells them ("zhong guo"); "" when nothing is being composed.
    std::string preedit() const;
    // The candidates of the current page (at most a page of five).
    const std::vector<std::string>& candidates() const { return m_candidates; }
    bool hasNextPage() const { return m_more; }
    bool hasPreviousPage() const { return m_page > 0; }
    bool nextPage();
    bool previousPage();
    // Chooses a candidate of the page. When it covers every letter typed the
    // characters are committed (commit() gives them); otherwise the rest of the
    // letters stay for the next choice. False when there is no such candidate.
    bool choose(int index);
    // The text committed since the last call, then "".
    std::string takeCommit();
    // Drops what is being composed.
    void clear();

private:
    void refresh();
    bool start();
    bool m_tried = false, m_ready = false;
    unsigned long long m_session = 0;
    std::string m_preedit, m_commit;
    std::vector<std::string> m_candidates;
    bool m_more = false;
    int m_page = 0;
};
