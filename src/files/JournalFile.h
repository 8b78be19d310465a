#pragma once
// A recovery journal opened as a measurement file: what opening the file saved right after its run
// would have loaded.
#include "app/KeptRuns.h"

#include <string>

struct TRun;

// Loads the journal's run into run: its settings block, serial number, samples and identity, as a
// kept run (not saved, its journal this file); the decimal separator becomes ".". A file that is no
// journal raises EInOutError and changes nothing. Returns what the journal says of its run.
TKeptRun ReadJournalFile(const std::string& fileName, TRun& run);
