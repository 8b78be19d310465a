/*
 * Checks that no visible widget of a window has its text cut short, sticks out of its parent or
 * lies over a sibling, at the main window's sizes and views and in the side windows and dialogs.
 * CutOrOverlapping collects one window's shown widgets and compares the room each needs, from
 * TextRoom, with the room it has. Leaf limits the geometry checks to controls, and Name labels
 * each fault. Each test runs between init, which shows the windows, and cleanup, which closes
 * them.
 */
#include "French_test.h"

#include "ui/BT_Connect.h"
#include "ui/FKeptRuns.h"
#include "ui/FMain.h"
#include "ui/FMeasurements.h"
#include "ui/FParameters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Falls back to the class name, so an unnamed widget still shows in a fault, as in "QLabel: out of
// ...".
QString Name(QWidget* w)
{
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// What the widget's text needs, in pixels, against what it has; none for a widget without text to
// check (icons only, texts that wrap, a label cut on purpose with the whole text in its tooltip).
std::optional<std::pair<QSize, QSize>> TextRoom(QWidget* w)
{
    // Tested before the QAbstractButton branch, which would otherwise measure icon-only tool
    // buttons.
    if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return std::nullopt;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        return std::pair(button->sizeHint(), button->size());
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
            (!label->toolTip().isEmpty() && label->text().endsWith(QChar(0x2026))))
            return std::nullopt;
        return std::pair(label->sizeHint(), label->size());  // rich text and mnemonics measured as drawn
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return std::nullopt;
        // Only the width is checked: the needed height is 0, so the height test never fails.
        return std::pair(QSize(box->fontMetrics().horizontalAdvance(box->title()) + 8, 0), box->size());
    }
    return std::nullopt;
}

// Controls that can be cut or covered. Containers such as group boxes are left out because they
// hold other widgets inside their rectangles.
bool Leaf(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

} // namespace

QStringList CutOrOverlapping(QWidget* top)
{
    QStringList faults;
    QList<QWidget*> shown;
    // Widgets of another window, such as a dialog parented here, are left to their own check.
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->isVisible() && w->window() == top)
            shown << w;
    for (QWidget* w : shown) {
        // One pixel of slack each way: a hint 101 wide fits a width of 100, but a hint 102 wide
        // does not.
        if (const auto room = TextRoom(w); room && (room->first.width() > room->second.width() + 1 || room->first.height() > room->second.height() + 1))
            faults << QString("%1: \"%2\" needs %3x%4, has %5x%6")
                          .arg(Name(w), w->property("text").toString().isEmpty() ? w->property("title").toString() : w->property("text").toString())
                          .arg(room->first.width()).arg(room->first.height()).arg(room->second.width()).arg(room->second.height());
        // Outside its parent: cut by it.
        if (Leaf(w) && w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
            faults << QString("%1: out of %2").arg(Name(w), Name(w->parentWidget()));
    }
    // Ordering the pointers reports each pair once and never tests a widget against itself. Only
    // siblings are compared.
    for (QWidget* a : shown)
        for (QWidget* b : shown)
            if (a < b && Leaf(a) && Leaf(b) && a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults << QString("%1 over %2").arg(Name(a), Name(b));
    return faults;
}

void TestFrench::init()
{
    PrepareWindows();
    ShowMainWindow();
}

void TestFrench::cleanup()
{
    CloseWindows();
}

void TestFrench::theWindowSpeaksFrench()
{
    QCOMPARE(Main->btnMeasures->accessibleName(), QString("Mesures"));
    QVERIFY2(!Main->btnEnregistrer->accessibleName().startsWith("Save"), qPrintable(Main->btnEnregistrer->accessibleName()));
}

void TestFrench::everyTextFitsTheMainWindow()
{
    const auto check = [&](const QString& when) {
        const QStringList faults = CutOrOverlapping(Main);
        QVERIFY2(faults.isEmpty(), qPrintable(when + ": " + faults.join("; ")));
    };
    check("920x600");
    // Subtracts the frame so the outer window is 800x600: with a frame 10 wide and 30 high, the
    // client area becomes 790x570.
    Main->resize(800 - (Main->frameGeometry().width() - Main->width()), 600 - (Main->frameGeometry().height() - Main->height()));
    check("800x600");
    Main->resize(Main->minimumSize());
    check("minimum");
    Main->resize(920, 600);
    Main->SetProjectorView(true);
    QTest::qWait(50);
    check("projector view");
    Main->SetProjectorView(false);
}

void TestFrench::everyTextFitsTheOtherWindows()
{
    Main->btnMeasures->click();
    QTRY_VERIFY(Main->Measurements->isVisible());
    QStringList faults = CutOrOverlapping(Main->Measurements);
    QVERIFY2(faults.isEmpty(), qPrintable("Measurements: " + faults.join("; ")));
    Main->Measurements->close();

    Main->ShowKeptRuns();
    QTRY_VERIFY(Main->KeptRuns && Main->KeptRuns->isVisible());
    faults = CutOrOverlapping(Main->KeptRuns);
    QVERIFY2(faults.isEmpty(), qPrintable("Kept runs: " + faults.join("; ")));
    Main->KeptRuns->close();

    // Cast so that both dialogs fit one initializer list.
    for (QWidget* dialog : {static_cast<QWidget*>(Parameters), static_cast<QWidget*>(Connection)}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Every page of a dialog with pages: only the page shown is checked by the walk.
        QTabWidget* pages = dialog->findChild<QTabWidget*>();
        // A dialog without a tab widget is checked once, as it stands.
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages)
                pages->setCurrentIndex(page);
            faults = CutOrOverlapping(dialog);
            QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 page %2: ").arg(Name(dialog)).arg(page) + faults.join("; ")));
        }
        dialog->hide();
    }
}
