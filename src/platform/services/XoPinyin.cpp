/*
 * Feeds typed letters to librime and copies its answer into plain members. The engine starts with
 * the first call to available(), which type() makes for each letter. After a key or a choice,
 * refresh() rereads the composition, the candidates and the page from the session, so the getters
 * answer from copies without calling the engine. Committed text gathers in m_commit until
 * takeCommit() hands it over.
 */
#include "platform/services/XoPinyin.h"

#include <rime_api.h>

#include <filesystem>
#include <fstream>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"

namespace {
// X11 key symbols the engine reads.
constexpr int kXkBackSpace = 0xff08, kXkEscape = 0xff1b, kXkPageUp = 0xff55, kXkPageDown = 0xff56;

RimeApi* api() { return rime_get_api(); }

// The engine's process-wide setup may run once; its start and stop may repeat.
bool s_setUp = false;
// The traits given to the engine hold a bare pointer into this string, so it cannot be a local of
// start().
std::string s_userDir;  // kept for the engine's lifetime
}  // namespace

XoPinyin::~XoPinyin() {
    // Without a successful start there is no session to destroy, and start() has already finalized
    // an engine it could not use.
    if (!m_ready) return;
    api()->destroy_session(m_session);
    api()->finalize();
}

bool XoPinyin::available() {
    // Set before the attempt and whatever its outcome, so a failed start is neither repeated nor
    // logged again by this object.
    if (!m_tried) {
        m_tried = true;
        m_ready = start();
        if (!m_ready) xoerror("pinyin: no input method (librime with %s in %s)", kSchema, kSharedDataDir);
    }
    return m_ready;
}

bool XoPinyin::start() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Checked before the engine is touched, so missing schema data ends the start with nothing to
    // undo.
    if (!fs::exists(fs::path(kSharedDataDir) / (std::string(kSchema) + ".schema.yaml"), ec)) return false;
    s_userDir = (fs::path(XoSettings::current().writableDir) / "rime").string();
    fs::create_directories(s_userDir, ec);
    if (ec) return false;
    // Only our one schema is deployed (the shared list would build every installed one).
    fs::path custom = fs::path(s_userDir) / "default.custom.yaml";
    // An existing file is kept as it is; the schema list and the page size of 5 are written only
    // when there is none.
    if (!fs::exists(custom, ec)) {
        std::ofstream out(custom);
        out << "patch:\n  schema_list:\n    - schema: " << kSchema << "\n  menu/page_size: 5\n";
        if (!out) return false;
    }
    RimeTraits traits{};  // zeroed, then sized as the engine asks
    RIME_STRUCT_INIT(RimeTraits, traits);
    traits.shared_data_dir = kSharedDataDir;
    traits.user_data_dir = s_userDir.c_str();
    traits.distribution_name = "quizclient";
    traits.distribution_code_name = "quizclient";
    traits.distribution_version = "1";
    traits.app_name = "rime.quizclient";
    traits.min_log_level = 3;  // the engine's own log: fatal errors only
    if (!s_setUp) {
        api()->setup(&traits);
        s_setUp = true;
    }
    api()->initialize(&traits);
    // Maintenance runs on the engine's own thread; joining it makes the deployed schema available
    // to select_schema below.
    if (api()->start_maintenance(False)) api()->join_maintenance_thread();
    m_session = api()->create_session();
    if (!m_session || !api()->select_schema(m_session, kSchema)) {
        if (m_session) api()->destroy_session(m_session);
        api()->finalize();
        return false;
    }
    api()->set_option(m_session, "ascii_mode", False);
    return true;
}

void XoPinyin::refresh() {
    // Emptied first, so that a failing get_context leaves no composition instead of a stale one.
    // m_commit is not emptied: commits add up until they are taken.
    m_preedit.clear();
    m_candidates.clear();
    m_more = false;
    m_page = 0;
    RimeCommit commit{};  // zeroed, then sized as the engine asks
    RIME_STRUCT_INIT(RimeCommit, commit);
    if (api()->get_commit(m_session, &commit)) {
        if (commit.text) m_commit += commit.text;
        api()->free_commit(&commit);
    }
    RimeContext ctx{};  // zeroed, then sized as the engine asks
    RIME_STRUCT_INIT(RimeContext, ctx);
    if (!api()->get_context(m_session, &ctx)) return;
    if (ctx.composition.preedit) m_preedit = ctx.composition.preedit;
    for (int i = 0; i < ctx.menu.num_candidates; ++i)
        if (ctx.menu.candidates[i].text) m_candidates.push_back(ctx.menu.candidates[i].text);
    // A menu without candidates has no next page, whatever its last-page flag says.
    m_more = !ctx.menu.is_last_page && ctx.menu.num_candidates > 0;
    m_page = ctx.menu.page_no;
    api()->free_context(&ctx);
}

bool XoPinyin::type(char letter) {
    if (!available()) return false;
    // The apostrophe only separates syllables, so it needs a composition under way: "xi'an" is
    // accepted, a leading ' is not.
    if (!((letter >= 'a' && letter <= 'z') || (letter == '\'' && !m_preedit.empty()))) return false;
    bool taken = api()->process_key(m_session, letter, 0);
    refresh();
    return taken;
}

bool XoPinyin::backspace() {
    if (!m_ready || m_preedit.empty()) return false;
    api()->process_key(m_session, kXkBackSpace, 0);
    refresh();
    return true;
}

std::string XoPinyin::preedit() const { return m_preedit; }

bool XoPinyin::nextPage() {
    if (!m_ready || !m_more) return false;
    api()->process_key(m_session, kXkPageDown, 0);
    refresh();
    return true;
}

bool XoPinyin::previousPage() {
    if (!m_ready || m_page == 0) return false;
    api()->process_key(m_session, kXkPageUp, 0);
    refresh();
    return true;
}

bool XoPinyin::choose(int index) {
    // The index counts within the current page as refresh() last copied it, so with three
    // candidates 0 to 2 are valid.
    if (!m_ready || index < 0 || index >= (int)m_candidates.size()) return false;
    bool ok = api()->select_candidate_on_current_page(m_session, (size_t)index);
    refresh();
    return ok;
}

std::string XoPinyin::takeCommit() {
    std::string c;
    c.swap(m_commit);
    return c;
}

void XoPinyin::clear() {
    if (!m_ready) return;
    api()->process_key(m_session, kXkEscape, 0);
    api()->clear_composition(m_session);
    refresh();
    // Comes after refresh(), which may itself append a pending commit to m_commit.
    m_commit.clear();
}
