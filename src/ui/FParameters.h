#pragma once
// The sensor parameters dialog: accelerometer range and step time.
#include "ui/BorderlessDialog.h"

class TDevice;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TfrmParameters final : public TBorderlessDialog {
    Q_OBJECT
public:
    explicit TfrmParameters(TDevice& device, QWidget* parent = nullptr);
    ~TfrmParameters() override;

    float SelectedRange() const;  // 2.0 or 8.0, as the range buttons say
    void SetRunActive(bool running);

signals:
    // A range button was clicked (outside a run): the sensor has been set to it.
    void RangeChosen(float range);
    // Enter in the step time box (outside a run).
    void StepTimeEntered();
public:

    QGroupBox* ebxGroupAccelerometer = nullptr;
    QRadioButton* btnAcc2G = nullptr;
    QRadioButton* btnAcc8G = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* ebxStepTime = nullptr;
    QLabel* Label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RangeClicked();
    TDevice& Device;
    bool Running = false;
};
