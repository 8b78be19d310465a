#pragma once
// The windows in French: every text whole and nothing on top of anything else, at the size the
// window opens at, at its minimum and in the projector view; the side windows and dialogs too.
// Run by ui_tests when VELKORA_TEST_FRENCH is set: the language is chosen before any window is made.
#include "WindowTest.h"

class TestFrench : public TWindowTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theWindowSpeaksFrench();
    void everyTextFitsTheMainWindow();
    void everyTextFitsTheOtherWindows();
};

// The widgets under `top` whose text is cut short, or that lie over a sibling: "name: why".
QStringList CutOrOverlapping(QWidget* top);
