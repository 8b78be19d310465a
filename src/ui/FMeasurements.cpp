/*
 * Measures the displayed run between the two markers of one chart and shows the results in a tool
 * window, with a line of times, an 8-row by 13-column table, a model panel, a save button and the
 * run's note field. Follow queues one Refresh for the next turn of the event loop, but only when
 * the window is visible and the reading (chart, sample count, data buffer, marker values) has
 * changed. Refresh computes Last with Measure and MeasureMagnitudes, fills the table, then starts
 * FindPeaks. FindPeaks works off the window's thread, and its peak columns are written only if no
 * newer request came in meanwhile. CopyText, CsvText and SaveTable all format Last, and note edits
 * leave the window through NoteEdited.
 */
#include "ui/FMeasurements.h"

#include "ui/BackgroundPool.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "model/Peak.h"
#include "files/FileWriting.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "ui/ModelPanel.h"
#include "ui/Slot.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>

namespace {

// Stands for any value that cannot be shown.
const char* const Dash = "\u2014";

// As the read-outs write numbers: their decimal separator, four significant digits.
QString Shown(const std::optional<double>& v)
{
    // A missing value and a NaN or infinite one both show the dash, so no cell ever reads "nan" or
    // "inf".
    if (!v || !std::isfinite(*v))
        return QString::fromUtf8(Dash);
    return QString::fromStdString(FloatToStrF(*v, ffGeneral, 4, 2));
}

// Full-precision text for copying and CSV, with the dot swapped for the wanted separator. A
// missing value gives an empty field, so the separators still line the columns up.
std::string Exact(const std::optional<double>& v, char decimal)
{
    if (!v)
        return "";
    std::string text = ShortestText(*v);
    for (char& c : text)
        if (c == '.')
            c = decimal;
    return text;
}

} // namespace

// Builds the window from top to bottom: note row, times, table, model panel, save button. The run
// and the markers are read through Display, never written.
TfrmMeasurements::TfrmMeasurements(const TMainDisplay& display, QWidget* parent)
    : QWidget(parent, Qt::Tool), Display(display)
{
    setObjectName("frmMeasurements");
    setWindowTitle(tr("Measurements"));
    setAccessibleName(tr("Measurements"));
    resize(1000, 290);
    auto* column = new QVBoxLayout(this);
    auto* noteRow = new QHBoxLayout;
    auto* noteLabel = new QLabel(tr("Run &note"), this);
    ebxRunNote = new QLineEdit(this);
    ebxRunNote->setObjectName("ebxRunNote");
    ebxRunNote->setAccessibleName(tr("Run note"));
    ebxRunNote->setPlaceholderText(tr("e.g. Pendulum, group 3"));
    ebxRunNote->setMaxLength(400);  // UTF-16 units; the note keeps 200 characters
    ebxRunNote->setEnabled(false);
    noteLabel->setBuddy(ebxRunNote);
    noteRow->addWidget(noteLabel);
    noteRow->addWidget(ebxRunNote, 1);
    column->addLayout(noteRow);
    // editingFinished fires on Return and on loss of focus. The modified flag is set only by
    // typing, not by ShowNote's setText, so a note put in by code is never sent back. The flag is
    // cleared afterwards, so a later loss of focus does not send the same text twice.
    connect(ebxRunNote, &QLineEdit::editingFinished, this, Slot([this] {
        if (NoteEdited && ebxRunNote->isModified())
            NoteEdited(ebxRunNote->text().toStdString());
        ebxRunNote->setModified(false);
    }));
    lblTimes = new QLabel(this);
    lblTimes->setTextFormat(Qt::PlainText);
    lblTimes->setObjectName("lblTimes");
    lblTimes->setAccessibleDescription(tr("Times between the markers"));
    lblTimes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(lblTimes);
    Table = new QTableWidget(8, 13, this);
    Table->setObjectName("tblMeasures");
    Table->setAccessibleName(tr("Measures"));
    Table->setHorizontalHeaderLabels({tr("at t1"), tr("at t2"), "\u0394", tr("slope (/s)"), tr("min"), tr("max"),
                                      tr("mean"), tr("std"), tr("integral"), tr("in m/s or \u00b0"),
                                      tr("from the t1 value"), tr("peak (Hz)"), tr("period (s)")});
    QStringList rows;
    for (const char* channel : ChannelLabels)
        rows << QCoreApplication::translate("Channels", channel);
    Table->setVerticalHeaderLabels(rows);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(Table);
    Model = new TModelPanel(this);
    // Hands the model panel one channel's samples from I1 through I2 inclusive, starting at T1 and
    // spaced by the run's step. With no measurement it gives nullopt.
    Model->TakeStretch = [this](int channel) -> std::optional<TStretch> {
        if (!Last)
            return std::nullopt;
        const TRun& run = Display.Run();
        TStretch stretch;
        stretch.Step = run.Settings.AcqTimeStep;
        stretch.From = Last->T1;
        stretch.Values.reserve(static_cast<std::size_t>(Last->Samples));
        for (int i = Last->I1; i <= Last->I2; ++i)
            stretch.Values.push_back(run.Value(channel, i));
        return stretch;
    };
    column->addWidget(Model);
    btnSave = new QPushButton(tr("Save\u2026"), this);
    btnSave->setObjectName("btnSaveMeasures");
    btnSave->setAccessibleName(tr("Save the measures"));
    column->addWidget(btnSave, 0, Qt::AlignRight);
    connect(btnSave, &QPushButton::clicked, this, Slot([this] { SaveTable(); }));
    // The standard Copy key puts the tab-separated table, in the locale's decimal separator, on
    // the clipboard.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            Slot([this] { QApplication::clipboard()->setText(QString::fromStdString(CopyText())); }));
}

