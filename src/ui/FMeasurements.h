#pragma once
// The Measurements window: between the two vertical markers of a chart, the times, the samples and,
// for the six channels, the values, differences, slopes, extremes, mean, spread and integrals.
// Follows every marker move, zoom, open and refresh; copies as tab-separated text and saves a .csv.
#include "display/Measure.h"
#include "ui/Latest.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TChart2D;
class TMainDisplay;
class TModelPanel;

class TfrmMeasurements final : public QWidget {
    Q_OBJECT
public:
    // Reads the run the display shows.
    TfrmMeasurements(const TMainDisplay& display, QWidget* parent);

    // The chart whose vertical markers are read.
    void SetChart(TChart2D* chart);
    TChart2D* Chart() const { return Source; }
    // Reads the markers and the run on display again (at most once per turn of the event loop), unless
    // nothing it reads has changed since: the charts call it at each repaint, and an hour takes a
    // while to measure. A new run on display forces it.
    void Follow(bool force = false);
    void Refresh();
    // What the table shows; none when there is nothing to measure.
    const std::optional<TMeasure>& Measured() const { return Last; }

    std::string CopyText() const;  // tab-separated, the locale's decimal separator
    std::string CsvText() const;   // ";" after every field, decimal comma
    void SaveTable();

signals:
    void PeaksFound();  // the peak columns are filled

public:

    // The run's note: shown here, and what is typed is handed to NoteEdited when the field is left
    // or Enter pressed.
    void ShowNote(const std::string& note, bool runShown);
    std::function<void(const std::string&)> NoteEdited;

    QLineEdit* ebxRunNote = nullptr;
    QLabel* lblTimes = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* btnSave = nullptr;
    TModelPanel* Model = nullptr;  // a model fitted between the same markers

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FindPeaks();
    TLatest PeakRequests;
    void FitTable();
    void PlaceBesideTheCharts();
    int TableWidth = 0;
    TChart2D* Source = nullptr;
    const TMainDisplay& Display;
    std::optional<TMeasure> Last;
    bool Pending = false;
    // What the last reading was of: the chart, its markers, the samples shown and where they lie.
    struct TReading {
        const TChart2D* Chart = nullptr;
        double X1 = 0, X2 = 0;
        int Samples = -1;
        const double* Data = nullptr;
        bool operator==(const TReading&) const = default;
    };
    TReading Reading() const;
    TReading LastReading;
};
