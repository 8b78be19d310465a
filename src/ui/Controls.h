#pragma once
// Looks the windows share: the captions of the group boxes and the bold whole-number edit boxes.
#include <QRect>
#include <QString>

class QFont;
class QGroupBox;
class QLineEdit;
class QWidget;

// Arial italic, navy, at the given size.
void StyleCaption(QGroupBox* box, int points);

// A bold one-line edit for a whole number, at geometry inside parent.
QLineEdit* WholeNumberBox(QWidget* parent, const char* name, const QString& text, const QString& accessibleName,
                          QRect geometry, const QFont& font);