// Clearing the modified flag keeps the next editingFinished from treating this note as the user's
// edit. The field is disabled while no run is shown.
void TfrmMeasurements::ShowNote(const std::string& note, bool runShown)
{
    ebxRunNote->setEnabled(runShown);
    const QString text = QString::fromStdString(note);
    if (ebxRunNote->text() != text)
        ebxRunNote->setText(text);
    ebxRunNote->setModified(false);
}

// A different chart goes through Follow without force, so it refreshes only if the reading
// differs.
void TfrmMeasurements::SetChart(TChart2D* chart)
{
    if (Source == chart)
        return;
    Source = chart;
    Follow();
}

// Pending lets only one Refresh be queued at a time, however many calls come in. A hidden window
// skips the work, since showEvent refreshes anyway. force refreshes even when the reading compares
// equal, for example for a new run with as many samples.
void TfrmMeasurements::Follow(bool force)
{
    if (Pending || !isVisible() || (!force && Reading() == LastReading))
        return;
    Pending = true;
    QTimer::singleShot(0, this, Slot([this] {
        Pending = false;
        Refresh();
    }));
}

// The snapshot that Follow compares. The sample count is capped at what the chart shows, the first
// channel's data pointer changes when the run's buffers do, and the marker values are read only
// when the chart has at least two markers.
TfrmMeasurements::TReading TfrmMeasurements::Reading() const
{
    const TRun& run = Display.Run();
    TReading reading;
    reading.Chart = Source;
    reading.Samples = Source && Display.RunShown() ? std::min(run.Samples(), Source->Signal().NbPts()) : 0;
    reading.Data = run.AcqData[0].Data();
    if (Source && Source->aCursor.size() >= 2) {
        reading.X1 = Display.MarkerValue(*Source, 0);
        reading.X2 = Display.MarkerValue(*Source, 1);
    }
    return reading;
}

