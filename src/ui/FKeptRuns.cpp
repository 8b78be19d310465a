/*
 * Lists the runs kept unsaved in a tree, one row per run, and turns the user's choice into open,
 * save and discard requests that the owner carries out. ShowRuns replaces the rows, totals their
 * size on the disk, makes the newest row current and starts DrawPictures. DrawPictures reads each
 * run off the window's thread and posts a small acceleration picture back to every row whose
 * stored path matches. A generation from Listings drops the pictures of an older ShowRuns call,
 * both before the read and before the icon is set. ChoiceChanged works out the buttons' enabled
 * state again from Chosen().
 */
#include "ui/FKeptRuns.h"

#include "ui/BackgroundPool.h"
#include "display/ChartLook.h"
#include "ui/Slot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sets the picture, the tree's icon size, the first column's width and each row's size hint, so a
// change here resizes all four together.
constexpr QSize PictureSize(96, 28);

// The three accelerations, each pixel column spanning its samples' lowest to highest value, over
// the range the run was taken with.
QImage AccelerationPicture(const TDataArray (&channels)[6], const TAcqSettings& settings)
{
    QImage picture(PictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int n = channels[0].Length();
    // A range that is missing, zero, negative or not finite falls back to 2, so the scale in row()
    // never divides by zero.
    const double range = std::isfinite(settings.AccRange) && settings.AccRange > 0 ? settings.AccRange : 2;
    // With no samples the picture is a plain white box, without even the middle line.
    if (n < 1)
        return picture;
    QPainter painter(&picture);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(0, PictureSize.height() / 2, PictureSize.width(), PictureSize.height() / 2);
    const auto row = [&](double v) {
        // Maps minus range to plus range onto the bottom to top rows and clamps anything beyond to
        // the edge. For example, with range 2 and v = 1: 0.5 − 0.25 = 0.25, times 27 gives 6.75,
        // which rounds to row 7; v = −5 clamps to −0.5 and gives row 27.
        const double y = (0.5 - std::clamp(v / (2 * range), -0.5, 0.5)) * (PictureSize.height() - 1);
        return static_cast<int>(std::lround(y));
    };
    for (int k = 0; k < 3; ++k) {
        // Colours hold red in the low byte, as the shifts show; acceleration k takes the display
        // look's k-th colour.
        const std::uint32_t c = DefaultLook.Colors[static_cast<std::size_t>(k)];
        painter.setPen(QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
        for (int x = 0; x < PictureSize.width(); ++x) {
            // Column x covers samples from x·n/96 up to (x+1)·n/96. Each column takes at least one
            // sample when there are fewer samples than columns, and the long long product keeps
            // x·n from overflowing. For example, with n = 10, column 50 gets from = 5 and to =
            // max(6, 5) = 6, so it shows sample 5 alone.
            const int from = static_cast<int>(static_cast<long long>(x) * n / PictureSize.width());
            const int to = std::max(from + 1, static_cast<int>(static_cast<long long>(x + 1) * n / PictureSize.width()));
            double low = INFINITY, high = -INFINITY;
            for (int i = from; i < to && i < n; ++i) {
                const double v = channels[k][i];
                if (std::isfinite(v)) {
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
            }
            // Only finite samples count; a column whose samples are all NaN or infinite stays
            // blank, because low is then still above high.
            if (low <= high)
                painter.drawLine(x, row(high), x, row(low));
        }
    }
    return picture;
}

} // namespace

// A tool window. Extended selection lets several rows be chosen for Discard, while Open and Save
// take exactly one.
TfrmKeptRuns::TfrmKeptRuns(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("frmKeptRuns");
    setWindowTitle(tr("Kept runs"));
    setAccessibleName(tr("Kept runs"));
    resize(760, 340);
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Runs taken here and not saved yet, newest first. They stay until they are saved or "
                                "discarded."), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    column->addWidget(intro);
    lstKeptRuns = new QTreeWidget(this);
    lstKeptRuns->setObjectName("lstKeptRuns");
    lstKeptRuns->setAccessibleName(tr("Kept runs"));
    // Column 0 carries the picture as its icon and the run's path under Qt::UserRole; the other
    // columns are plain text.
    lstKeptRuns->setHeaderLabels({tr("Accelerations"), tr("Taken"), tr("Length"), tr("Samples"), tr("Note")});
    lstKeptRuns->setRootIsDecorated(false);
    lstKeptRuns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstKeptRuns->setIconSize(PictureSize);
    lstKeptRuns->setColumnWidth(0, PictureSize.width() + 16);
    lstKeptRuns->setColumnWidth(1, 170);
    lstKeptRuns->setColumnWidth(2, 100);
    lstKeptRuns->setColumnWidth(3, 80);
    column->addWidget(lstKeptRuns, 1);
    lblKeptSize = new QLabel(this);
    lblKeptSize->setObjectName("lblKeptSize");
    lblKeptSize->setTextFormat(Qt::PlainText);
    column->addWidget(lblKeptSize);
    auto* buttons = new QHBoxLayout;
    btnKeptOpen = new QPushButton(tr("&Open"), this);
    btnKeptOpen->setObjectName("btnKeptOpen");
    btnKeptSave = new QPushButton(tr("&Save as\u2026"), this);
    btnKeptSave->setObjectName("btnKeptSave");
    btnKeptDiscard = new QPushButton(tr("&Discard\u2026"), this);
    btnKeptDiscard->setObjectName("btnKeptDiscard");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("btnKeptClose");
    buttons->addWidget(btnKeptOpen);
    buttons->addWidget(btnKeptSave);
    buttons->addWidget(btnKeptDiscard);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(lstKeptRuns, &QTreeWidget::itemSelectionChanged, this, Slot([this] { ChoiceChanged(); }));
    // A double-click goes through the Open button, so it opens only when exactly one row is
    // chosen, the same as a click would.
    connect(lstKeptRuns, &QTreeWidget::itemDoubleClicked, this, Slot([this] {
        if (Chosen().size() == 1)
            btnKeptOpen->click();
    }));
    connect(btnKeptOpen, &QPushButton::clicked, this, Slot([this] {
        // The count is checked again here, so the signal always carries exactly one path.
        if (const auto chosen = Chosen(); chosen.size() == 1)
            emit OpenRequested(chosen.front());
    }));
    connect(btnKeptSave, &QPushButton::clicked, this, Slot([this] {
        if (const auto chosen = Chosen(); chosen.size() == 1)
            emit SaveRequested(chosen.front());
    }));
    connect(btnKeptDiscard, &QPushButton::clicked, this, Slot([this] {
        if (const auto chosen = Chosen(); !chosen.empty())
            emit DiscardRequested(chosen);
    }));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Nothing is selected yet, so every action button starts disabled.
    ChoiceChanged();
}

void TfrmKeptRuns::ShowRuns(std::vector<TKeptRun> runs)
{
    Runs = std::move(runs);
    lstKeptRuns->clear();
    uint64_t bytes = 0;
    for (const TKeptRun& run : Runs) {
        auto* item = new QTreeWidgetItem(lstKeptRuns);
        // A start that PlausibleStart rejects shows as time zero of the epoch instead of an
        // unlikely date.
        const QDateTime taken = QDateTime::fromMSecsSinceEpoch(PlausibleStart(run.StartMs) ? run.StartMs : 0);
        item->setText(1, QLocale().toString(taken, "d MMM yyyy  HH:mm:ss"));
        item->setText(2, QString::fromStdString(RunLengthText(run)));
        item->setText(3, QString::number(run.Samples));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(4, QString::fromStdString(run.Identity.Note));
        // Escaped inside a paragraph: a tooltip would take markup in a note as its own.
        item->setToolTip(4, "<p>" + QString::fromStdString(run.Identity.Note).toHtmlEscaped() + "</p>");
        // The path identifies the row: both Chosen() and the picture callback find rows through
        // it.
        item->setData(0, Qt::UserRole, QString::fromStdString(run.Path));
        item->setSizeHint(0, PictureSize + QSize(8, 6));
        bytes += run.WholeBytes;
    }
    // Decimal units. Under 1 MB the size is shown in kB, rounded up, so a small run never reads 0
    // kB. For example, 1,234 bytes gives 0.001234 MB, and ceil(1.234) gives 2 kB; 2,500,000 bytes
    // gives 2.5 MB.
    const double mb = static_cast<double>(bytes) / 1e6;
    const QString size = mb < 1 ? tr("%1 kB").arg(QLocale().toString(std::ceil(mb * 1000)))
                                : tr("%1 MB").arg(QLocale().toString(mb, 'f', 1));
    // %n picks the plural form that matches the number of runs.
    lblKeptSize->setText(tr("%n runs, %1 on the disk", nullptr, static_cast<int>(Runs.size())).arg(size));
    // The newest row becomes current; ChoiceChanged then sets the buttons for whatever selection
    // results.
    if (lstKeptRuns->topLevelItemCount() > 0)
        lstKeptRuns->setCurrentItem(lstKeptRuns->topLevelItem(0));
    ChoiceChanged();
    // Started after the rows exist, because each picture finds its row by path when it arrives.
    DrawPictures();
    // Centred only when the window is not already open, so a window the user has moved stays where
    // it is.
    if (!isVisible() && parentWidget())  // over the middle of the charts, clear of the toolbar
        move(parentWidget()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

std::vector<std::string> TfrmKeptRuns::Chosen() const
{
    std::vector<std::string> paths;
    // Goes through the rows in list order, so the paths come newest first, like the listing.
    for (int k = 0; k < lstKeptRuns->topLevelItemCount(); ++k)
        if (QTreeWidgetItem* item = lstKeptRuns->topLevelItem(k); item->isSelected())
            paths.push_back(item->data(0, Qt::UserRole).toString().toStdString());
    return paths;
}

void TfrmKeptRuns::ChoiceChanged()
{
    const std::size_t chosen = Chosen().size();
    btnKeptOpen->setEnabled(chosen == 1);
    btnKeptSave->setEnabled(chosen == 1);
    btnKeptDiscard->setEnabled(chosen >= 1);
}

void TfrmKeptRuns::DrawPictures()
{
    // Off the window's thread, one run at a time: an hour of samples takes a moment to read.
    const int generation = Listings.Next();
    // A QPointer becomes null once the window is destroyed, so the queued callback can check for
    // that before using it.
    QPointer<TfrmKeptRuns> self(this);
    for (const TKeptRun& run : Runs) {
        // The task captures the path by value, together with a shared view of the latest
        // generation, so it reads nothing of the window while off its thread.
        RunInBackground([self, latest = Listings.Share(), generation, path = run.Path] {
            // Checked before the read, so tasks of a replaced listing skip the slow part.
            if (*latest != generation)
                return;
            QImage picture;
            try {
                TDataArray channels[6];
                const TKeptRun read = ReadKeptRun(path, &channels);
                picture = AccelerationPicture(channels, read.Settings);
            } catch (const std::exception&) {
                return;  // gone or damaged since the listing: no picture
            }
            // Queued to the application object, so the rows are changed on the thread that owns it
            // and not on the worker.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, path, picture] {
                // Checked again on arrival: the window may be gone, or a newer ShowRuns may have
                // rebuilt the rows while the run was being read.
                if (!self || !self->Listings.Is(generation))
                    return;
                // Every row holding this path gets the picture; if no row matches, the picture is
                // dropped.
                for (int k = 0; k < self->lstKeptRuns->topLevelItemCount(); ++k) {
                    QTreeWidgetItem* item = self->lstKeptRuns->topLevelItem(k);
                    if (item->data(0, Qt::UserRole).toString().toStdString() == path)
                        item->setIcon(0, QPixmap::fromImage(picture));
                }
            }, Qt::QueuedConnection);
        });
    }
}

void TfrmKeptRuns::keyPressEvent(QKeyEvent* event)
{
    // Delete works only while Discard is enabled, so it follows the same selection rule as the
    // button; any other key goes to QWidget.
    if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_Delete && btnKeptDiscard->isEnabled())
        btnKeptDiscard->click();
    else
        QWidget::keyPressEvent(event);
}
