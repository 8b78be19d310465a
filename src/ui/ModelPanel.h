#pragma once
// The Measurements window's Model section: a model fitted to one channel (or a magnitude) between
// the vertical markers, its parameters with their uncertainties, RMS and R², and Copy. The fit runs
// off the window's thread; the last request wins.
#include "model/Fit.h"

#include <QGroupBox>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// The values of one channel between the markers, and their step.
struct TStretch {
    std::vector<double> Values;
    double Step = 0;
};

class TModelPanel final : public QGroupBox {
    Q_OBJECT
public:
    explicit TModelPanel(QWidget* parent);

    // Gives the stretch of channel k (0–5, 6 |a|, 7 |ω|); none when nothing is on display.
    std::function<std::optional<TStretch>(int channel)> TakeStretch;
    // Fits again, on the stretch as it is now.
    void Refit();
    // What Copy puts on the clipboard: one line a parameter, then RMS and R².
    QString Text() const;
    const std::optional<TFit>& Result() const { return Last; }

    QComboBox* cbxModelChannel = nullptr;
    QComboBox* cbxModel = nullptr;
    QLabel* lblModel = nullptr;
    QPushButton* btnCopyModel = nullptr;

signals:
    void Fitted();

private:
    void Show(const TFit& fit);

    std::optional<TFit> Last;
    int Generation = 0;
};
