/*
 * Gives the windows a shared look for group-box captions and whole-number edit boxes. Each helper
 * sets only the font, palette, names and geometry, and leaves any layout or signal wiring to its
 * caller.
 */
#include "ui/Controls.h"

#include <QGroupBox>
#include <QLineEdit>

void StyleCaption(QGroupBox* box, int points)
{
    QFont font("Arial", points);
    font.setItalic(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    box->setPalette(palette);
}

QLineEdit* WholeNumberBox(QWidget* parent, const char* name, const QString& text, const QString& accessibleName,
                          QRect geometry, const QFont& font)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(geometry);
    // A copy, so the caller's font is left as it was, and an italic caption font comes out upright
    // here.
    QFont bold = font;
    bold.setItalic(false);
    bold.setBold(true);
    box->setFont(bold);
    return box;
}
