/*
 * Builds the sensor parameters dialog with fixed geometry: two range radio buttons in one group,
 * the step time box with its hint in another, and a close button. A click on a range button writes
 * the sensor register for that range and emits RangeChosen with 2 or 8. Enter in the step time box
 * emits StepTimeEntered. SetRunActive disables the three inputs during a run, and both handlers
 * also check Running, so during a run nothing is written to the device and neither signal is
 * emitted.
 */
#include "ui/FParameters.h"

#include "ui/Controls.h"
#include "app/Device.h"
#include "ui/Slot.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A captioned box at an absolute rectangle inside the dialog. Its children inherit the caption
// style that StyleCaption sets unless they are given their own font and palette, as the
// constructor does.
QGroupBox* Group(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    StyleCaption(box, 8);
    return box;
}

} // namespace

TfrmParameters::TfrmParameters(TDevice& device, QWidget* parent)
    : TBorderlessDialog("frmParameters", tr("Sensor parameters"), {215, 181}, 1, parent), Device(device)
{
    // Only the group captions are italic navy: the controls inside say so explicitly, or they inherit it.
    QFont plain("Arial", 8);
    plain.setItalic(false);
    QPalette inside = palette();
    inside.setColor(QPalette::WindowText, inside.color(QPalette::WindowText));  // set, so not inherited
    ebxGroupAccelerometer = Group(this, "ebxGroupAccelerometer", tr("Accelerometer"), {8, 8, 199, 97});
    btnAcc2G = new QRadioButton("+/- 2 g", ebxGroupAccelerometer);
    btnAcc2G->setObjectName("btnAcc2G");
    btnAcc2G->setGeometry(16, 31, 65, 19);
    // 2 g starts checked, so SelectedRange gives 2.0 until the user picks 8 g. Checking a button
    // from code writes nothing to the device.
    btnAcc2G->setChecked(true);
    btnAcc8G = new QRadioButton("+/- 8g", ebxGroupAccelerometer);
    btnAcc8G->setObjectName("btnAcc8G");
    btnAcc8G->setGeometry(16, 62, 65, 19);
    for (QRadioButton* b : {btnAcc2G, btnAcc8G}) {
        b->setFont(plain);
        b->setPalette(inside);
        // clicked, not toggled: only a user's click reaches RangeClicked, so setChecked from code
        // never writes to the device.
        connect(b, &QRadioButton::clicked, this, Slot([this] { RangeClicked(); }));
    }

    GroupBox1 = Group(this, "GroupBox1", tr("Step time"), {8, 111, 199, 66});
    ebxStepTime = WholeNumberBox(GroupBox1, "ebxStepTime", "10", tr("Step time in milliseconds"), {16, 28, 53, 21}, plain);
    ebxStepTime->setPalette(inside);
    // The dialog sees the box's key presses first, so Enter is handled in eventFilter before the
    // box gets it.
    ebxStepTime->installEventFilter(this);
    Label1 = new QLabel(tr("From 5ms to 100ms"), GroupBox1);
    Label1->setObjectName("Label1");
    Label1->setFont(plain);
    Label1->setPalette(inside);
    Label1->move(88, 32);
    Label1->adjustSize();

    CreateCloseButton("btnCloseParameters", tr("Close the sensor parameters"), 215 - 2, 2);
}

TfrmParameters::~TfrmParameters() = default;

float TfrmParameters::SelectedRange() const
{
    // Anything other than 8 g checked counts as 2 g, so the result is only ever 2.0 or 8.0.
    return btnAcc8G->isChecked() ? 8.0f : 2.0f;
}

void TfrmParameters::SetRunActive(bool running)
{
    // Running is stored as well as the controls being disabled, because both handlers test it.
    Running = running;
    btnAcc2G->setEnabled(!running);
    btnAcc8G->setEnabled(!running);
    ebxStepTime->setEnabled(!running);  // the run applied it at its start; a change waits for the next
}

void TfrmParameters::RangeClicked()
{
    // A click during a run changes nothing: there is no register write and no signal.
    if (Running)
        return;
    // The buttons share a parent and are auto-exclusive, so at most one of these two writes
    // happens.
    if (btnAcc2G->isChecked())
        Device.WriteRegister(32, 199);
    if (btnAcc8G->isChecked())
        Device.WriteRegister(32, 231);
    // Emitted after the write, so a listener finds the sensor already set to the range.
    emit RangeChosen(SelectedRange());
}

bool TfrmParameters::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ebxStepTime && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!Running)  // a run keeps the step it started with
                emit StepTimeEntered();
            // Enter is consumed even during a run, so it never reaches the box.
            return true;
        }
    }
    // Every other event of the box goes to the base filter.
    return QWidget::eventFilter(watched, event);
}
