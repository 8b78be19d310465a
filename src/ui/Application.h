#pragma once
// The application object: one place where errors escaping an event handler reach the error box.
#include <QApplication>

class TVelkoraApplication final : public QApplication {
public:
    TVelkoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
