#include "ui/FParameters.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "ui/FMain.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

TfrmParameters* frmParameters = nullptr;

namespace {

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    QFont font("Arial", 8);
    font.setItalic(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    box->setPalette(palette);
    return box;
}

} // namespace

TfrmParameters::TfrmParameters(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    frmParameters = this;
    setObjectName("frmParameters");
    setWindowTitle("Sensor parameters");
    setFixedSize(215, 181);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_QuitOnClose, false);

    QFont plain("Arial", 8);
    ebxGroupAccelerometer = Group(this, "ebxGroupAccelerometer", "Accelerometer", {8, 8, 199, 97});
    btnAcc2G = new QRadioButton("+/- 2 g", ebxGroupAccelerometer);
    btnAcc2G->setObjectName("btnAcc2G");
    btnAcc2G->setGeometry(16, 32, 65, 17);
    btnAcc2G->setChecked(true);
    btnAcc8G = new QRadioButton("+/- 8g", ebxGroupAccelerometer);
    btnAcc8G->setObjectName("btnAcc8G");
    btnAcc8G->setGeometry(16, 63, 65, 17);
    for (QRadioButton* b : {btnAcc2G, btnAcc8G}) {
        b->setFont(plain);
        connect(b, &QRadioButton::clicked, this, [this] { RangeClicked(); });
    }

    GroupBox1 = Group(this, "GroupBox1", "Step time", {8, 111, 199, 66});
    ebxStepTime = new QLineEdit("10", GroupBox1);
    ebxStepTime->setObjectName("ebxStepTime");
    ebxStepTime->setAccessibleName("Step time in milliseconds");
    ebxStepTime->setGeometry(16, 28, 53, 21);
    QFont bold = plain;
    bold.setBold(true);
    ebxStepTime->setFont(bold);
    ebxStepTime->installEventFilter(this);
    auto* hint = new QLabel("From 5ms to 100ms", GroupBox1);
    hint->setObjectName("Label1");
    hint->setFont(plain);
    hint->move(88, 32);
    hint->adjustSize();

    // A borderless window still needs a way out: Escape and a small close button.
    auto* close = new QToolButton(this);
    close->setObjectName("btnCloseParameters");
    close->setText("×");
    close->setToolTip("Close");
    close->setAccessibleName("Close the sensor parameters");
    close->setAutoRaise(true);
    close->setGeometry(215 - 20, 2, 18, 18);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
}

void TfrmParameters::ShowDialog()
{
    if (!isVisible()) {
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        move(screen.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

float TfrmParameters::SelectedRange() const
{
    return btnAcc8G->isChecked() ? 8.0f : 2.0f;
}

void TfrmParameters::SetRunActive(bool running)
{
    Running = running;
    btnAcc2G->setEnabled(!running);
    btnAcc8G->setEnabled(!running);
}

void TfrmParameters::RangeClicked()
{
    if (Running)
        return;
    if (btnAcc2G->isChecked()) {
        frmMain->Fetcher.Run([] { DeviceWriteRegister(32, 199); });
        AcqSettings.AccRange = 2.0f;
    }
    if (btnAcc8G->isChecked()) {
        frmMain->Fetcher.Run([] { DeviceWriteRegister(32, 231); });
        AcqSettings.AccRange = 8.0f;
    }
    frmMain->InitMainGraph();
}

bool TfrmParameters::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ebxStepTime && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!Running)  // typed during a run, it is applied at the next run start
                frmMain->SetAcqTimeStep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmParameters::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
