#pragma once
// The "Kept runs" window: every run kept unsaved, newest first, with its start to the second, its
// length, samples and note and a small picture of its accelerations; each can be opened, saved
// under a name, or discarded (several at once, asked once).
#include "app/KeptRuns.h"
#include "ui/Latest.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmKeptRuns final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKeptRuns(QWidget* parent);

    // Lists runs (newest first) and shows the window.
    void ShowRuns(std::vector<TKeptRun> runs);
    // The paths of the rows chosen.
    std::vector<std::string> Chosen() const;

    QTreeWidget* lstKeptRuns = nullptr;
    QLabel* lblKeptSize = nullptr;
    QPushButton* btnKeptOpen = nullptr;
    QPushButton* btnKeptSave = nullptr;
    QPushButton* btnKeptDiscard = nullptr;

signals:
    void OpenRequested(const std::string& path);
    void SaveRequested(const std::string& path);
    void DiscardRequested(const std::vector<std::string>& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChoiceChanged();
    void DrawPictures();

    std::vector<TKeptRun> Runs;
    TLatest Listings;  // pictures of an older listing are dropped
};
