/*
 * Opens a recovery journal as a run. ReadKeptRun fills a fresh run's channels, then the kept
 * settings, serial number and identity are copied in, and only after that is run replaced.
 */
#include "files/JournalFile.h"

#include "app/KeptRuns.h"
#include "app/Run.h"
#include "platform/NumberFormat.h"

#include <utility>

TKeptRun ReadJournalFile(const std::string& fileName, TRun& run)
{
    const TSeparatorScope point(".");
    TRun read;
    const TKeptRun kept = ReadKeptRun(fileName, &read.AcqData);  // the run on display stays whole until here
    read.Settings = kept.Settings;
    read.SerialNumber = kept.SerialNumber;
    read.Identity = kept.Identity;
    read.Origin = TRunOrigin::Journal;
    read.JournalPath = fileName;
    run = std::move(read);
    return kept;
}
