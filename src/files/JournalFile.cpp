#include "files/JournalFile.h"

#include "app/Global.h"
#include "app/KeptRuns.h"
#include "chart/Chart2D.h"
#include "platform/NumberFormat.h"

#include <utility>

TKeptRun ReadJournalFile(const std::string& fileName, TChart2D& chart)
{
    SetDecimalSeparator(".");
    TDataArray channels[6];
    const TKeptRun run = ReadKeptRun(fileName, &channels);  // the run on display stays whole until here
    AcqSettings = run.Settings;
    RunSettings = run.Settings;
    SerialNumber = run.SerialNumber;
    RunIdentity = run.Identity;
    chart.Signal().SetNbPts(run.Samples + 1);
    for (std::size_t k = 0; k < 6; ++k)
        AcqData[k] = std::move(channels[k]);
    return run;
}
