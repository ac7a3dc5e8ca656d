#pragma once
// Saved files written behind. A file not written for a second is written at
// once; a change of it that comes sooner waits and is folded with the ones
// after it into one write of the last state, made when the second is over (a
// frame hook of the director), at the background notice and when the writer
// goes at exit. A stream of changes (chat lines, logins) so costs at most one
// write (and one flush to the disk) of each file a second, and a normal exit
// loses nothing. Reads see a waiting text before the disk's.
#include <map>
#include <string>

#include "core/TToolFunction.h"
#include "platform/base/XoSingleton.h"

class TSavedFileWriter : public XoSingleton<TSavedFileWriter> {
public:
    // Time between two writes of the waiting files, on the director's clock.
    static constexpr double kIntervalSeconds = 1.0;

    TSavedFileWriter() = default;
    ~TSavedFileWriter();

    // Writes text to the full path now or once the interval is over; false when
    // written now and the write failed.
    bool write(const std::string& path, const std::string& text, TToolFunction::FileAccess access);
    // The text waiting for that full path, if any.
    const std::string* waiting(const std::string& path) const;
    // Forgets what waits for that path (the file is deleted), or for every path
    // under a folder given with its closing separator.
    void forget(const std::string& path);
    void forgetUnder(const std::string& folder);
    // Writes every waiting file now.
    void flush();
    size_t waitingCount() const { return m_waiting.size(); }
    // Files written to the disk so far (each with its own flush to the disk).
    long long getWriteCount() const { return m_writes; }

    // Writes the whole text to path + ".tmp", flushes it to the disk and renames
    // it over path; on any failure path is untouched (logged).
    static bool replaceFile(const std::string& path, const std::string& text, TToolFunction::FileAccess access);

private:
    struct Waiting {
        std::string text;
        TToolFunction::FileAccess access = TToolFunction::FileAccess::Shared;
        double due = 0;  // director's time it is written at
    };
    bool writeNow(const std::string& path, const std::string& text, TToolFunction::FileAccess access);
    void tick();
    std::map<std::string, Waiting> m_waiting;
    std::map<std::string, double> m_lastWrite;  // director's time of each file's last write
    long long m_writes = 0;
};
