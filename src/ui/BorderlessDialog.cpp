/*
 * A frameless, fixed-size Qt::Tool window that draws its own edge, moves when dragged and hides on
 * Escape or its close button. Dragging first asks the window system to move it; only when that is
 * refused does the widget follow the pointer itself, keeping DragOffset between press and release.
 * Hiding never ends the program, because the window does not count for quit-on-close.
 */
#include "ui/BorderlessDialog.h"

#include "ui/Slot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <qdrawutil.h>

TBorderlessDialog::TBorderlessDialog(const char* name, const QString& title, QSize clientSize, int edge,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), Edge(edge)
{
    setObjectName(name);
    setWindowTitle(title);
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    // Closing it never quits the application, even when it is the last visible window.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TBorderlessDialog::CreateCloseButton(const char* name, const QString& accessibleName, int right, int top)
{
    // Without a title bar this is the visible way out; Escape is the other.
    btnClose = new QToolButton(this);
    btnClose->setObjectName(name);
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnClose->setIconSize({10, 10});
    btnClose->setToolTip(tr("Close"));
    btnClose->setAccessibleName(accessibleName);
    btnClose->setAutoRaise(true);
    btnClose->setFocusPolicy(Qt::NoFocus);
    // Example: with right = 657 the 18-pixel button spans columns 639 to 656.
    btnClose->setGeometry(right - 18, top, 18, 18);
    btnClose->raise();
    connect(btnClose, &QToolButton::clicked, this, Slot([this] { hide(); }));
}

void TBorderlessDialog::ShowDialog()
{
    if (!isVisible()) {
        // Centring happens only for a hidden dialog; one already shown keeps its place. With no
        // screen, a 1024 × 768 area is assumed.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        move(screen.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TBorderlessDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An Edge of 2 or more draws the two-line Windows panel. An Edge of 1 draws a shaded panel
    // whose line width is Edge.
    if (Edge >= 2)
        qDrawWinPanel(&painter, rect(), palette(), false);
    else
        qDrawShadePanel(&painter, rect(), palette(), false, Edge);
}

void TBorderlessDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void TBorderlessDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window system moves it where it can (it must on Wayland); elsewhere we follow the pointer.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // Manual dragging only when the system move was refused. The offset keeps the same point of
    // the window under the pointer.
    Dragging = true;
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TBorderlessDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (Dragging)
        move(event->globalPosition().toPoint() - DragOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void TBorderlessDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button release ends a manual drag.
    Dragging = false;
    QWidget::mouseReleaseEvent(event);
}
