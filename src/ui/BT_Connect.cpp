#include "ui/BT_Connect.h"

#include <QKeyEvent>
#include <QScreen>

TfrmTeskBT* frmTeskBT = nullptr;

TfrmTeskBT::TfrmTeskBT(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    frmTeskBT = this;
    setObjectName("frmTeskBT");
    setWindowTitle("Sensor connection");
    setFixedSize(667, 260);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TfrmTeskBT::ShowDialog()
{
    if (!isVisible()) {
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        move(screen.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TfrmTeskBT::SetRunActive(bool running)
{
    setEnabled(!running);
}

void TfrmTeskBT::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
