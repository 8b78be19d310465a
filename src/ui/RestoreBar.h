#pragma once
// The bar at the foot of the main window that offers the runs left unsaved (and warns when a run
// cannot be kept). It lies over the free strip below the charts and moves no other control.
#include "app/KeptRuns.h"

#include <QFrame>
#include <vector>

class QLabel;
class QPushButton;

class TRestoreBar final : public QFrame {
    Q_OBJECT
public:
    explicit TRestoreBar(QWidget* window);

    // Shows the newest of runs (newest first) and "N more…" for the others; hides when there is
    // none. A room warning, when given, is said instead of the newest run, with the way to the list.
    void Offer(std::vector<TKeptRun> runs, const QString& roomWarning = {});
    // Shows text with a close button instead of the offer.
    void Warn(const QString& text);
    void SetRunActive(bool running);
    const TKeptRun* Current() const;
    // The run the user opened or discarded leaves the offer; the next newest is shown, if any.
    void Drop(const std::string& path);

    QLabel* lblRestore = nullptr;
    QPushButton* btnRestoreOpen = nullptr;
    QPushButton* btnRestoreDiscard = nullptr;
    QPushButton* btnRestoreOther = nullptr;  // "N more…": the Kept runs window
    QPushButton* btnRestoreClose = nullptr;

signals:
    void OpenRequested(const std::string& path);
    void DiscardRequested(const std::string& path);
    void ListRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCurrent();
    void Place();

    std::vector<TKeptRun> Runs;
    std::size_t Shown = 0;
    bool Warning = false;
    QString RoomWarning;
};