void TfrmMeasurements::Refresh()
{
    LastReading = Reading();
    Last.reset();
    const TRun& run = Display.Run();
    // The samples the charts show: during a run, those of its last refresh.
    const int samples = Source && Display.RunShown() ? std::min(run.Samples(), Source->Signal().NbPts()) : 0;
    // At least one sample and two markers are needed; otherwise Last stays empty and the table is
    // cleared below.
    if (samples >= 1 && Source->aCursor.size() >= 2) {
        std::array<const double*, 6> channels{};
        for (std::size_t k = 0; k < 6; ++k)
            channels[k] = run.AcqData[k].Data();
        Last = Measure(channels, samples, run.Settings.AcqTimeStep, Display.MarkerValue(*Source, 0),
                       Display.MarkerValue(*Source, 1));
        MeasureMagnitudes(*Last, channels, run.Settings.AcqTimeStep);
    }
    Model->Refit();
    if (!Last) {
        // Moving the generation on makes any background peak result still in flight be discarded
        // on arrival.
        PeakRequests.Next();  // a spectrum still being found is for a stretch no longer shown
        lblTimes->setText(tr("No samples on display."));
        Table->clearContents();
        return;
    }
    const TMeasure& m = *Last;
    // The third argument of tr picks the plural form of "%n samples". 1/Δt shows the dash when Δt
    // is 0.
    lblTimes->setText(tr("t1 = %1 s (sample %2)    t2 = %3 s (sample %4)    \u0394t = %5 s    1/\u0394t = %6 Hz    "
                         "%n samples", nullptr, m.Samples)
                          .arg(Shown(m.T1))
                          .arg(m.I1)
                          .arg(Shown(m.T2))
                          .arg(m.I2)
                          .arg(Shown(m.Dt))
                          .arg(Shown(m.Dt != 0 ? std::optional<double>(1 / m.Dt) : std::nullopt)));
    for (int k = 0; k < m.Rows; ++k) {
        const TChannelMeasure& c = m.Channels[static_cast<std::size_t>(k)];
        const std::optional<double> units =
            c.Integral ? std::optional<double>(IntegralInUnits(static_cast<std::size_t>(k), *c.Integral)) : std::nullopt;
        const std::optional<double> values[11] = {c.AtT1, c.AtT2, c.Delta, c.Slope, c.Min, c.Max,
                                                  c.Mean, c.Std,  c.Integral, units, c.IntegralRel};
        for (int col = 0; col < 13; ++col) {
            // The peak columns 11 and 12 show an ellipsis until FindPeaks answers.
            auto* item = new QTableWidgetItem(col < 11 ? Shown(values[col]) : QString::fromUtf8("\u2026"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(k, col, item);
        }
    }
    FindPeaks();
}

// Called only with Last set. The six channels from I1 to I2 inclusive are copied into a shared
// array, so the background work reads only its own copy.
void TfrmMeasurements::FindPeaks()
{
    // The eight spectra of an hour take a while: off the window's thread, the last request wins.
    const int generation = PeakRequests.Next();
    const TRun& run = Display.Run();
    const TMeasure m = *Last;
    auto stretch = std::make_shared<std::array<std::vector<double>, 6>>();
    for (std::size_t k = 0; k < 6; ++k)
        (*stretch)[k].assign(run.AcqData[k].Data() + m.I1, run.AcqData[k].Data() + m.I2 + 1);
    const double step = run.Settings.AcqTimeStep;
    QPointer<TfrmMeasurements> self(this);
    RunInBackground([self, latest = PeakRequests.Share(), generation, stretch, step] {
        // A request overtaken before it even started does no work.
        if (*latest != generation)
            return;
        std::array<std::optional<TPeak>, 8> peaks;
        for (std::size_t k = 0; k < 6; ++k)
            peaks[k] = DominantFrequency((*stretch)[k].data(), static_cast<int>((*stretch)[k].size()), step);
        std::vector<double> magnitude((*stretch)[0].size());
        // Group 0 is channels 0 to 2 and gives peak 6; group 1 is channels 3 to 5 and gives peak
        // 7. These match the table's two magnitude rows.
        for (std::size_t group = 0; group < 2; ++group) {
            const auto& [x, y, z] = std::tie((*stretch)[3 * group], (*stretch)[3 * group + 1], (*stretch)[3 * group + 2]);
            for (std::size_t i = 0; i < magnitude.size(); ++i)
                magnitude[i] = TRun::Magnitude(x[i], y[i], z[i]);
            peaks[6 + group] = DominantFrequency(magnitude.data(), static_cast<int>(magnitude.size()), step);
        }
        // Queued to the application object, so the table is touched on the GUI thread. There the
        // QPointer and the generation are checked again, because the window may be gone or
        // refreshed since.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, peaks] {
            if (!self || !self->PeakRequests.Is(generation) || !self->Last)
                return;
            for (int k = 0; k < self->Last->Rows; ++k) {
                TChannelMeasure& c = self->Last->Channels[static_cast<std::size_t>(k)];
                const auto& peak = peaks[static_cast<std::size_t>(k)];
                c.PeakFrequency = peak ? std::optional<double>(peak->Frequency) : std::nullopt;
                c.PeakPeriod = peak ? std::optional<double>(peak->Period) : std::nullopt;
                // Only the two peak cells of rows already filled are changed; rows beyond
                // Last->Rows are left alone.
                for (int col = 11; col < 13; ++col)
                    if (QTableWidgetItem* item = self->Table->item(k, col))
                        item->setText(Shown(col == 11 ? c.PeakFrequency : c.PeakPeriod));
            }
            emit self->PeaksFound();
        }, Qt::QueuedConnection);
    });
}

