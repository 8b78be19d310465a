/*
 * Declares the slots Qt Test runs against the connection and parameters dialogs, with init before
 * each and cleanup after each. moduleCommandsShowTheAnswer_data supplies rows that
 * moduleCommandsShowTheAnswer runs once each, and userCanCloseBothDialogs_data does the same for
 * its namesake. ShowPage switches the connection dialog's page as a user would.
 */
#pragma once
#include "WindowTest.h"

#include <QObject>
#include <memory>

#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

class TestDialogs : public TWindowTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // connection dialog
    void connectionListsOnEveryShowing();
    void fileDialogsStartWhereAFileWasLastChosen();
    void savingUnderANewNameAsksNothingMore();
    void noDongleIsSaidOnceAndTakesNoRun();
    void listCallsReadTicksAndSelectedRow();
    void usbPageOpensAndClosesTheDongleEachTime();
    void closingOnTheUsbPageClosesTheDongle();
    void failedOpenKeepsTheInfoText();
    void moduleCommandsShowTheAnswer_data();
    void moduleCommandsShowTheAnswer();
    void aCallGivenUpOnIsSaidInWordsAndTheRestWaits();
    void simulatedSensor();
    // parameters dialog
    void rangeWritesTheRegisterAndRescales();
    void stepTypedWithoutEnterIsUsedByTheNextRun();
    // both
    void userCanCloseBothDialogs_data();
    void userCanCloseBothDialogs();
    void runDisablesBothDialogsUntilItEnds();

private:
    void ShowPage(int index);  // by a click on its tab
};
