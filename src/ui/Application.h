#pragma once
// The application object: one place where errors escaping an event handler reach the error box.
#include <QApplication>

class TVelkoraApplication final : public QApplication {
public:
    TVelkoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

class TDevice;

// What the program returns once its window has closed. A sensor call still unanswered must not keep
// the process alive: the dongle is closed from another thread, and if the library still holds the
// call, the process ends here without running the library's exit handlers (the run's journal is
// already finished; nothing else is open).
int EndProgram(TDevice& device, int result);
