/*
 * A yellow bar along the bottom of the main window that offers unsaved runs one at a time or shows
 * a warning. Offer replaces the list and shows its first run with Open and Discard, which emit
 * that run's path. If a room warning is given, that text is shown instead with Close, and Close
 * drops it so the runs are then offered as usual. Warn shows any text with Close only. The bar
 * watches the window's resizes to stay at the bottom, and it grows with wrapped text.
 */
#include "ui/RestoreBar.h"

#include "ui/Slot.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Minimum height of the bar; a wrapped label makes it taller.
constexpr int BarHeight = 28;

QPushButton* BarButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // Tab focus only, so clicking a button leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

TRestoreBar::TRestoreBar(QWidget* window) : QFrame(window)
{
    setObjectName("pnlRestore");
    setAccessibleName(tr("Unsaved run"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 248, 205));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    lblRestore = new QLabel(this);
    lblRestore->setObjectName("lblRestore");
    lblRestore->setTextFormat(Qt::PlainText);  // notes and file names are text, never markup
    lblRestore->setWordWrap(true);              // a long message takes more lines, never cut
    btnRestoreOpen = BarButton(this, "btnRestoreOpen", tr("Open"), tr("Open the unsaved run"));
    btnRestoreDiscard = BarButton(this, "btnRestoreDiscard", tr("Discard"), tr("Discard the unsaved run"));
    btnRestoreOther = BarButton(this, "btnRestoreOther", tr("Kept runs\u2026"), tr("Every unsaved run (Ctrl+Shift+K)"));
    btnRestoreClose = BarButton(this, "btnRestoreClose", tr("Close"), tr("Close this message"));
    connect(btnRestoreOther, &QPushButton::clicked, this, Slot([this] { emit ListRequested(); }));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 2, 0);
    row->setSpacing(4);
    row->addWidget(lblRestore, 1);
    for (QPushButton* button : {btnRestoreOpen, btnRestoreDiscard, btnRestoreOther, btnRestoreClose})
        row->addWidget(button);

    connect(btnRestoreOpen, &QPushButton::clicked, this, Slot([this] {
        // Current is null once the list is empty, and a press then emits nothing.
        if (const TKeptRun* run = Current())
            emit OpenRequested(run->Path);
    }));
    connect(btnRestoreDiscard, &QPushButton::clicked, this, Slot([this] {
        if (const TKeptRun* run = Current())
            emit DiscardRequested(run->Path);
    }));
    connect(btnRestoreClose, &QPushButton::clicked, this, Slot([this] {
        // Both kinds of warning are cleared, so ShowCurrent shows the current run, or hides the
        // bar if there is none.
        Warning = false;
        RoomWarning.clear();  // said once: the runs are offered as usual
        ShowCurrent();
    }));
    // The bar follows the window's resizes through eventFilter, and it stays hidden until Offer or
    // Warn.
    window->installEventFilter(this);
    hide();
}

void TRestoreBar::Offer(std::vector<TKeptRun> runs, const QString& roomWarning)
{
    Runs = std::move(runs);
    RoomWarning = roomWarning;
    // Every offer starts again at the first run.
    Shown = 0;
    Warning = false;
    ShowCurrent();
}

void TRestoreBar::Warn(const QString& text)
{
    Warning = true;
    lblRestore->setText(text);
    lblRestore->setAccessibleName(text);
    // The run buttons are hidden, but Runs and Shown are kept, so Close returns to the offered
    // run.
    btnRestoreOpen->hide();
    btnRestoreDiscard->hide();
    btnRestoreOther->hide();
    btnRestoreClose->show();
    Place();
    show();
    raise();
}

void TRestoreBar::SetRunActive(bool running)
{
    for (QPushButton* button : {btnRestoreOpen, btnRestoreDiscard, btnRestoreOther})
        button->setEnabled(!running);
}

const TKeptRun* TRestoreBar::Current() const
{
    // Offer and Drop set Shown to 0, so this is the first run, or null when the list is empty.
    return Shown < Runs.size() ? &Runs[Shown] : nullptr;
}

void TRestoreBar::Drop(const std::string& path)
{
    // Removes every run with this path; an unknown path changes nothing but the position.
    std::erase_if(Runs, [&](const TKeptRun& run) { return run.Path == path; });
    Shown = 0;
    // A warning on show stays up, and the list is shown again when the warning is closed.
    if (!Warning)
        ShowCurrent();
}

void TRestoreBar::ShowCurrent()
{
    const TKeptRun* run = Current();
    if (!run) {
        hide();
        return;
    }
    // While a room warning is set, its text replaces the run's description.
    const QString text = !RoomWarning.isEmpty() ? RoomWarning
                                                : tr("%1 was not saved.").arg(QString::fromStdString(DescribeKeptRun(*run)));
    lblRestore->setText(text);
    lblRestore->setAccessibleName(text);
    btnRestoreOpen->setVisible(RoomWarning.isEmpty());
    btnRestoreDiscard->setVisible(RoomWarning.isEmpty());
    btnRestoreClose->setVisible(!RoomWarning.isEmpty());
    // Shown with more than one run or beside a room warning. Three runs give "2 more…".
    btnRestoreOther->setVisible(Runs.size() > 1 || !RoomWarning.isEmpty());
    btnRestoreOther->setText(Runs.size() > 1 && RoomWarning.isEmpty()
                                 ? tr("%n more\u2026", nullptr, static_cast<int>(Runs.size() - 1))
                                 : tr("Kept runs\u2026"));
    Place();
    show();
    raise();
}

void TRestoreBar::Place()
{
    const QWidget* window = parentWidget();
    const int width = window->width() - 4;
    // The layout's height for this width, so the wrapped label fits, and never less than
    // BarHeight.
    const int height = std::max(BarHeight, layout()->totalHeightForWidth(width) + 4);
    // Leaves 2 pixels to the left, right and bottom edges of the window.
    setGeometry(2, window->height() - height - 2, width, height);
}

bool TRestoreBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Place();
    // Events pass on unchanged; the bar only reacts to them.
    return QFrame::eventFilter(watched, event);
}
