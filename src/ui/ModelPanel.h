#pragma once
// The Measurements window's Model section: a model fitted to one channel (or a magnitude) between
// the vertical markers, its parameters with their uncertainties, RMS and R², and Copy. The fit runs
// off the window's thread; the last request wins.
#include "model/Fit.h"
#include "ui/Latest.h"

#include <QGroupBox>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The eight channels' labels (the six, |a|, |ω|) in English, as QCoreApplication::translate("Channels", …)
// takes them.
extern const char* const ChannelLabels[8];

// The values of one channel between the markers, and their step.
struct TStretch {
    std::vector<double> Values;
    double Step = 0;
    double From = 0;  // the time of its first sample in the run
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
    // What the result was fitted to: the channel and the times of the stretch's ends.
    int ResultChannel() const { return LastChannel; }
    double ResultFrom() const { return LastFrom; }
    double ResultTo() const { return LastTo; }
    // The model is to be drawn on its chart.
    bool Drawn() const;

    QComboBox* cbxModelChannel = nullptr;
    QComboBox* cbxModel = nullptr;
    QLabel* lblModel = nullptr;
    QPushButton* btnCopyModel = nullptr;
    QCheckBox* chkModelDrawn = nullptr;

signals:
    // A new result, or the drawing switched on or off.
    void Changed();

private:
    void Show(const TFit& fit, int channel, double from, double to);

    std::optional<TFit> Last;
    int LastChannel = 0;
    double LastFrom = 0, LastTo = 0;
    TLatest Requests;
};
