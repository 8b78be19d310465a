#pragma once
// The recovery journal through the real window: a run kept as it is taken, a killed run offered
// and opened, a saved run's journal gone.
#include "WindowTest.h"

#include <QObject>
#include <memory>

#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

class TestRunJournal : public TWindowTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void finishedRunOpensAsItsSavedFileAndASaveRemovesIt();
    void markupInANoteIsShownAsText();
    void killedRunIsOfferedAndOpensUpToItsLastRefresh();
    void closingWithACallPendingEndsTheProgramAtOnce();
    void unwritableStateFolderWarnsOnceAndTheRunGoesOn();
    void otherRunsAreReachedAndDiscarded();
    void aNoteOnARunCutOffMovesItToANewJournal();

private:
};

// The child process of the killed-run test: a long run with the simulated sensor, never ending by
// itself. Runs when VELKORA_TEST_RUN_CHILD is set.
int RunChildRun();
// The child of the silent-sensor test: a run whose sensor never answers again, whatever is closed;
// the window is closed while that call is pending, and the process must still end, at once.
int RunSilentChild();
