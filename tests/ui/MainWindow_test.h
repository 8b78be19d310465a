/*
 * Declares the Qt Test class that drives the main window through its real controls. QtTest runs
 * each private slot as one test, calling init before and cleanup after every one. It fills each
 * slot whose name ends in _data with rows and reruns the slot of the same name, without the
 * suffix, once per row. The slots are defined across this test's run, view and main source files,
 * and all of them share the Enter helper declared below.
 */
#pragma once
#include "WindowTest.h"

#include <QObject>
#include <memory>

#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

class QLineEdit;

class TestMainWindow : public TWindowTest {
    Q_OBJECT
private slots:
    // QtTest finds these per-test hooks by their exact names, so they must stay slots named init
    // and cleanup.
    void init();
    void cleanup();
    void startUpRunsTheFirstShowSequence();
    void everyButtonAndMenuItemHasAPictureAndAName();
    // A _data slot only declares columns and adds rows; QtTest then runs chartsFollowTheWindowSize
    // once for each row.
    void chartsFollowTheWindowSize_data();
    void chartsFollowTheWindowSize();
    void toolbarFitsAtEverySize();
    void pointCountFollowsTheBoxes_data();
    void pointCountFollowsTheBoxes();
    void textThatIsNoNumberChangesNothing();
    // runs
    void liveRunFillsBuffersAndCharts();
    void readBackRunReadsTheMemory();
    void stopAtTheRefreshAfterSample50();
    void aPressRightAfterAStopStartsAFreshRun();
    void stopBeforeTheFirstSampleKeepsTheWindow();
    void closingDuringARunEndsItThenCloses();
    void silentSensorEndsTheRunWithAMessage();
    void noLibraryMeansNoRun();
    void dialogsCancelledDuringARunLeaveItGoing();
    void aNewRunShowsItsOwnSamplesOverBothFullRanges();
    // markers and tools
    void markerReadouts();
    void markersSitAtTheirValuesUntilTheUserPlacesThem();
    void markersStandOnSamplesAndComeBackAfterAZoom();
    void longestReadOutsFitAndLongerOnesEndInAnEllipsis();
    void measurementsReadTheMarkersAndCopyAndSave();
    void markersMoveByKeysOnTheFocusedChart();
    void curveMenuShowsThatChartsThreeItems();
    void groupBoxChoosesTheActiveChart();
    // files, printing and exports
    void saveThenOpenRebuildsTheDisplay();
    void extensionsInAnyCaseAndOthersAskAgain();
    void openDuringARunShowsTheFileAsLoaded();
    void saveDuringARunWritesTheStoppedRun();
    void titleNamesTheRunOnDisplay();
    void runNoteIsTypedShownKeptAndSaved();
    void loadedRangeSetsTheWindowAndTheNextRunUsesTheButton();
    void damagedFileIsReportedAndChangesNothing();
    void fileNamedAtStartUpOpensAsTheOpenCommandWould();
    void printAndExportActOnTheActiveChart();
    void printsToAPdfFileWithoutAPrinter();
    void projectorViewEnteredAndLeft();
    void chartsStaySharpAtPixelRatioTwo();
    void assistiveToggleDoesWhatAClickDoes();
    void languageIsChosenForTheNextStart();

private:
    // Static because it touches no test state; setting the text alone commits nothing, so it also
    // presses Return.
    static void Enter(QLineEdit* box, const QString& text);
};
