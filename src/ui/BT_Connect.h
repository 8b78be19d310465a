#pragma once
// The wireless sensor connection dialog: lists and connects sensors, configures the dongle.
#include <QWidget>

class TfrmTeskBT final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTeskBT(QWidget* parent = nullptr);

    void ShowDialog();  // shows it, or brings it forward
    void SetRunActive(bool running);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TfrmTeskBT* frmTeskBT;
