#pragma once
// What the two sensor dialogs share: a borderless tool window with a raised edge, centred when shown,
// moved by dragging its background, closed with Escape or its close button.
#include <QWidget>

class QToolButton;

class TBorderlessDialog : public QWidget {
    Q_OBJECT
public:
    // edge: width of the raised edge drawn inside the window, pixels (1 or 2).
    TBorderlessDialog(const char* name, const QString& title, QSize clientSize, int edge, QWidget* parent);

    void ShowDialog();  // shows it centred on the screen, or brings it forward when already shown

    QToolButton* btnClose = nullptr;

protected:
    // Creates the close button with its top-right corner at (right, top).
    void CreateCloseButton(const char* name, const QString& accessibleName, int right, int top);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Edge;
    bool Dragging = false;
    QPoint DragOffset;  // from the pointer to the window's top-left corner, while dragging by hand
};
