#pragma once
// Runs kept in recovery journals: reading one back (a torn last chunk is dropped), listing the
// unsaved runs of the state folder, clearing empty journals, and the line that names a run to the user.
#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/RunIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

struct TKeptRun {
    std::string Path;
    TAcqSettings Settings{};  // AcqTotalTime is the samples' own: (Samples - 1) × AcqTimeStep
    int32_t SerialNumber = 0;
    int64_t StartMs = 0;      // ms since 1970 UTC
    int32_t Samples = 0;      // whole samples read back
    bool Finished = false;    // false: the run was cut (crash, kill, power cut)
    TRunIdentity Identity;    // its start and UTC offset from the header, the rest from its last identity chunk
    uint64_t WholeBytes = 0;  // where its last whole chunk ends
};

// Reads a journal: its header and every whole chunk, one block at a time; with channels, also the
// samples (Samples values each). Raises EInOutError naming the file when it is no regular file, no
// journal, or its header is damaged (a step or range that is not a positive number included).
TKeptRun ReadKeptRun(const std::string& path, TDataArray (*channels)[6] = nullptr);

// Unsaved runs of folder that hold samples, newest first; runs still being taken are left out. Each
// is read as an open reads it, its samples' checksums apart: the two agree on samples, ending and note.
std::vector<TKeptRun> ListKeptRuns(const std::string& folder);

// Removes the folder's journals over a minute old that this program wrote and that hold no
// sample. Unsaved runs are never removed here, however many; nor is a file it cannot read.
void ClearEmptyJournals(const std::string& folder);

void RemoveKeptRun(const std::string& path);

// "12 December 2026 at 10:42", or in short "12 Dec 2026 10:42": ms since 1970 UTC in local time.
std::string LocalDateAndTime(int64_t ms, bool shortForm = false);

// "The run of 12 December 2026 at 10:42:07 (3 min 20 s, 40001 samples)", in the run's local time
// (to the second: runs a minute apart or less are told apart),
// followed by " — <note>" when it has one.
std::string DescribeKeptRun(const TKeptRun& run);
// Its length as that line gives it: "0.5 s", "3 min 20 s", "1 h 0 min 0 s".
std::string RunLengthText(const TKeptRun& run);

// True when the file starts as a run journal does.
bool IsRunJournal(const std::string& path);
