#pragma once
// The recovery journal of a run: its settings and samples appended to a file in the user's state
// folder at every refresh, so that a crash or a closed window never loses more than the last moments.
#include "app/Global.h"
#include "app/Run.h"
#include "app/RunIdentity.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends a changed identity to the journal of a run that ended (path); false when it cannot.
bool AppendJournalIdentity(const std::string& path, const TRunIdentity& identity);

// Writes a whole journal, in folder, for a run that has none (a saved or opened run whose note
// changed): its samples and identity. Returns its path, "" on failure.
std::string WriteRunJournal(const std::string& folder, const TRun& run);

// Keeps a changed identity of a run that ended: appended to its journal (run.JournalPath) when it
// has one that ended, else in a whole new journal in folder, the old one then removed. Returns the
// journal now holding the run, "" when none could be written.
std::string KeepRunIdentity(const std::string& folder, const TRun& run);

// $XDG_STATE_HOME/velkora, or ~/.local/state/velkora when that is unset or not absolute.
std::string JournalFolder();

// Writes one run's journal. Nothing it meets stops the run: the first failure is kept in Problem()
// and the journal writes nothing more.
class TRunJournal {
public:
    TRunJournal() = default;
    ~TRunJournal() { Finish(); }
    TRunJournal(const TRunJournal&) = delete;
    TRunJournal& operator=(const TRunJournal&) = delete;

    // Starts a journal in folder (created when missing); startMs: start, ms since 1970 UTC. The
    // identity, when given, goes into the header's UTC offset and the identity chunk (else the local
    // offset at startMs, and no chunk). Returns false when it cannot be written.
    bool Begin(const std::string& folder, const TAcqSettings& settings, int32_t serial, int64_t startMs,
               const TRunIdentity* identity = nullptr);
    // The identity written as the run ends (a note typed while it is taken); written at once too when
    // samples are already in.
    void SetIdentity(const TRunIdentity& identity);
    // Off: Finish leaves the folder's other journals alone.
    bool TrimFolder = true;
    // Appends samples Written()..count - 1 of the channels; flushes to the disk when the last
    // flush is at least FlushInterval old.
    void Append(const TDataArray (&channels)[6], int32_t count);
    // Closes the journal as a complete run, its identity after its samples; a saved run's journal, or
    // one with no sample, is removed.
    // Every unsaved run of the folder is kept; its empty journals over a minute old are cleared.
    void Finish();
    void MarkSaved() { Saved = true; }

    bool Active() const { return Fd >= 0; }
    const std::string& Path() const { return FilePath; }
    const std::string& Problem() const { return FirstProblem; }
    int32_t Written() const { return Samples; }

    static constexpr std::chrono::milliseconds FlushInterval{250};
    // This run's waits for the disk, for the benchmark: the total, and each flush with the samples
    // written by then.
    std::chrono::nanoseconds FlushTime{0};
    std::vector<std::pair<int32_t, std::chrono::nanoseconds>> FlushLog;

private:
    bool WriteAll(const std::string& bytes);
    void Flush();
    void Fail(const char* pattern, int error);  // pattern: %1 the file, %2 the reason

    int Fd = -1;
    std::string FilePath;
    std::string Folder;
    std::string FirstProblem;
    std::string Chunk;  // reused: a refresh's chunk is built here
    TRunIdentity Identity;
    int32_t Samples = 0;
    bool Saved = false;
    std::chrono::steady_clock::time_point LastFlush{};
};
