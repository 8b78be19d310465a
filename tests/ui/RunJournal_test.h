#pragma once
// The recovery journal through the real window: a run kept as it is taken, a killed run offered
// and opened, a saved run's journal gone.
#include "UiTest.h"

#include <QObject>
#include <memory>

#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

class TestRunJournal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void finishedRunOpensAsItsSavedFileAndASaveRemovesIt();
    void killedRunIsOfferedAndOpensUpToItsLastRefresh();
    void unwritableStateFolderWarnsOnceAndTheRunGoesOn();
    void otherRunsAreReachedAndDiscarded();

private:
    void ShowWindow();
    TScriptedHost Host;
    std::unique_ptr<TfrmMain> Main;
    std::unique_ptr<TfrmParameters> Parameters;
    std::unique_ptr<TfrmTeskBT> Connection;
};

// The child process of the killed-run test: a long run with the simulated sensor, never ending by
// itself. Runs when VELKORA_TEST_RUN_CHILD is set.
int RunChildRun();
