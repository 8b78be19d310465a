#pragma once
// A recovery journal opened as a measurement file: what opening the file saved right after its run
// would have loaded.
#include "app/KeptRuns.h"

#include <string>

class TChart2D;

// Loads the journal's settings block, serial number and channels (its samples and the trailing
// point) and sets the chart signal's point count, as the measurement file reader does; the decimal
// separator becomes ".". A file that is no journal raises EInOutError and changes nothing. Returns
// what the journal says of its run.
TKeptRun ReadJournalFile(const std::string& fileName, TChart2D& chart);