std::string TfrmMeasurements::CopyText() const
{
    if (!Last)
        return "";
    const QString point = QLocale().decimalPoint();
    // The locale's decimal point is used when it is one Latin-1 character; otherwise a dot is
    // used.
    const char decimal = point.isEmpty() || point.at(0).toLatin1() == 0 ? '.' : point.at(0).toLatin1();
    return MeasureTable(*Last, "\t", true, [decimal](const std::optional<double>& v) { return Exact(v, decimal); });
}

std::string TfrmMeasurements::CsvText() const
{
    if (!Last)
        return "";
    // The CSV always uses semicolons and a decimal comma, whatever the locale, and has no second
    // argument set as the copy text does.
    return MeasureTable(*Last, ";", false, [](const std::optional<double>& v) { return Exact(v, ','); });
}

void TfrmMeasurements::SaveTable()
{
    // Refreshing first makes the file match the markers as they are now, not as they were at the
    // last shown reading.
    Refresh();
    if (!Last)
        return;
    TSaveDialog dialog;
    dialog.Title = "Velkora";
    dialog.Options = ofOverwritePrompt | ofHideReadOnly;
    dialog.DefaultExt = "csv";
    dialog.Filter = tr("Text (*.csv)|*.csv").toStdString();
    dialog.FilterIndex = 1;
    dialog.FileName = "*.csv";
    if (!ExecuteForExtension(dialog, ".csv"))
        return;
    TTextFile file;
    const std::string text = CsvText();
    // Each piece of text ending in a newline is written as one line through WriteLine.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        file.WriteLine(std::string_view(text).substr(start, end - start));
    file.Save(dialog.FileName);
}

void TfrmMeasurements::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The refresh happens here because Follow ignores a hidden window. FitTable runs before the
    // placement, which reads TableWidth.
    Refresh();
    FitTable();
    const QByteArray place = QSettings().value("measurements/geometry").toByteArray();
    if (place.isEmpty() || !restoreGeometry(place))
        PlaceBesideTheCharts();
    resize(size().expandedTo(minimumSizeHint()));  // a place kept from a smaller table grows to it
}

void TfrmMeasurements::FitTable()
{
    // Every row always shows: the window is never shorter than the whole table.
    Table->resizeColumnsToContents();
    // Width is the row headers, plus every column, plus the frame on both sides. Height is the
    // same sum for the header row and all eight rows.
    const int frame = 2 * Table->frameWidth();
    const int width = Table->verticalHeader()->sizeHint().width() + Table->horizontalHeader()->length() + frame;
    const int height = Table->horizontalHeader()->sizeHint().height() + Table->verticalHeader()->length() + frame;
    Table->setMinimumHeight(height);
    TableWidth = width;
}

void TfrmMeasurements::PlaceBesideTheCharts()
{
    // Right of the read-outs and below the toolbar: under the main window when the screen has room,
    // else along the screen's bottom edge, over the lower chart's end.
    const QWidget* main = parentWidget();
    if (!main)
        return;
    const QRect screen = main->screen()->availableGeometry();
    const QRect outer = main->frameGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    QSize inner(std::min(TableWidth + margins, screen.width() - frame.width()), minimumSizeHint().height());
    inner = inner.expandedTo(minimumSizeHint());
    // The x of 103 in the main window is where the charts start in the default layout. Clamping
    // keeps the window on screen, and the max keeps the upper bound from falling below
    // screen.left() when the window is wider than the screen.
    const int left = main->mapToGlobal(QPoint(103, 0)).x();
    int x = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - inner.width() - frame.width()));
    // As low as the screen lets it: below the window, or over as little of the charts as it can.
    const int y = std::max(screen.top(), std::min(outer.bottom() + 1, screen.bottom() + 1 - inner.height() - frame.height()));
    resize(inner);
    move(x, y);
}

void TfrmMeasurements::hideEvent(QHideEvent* event)
{
    // The geometry saved here is the one showEvent restores next time.
    QSettings().setValue("measurements/geometry", saveGeometry());
    QWidget::hideEvent(event);
    emit Model->Changed();  // the model's curve goes with the window
}

void TfrmMeasurements::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the tool window as it would a dialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
