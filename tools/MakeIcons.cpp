// Draws the program's button and menu pictures (PNG, 64 × 64) into the folder given, and, when a
// second folder is given, the program's icon at the menu sizes into <side>x<side>/apps/ there (the
// scalable icon, desktop/velkora.svg, is the same drawing).
// Build by hand: g++ -std=c++20 -fPIC MakeIcons.cpp $(pkg-config --cflags --libs Qt6Gui) -o make-icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Colours shared by every picture: a dark ink for outlines, a blue accent, a warm red-orange and
// an off-white paper.
const QColor Ink(0x2b, 0x3a, 0x4a);
const QColor Accent(0x1f, 0x6f, 0xc5);
const QColor Warm(0xd9, 0x53, 0x3b);
const QColor Paper(0xfa, 0xfa, 0xf7);

// Draws one picture at side × side pixels and writes it as name.png in folder; the drawing
// functions always work in 64 × 64 units.
void Save(const QString& folder, const QString& name, const std::function<void(QPainter&)>& draw, int side = 64)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so anything the drawing leaves untouched stays
    // see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For side 16 the factor is 0.25, so a point drawn at (32, 32) lands at pixel (8, 8); line
    // widths shrink by the same factor.
    p.scale(side / 64.0, side / 64.0);  // drawings are on a 64 × 64 grid
    draw(p);
    // Ends the painter before saving, so nothing is still painting the image when it is written.
    p.end();
    image.save(folder + "/" + name + ".png");
}

// Round caps and joins keep short thick strokes and corners soft; the width defaults to 4 units.
QPen Stroke(const QColor& c, double w = 4) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A paper-filled rounded sheet with a 3-unit ink outline, used as the background in several
// pictures.
void Sheet(QPainter& p, QRectF r)
{
    p.setPen(Stroke(Ink, 3));
    p.setBrush(Paper);
    p.drawRoundedRect(r, 3, 3);
}

// A lens centred at (26, 26) with radius 17, a handle leading away to the lower right, and an
// accent minus sign; plus adds the vertical bar that makes it a plus.
void Magnifier(QPainter& p, bool plus)
{
    p.setPen(Stroke(Ink, 5));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(26, 26), 17, 17);
    p.drawLine(QPointF(39, 39), QPointF(56, 56));
    p.setPen(Stroke(Accent, 5));
    p.drawLine(QPointF(17, 26), QPointF(35, 26));
    if (plus)
        p.drawLine(QPointF(26, 17), QPointF(26, 35));
}

void Chip(QPainter& p)
{
    p.setPen(Stroke(Ink, 3));
    // Four pins at x = 20, 28, 36 and 44, above and below the body; they meet its edges at y 14
    // and 50.
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(20 + 8 * i, 8), QPointF(20 + 8 * i, 14));
        p.drawLine(QPointF(20 + 8 * i, 50), QPointF(20 + 8 * i, 56));
    }
    // The ink pen is still set, so the body is outlined as well as filled.
    p.setBrush(QColor(0x3d, 0x4f, 0x62));
    p.drawRoundedRect(QRectF(12, 14, 40, 36), 4, 4);
}

// Two cubic segments meet at the centre (32, 32) and draw one wave; the letter sits in the 30 × 30
// box at the top right.
void CurveIcon(QPainter& p, const QColor& c, const QString& letter)
{
    QPainterPath wave;
    wave.moveTo(4, 40);
    wave.cubicTo(16, 10, 26, 10, 32, 32);
    wave.cubicTo(38, 54, 48, 54, 60, 24);
    p.setPen(Stroke(c, 6));
    p.drawPath(wave);
    QFont f("DejaVu Sans", 22, QFont::Bold);
    p.setFont(f);
    // A pen built from a colour alone has the default width; drawText takes only its colour.
    p.setPen(Ink);
    p.drawText(QRectF(34, 0, 30, 30), Qt::AlignCenter, letter);
}

// The app icon is an accent square inset 2 units with corner radius 12, with a paper-coloured wave
// close to the curve pictures' one.
void AppIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QPainterPath wave;
    wave.moveTo(8, 36);
    wave.cubicTo(20, 6, 28, 6, 32, 32);
    wave.cubicTo(36, 58, 44, 58, 56, 26);
    p.setPen(Stroke(Paper, 6));
    p.drawPath(wave);
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object is created before any drawing, as QPainter needs for text and
    // fonts.
    QGuiApplication app(argc, argv);
    // With no argument the pictures go to the current folder.
    const QString dir = argc > 1 ? argv[1] : ".";

    Save(dir, "open", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        // The folder back, with its tab, is drawn first; the lighter open flap is painted over its
        // lower part.
        p.drawPolygon(QPolygonF({{6, 16}, {24, 16}, {28, 22}, {56, 22}, {56, 52}, {6, 52}}));
        p.setBrush(QColor(0xf7, 0xd7, 0x7e));
        p.drawPolygon(QPolygonF({{6, 52}, {14, 30}, {62, 30}, {56, 52}}));
    });
    Save(dir, "save", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 4, 4);
        p.setBrush(Paper);
        p.drawRect(QRectF(18, 8, 28, 18));
        p.setBrush(QColor(0xd5, 0xdd, 0xe6));
        p.drawRect(QRectF(16, 36, 32, 20));
        p.setBrush(Ink);
        p.drawRect(QRectF(36, 12, 6, 10));
    });
    Save(dir, "print", [](QPainter& p) {
        Sheet(p, QRectF(18, 6, 28, 20));
        p.setPen(Stroke(Ink, 3));
        p.setBrush(QColor(0x8a, 0x97, 0xa5));
        p.drawRoundedRect(QRectF(6, 24, 52, 22), 4, 4);
        Sheet(p, QRectF(16, 38, 32, 20));
        p.setPen(Stroke(Accent, 2));
        p.drawLine(QPointF(22, 46), QPointF(42, 46));
        p.drawLine(QPointF(22, 52), QPointF(36, 52));
    });
    Save(dir, "export-csv", [](QPainter& p) {
        Sheet(p, QRectF(8, 6, 48, 52));
        p.setPen(Stroke(Ink, 2));
        // y takes the values 18, 28 and 38 (48 is past 46), giving three row lines across the
        // sheet.
        for (int y = 18; y <= 46; y += 10)
            p.drawLine(QPointF(8, y), QPointF(56, y));
        p.drawLine(QPointF(24, 6), QPointF(24, 58));
        p.drawLine(QPointF(40, 6), QPointF(40, 58));
        p.setBrush(QColor(0x2e, 0x9e, 0x5b));
        p.setPen(Qt::NoPen);
        // The green header band is drawn last, without a pen, so it covers the grid lines in the
        // top row.
        p.drawRect(QRectF(9, 7, 47, 11));
    });
    Save(dir, "export-bmp", [](QPainter& p) {
        Sheet(p, QRectF(6, 10, 52, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        p.drawEllipse(QPointF(44, 22), 6, 6);
        p.setBrush(QColor(0x2e, 0x9e, 0x5b));
        p.drawPolygon(QPolygonF({{8, 52}, {24, 28}, {36, 44}, {42, 36}, {56, 52}}));
    });
    Save(dir, "realtime", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(Paper);
        p.drawEllipse(QPointF(32, 32), 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(Warm);
        p.drawEllipse(QPointF(32, 32), 14, 14);
    });
    Save(dir, "record-memory", [](QPainter& p) {
        Chip(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Warm);
        p.drawEllipse(QPointF(32, 32), 9, 9);
    });
    Save(dir, "read-memory", [](QPainter& p) {
        Chip(p);
        p.setPen(Stroke(Paper, 4));
        p.drawLine(QPointF(32, 20), QPointF(32, 42));
        p.drawLine(QPointF(24, 34), QPointF(32, 42));
        p.drawLine(QPointF(40, 34), QPointF(32, 42));
    });
    Save(dir, "markers-v", [](QPainter& p) {
        Sheet(p, QRectF(6, 8, 52, 48));
        p.setPen(Stroke(Warm, 4));
        p.drawLine(QPointF(22, 12), QPointF(22, 52));
        p.drawLine(QPointF(42, 12), QPointF(42, 52));
    });
    Save(dir, "measurements", [](QPainter& p) {
        Sheet(p, QRectF(6, 8, 52, 48));
        p.setPen(Stroke(Warm, 3));
        p.drawLine(QPointF(16, 12), QPointF(16, 52));
        p.drawLine(QPointF(48, 12), QPointF(48, 52));
        p.setPen(Stroke(Accent, 3));
        p.drawLine(QPointF(20, 44), QPointF(44, 44));
        p.drawLine(QPointF(20, 44), QPointF(25, 40));
        p.drawLine(QPointF(20, 44), QPointF(25, 48));
        p.drawLine(QPointF(44, 44), QPointF(39, 40));
        p.drawLine(QPointF(44, 44), QPointF(39, 48));
        p.setPen(Stroke(Ink, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({{32, 16}, {40, 32}, {24, 32}}));
    });
    Save(dir, "note", [](QPainter& p) {
        Sheet(p, QRectF(10, 6, 40, 52));
        p.setPen(Stroke(QColor(0x8a, 0x97, 0xa5), 3));
        for (int y : {20, 30, 40})
            p.drawLine(QPointF(17, y), QPointF(43, y));
        p.setPen(Stroke(Warm, 5));
        p.drawLine(QPointF(30, 48), QPointF(54, 20));
        p.setPen(Stroke(Ink, 3));
        p.drawLine(QPointF(26, 54), QPointF(30, 48));
    });
    Save(dir, "projector", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(6, 8, 52, 34), 3, 3);
        p.setPen(Stroke(Warm, 5));
        // The warm zigzag on the screen is drawn after the screen, so it stays on top.
        p.drawPolyline(QPolygonF({{12, 34}, {22, 20}, {32, 30}, {42, 14}, {52, 24}}));
        p.setPen(Stroke(Ink, 4));
        p.drawLine(QPointF(32, 42), QPointF(32, 52));
        p.drawLine(QPointF(20, 56), QPointF(44, 56));
    });
    Save(dir, "kept-runs", [](QPainter& p) {
        Sheet(p, QRectF(16, 6, 40, 30));
        Sheet(p, QRectF(11, 14, 40, 30));
        Sheet(p, QRectF(6, 22, 40, 30));
        p.setPen(Stroke(Warm, 3));
        p.drawPolyline(QPolygonF({{10, 42}, {18, 32}, {26, 40}, {34, 30}, {42, 36}}));
        p.setPen(Stroke(Accent, 4));
        p.drawEllipse(QPointF(48, 48), 9, 9);
        p.drawLine(QPointF(48, 48), QPointF(48, 43));
        p.drawLine(QPointF(48, 48), QPointF(52, 50));
    });
    Save(dir, "language", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(QColor(0xe8, 0xf1, 0xfb));
        p.drawEllipse(QPointF(32, 32), 24, 24);
        p.setBrush(Qt::NoBrush);
        p.setPen(Stroke(Accent, 3));
        p.drawEllipse(QPointF(32, 32), 10, 24);
        p.drawLine(QPointF(32, 8), QPointF(32, 56));
        p.drawLine(QPointF(9, 32), QPointF(55, 32));
        p.drawLine(QPointF(13, 20), QPointF(51, 20));
        p.drawLine(QPointF(13, 44), QPointF(51, 44));
    });
    Save(dir, "more", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        for (double x : {14.0, 32.0, 50.0})
            p.drawEllipse(QPointF(x, 32), 5.5, 5.5);
    });
    Save(dir, "markers-h", [](QPainter& p) {
        Sheet(p, QRectF(6, 8, 52, 48));
        p.setPen(Stroke(Accent, 4));
        p.drawLine(QPointF(10, 22), QPointF(54, 22));
        p.drawLine(QPointF(10, 42), QPointF(54, 42));
    });
    Save(dir, "grid", [](QPainter& p) {
        Sheet(p, QRectF(6, 8, 52, 48));
        p.setPen(QPen(QColor(0x8a, 0x97, 0xa5), 2, Qt::DotLine));
        // i runs 1 to 3: vertical lines at x = 19, 32, 45 and horizontal lines at y = 20, 32, 44
        // split the sheet into a 4 × 4 grid.
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(6 + 13 * i, 10), QPointF(6 + 13 * i, 54));
            p.drawLine(QPointF(8, 8 + 12 * i), QPointF(56, 8 + 12 * i));
        }
    });
    Save(dir, "zoom", [](QPainter& p) { Magnifier(p, true); });
    Save(dir, "unzoom", [](QPainter& p) { Magnifier(p, false); });
    Save(dir, "parameters", [](QPainter& p) {
        p.setPen(Stroke(Ink, 4));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(10, 16 + 16 * i), QPointF(54, 16 + 16 * i));
        p.setBrush(Accent);
        p.setPen(Stroke(Ink, 3));
        p.drawEllipse(QPointF(22, 16), 6, 6);
        p.drawEllipse(QPointF(42, 32), 6, 6);
        p.drawEllipse(QPointF(28, 48), 6, 6);
    });
    Save(dir, "connect", [](QPainter& p) {
        p.setPen(Stroke(Ink, 3));
        p.setBrush(QColor(0x3d, 0x4f, 0x62));
        p.drawRoundedRect(QRectF(8, 36, 22, 20), 3, 3);
        p.setPen(Stroke(Accent, 4));
        p.setBrush(Qt::NoBrush);
        // r takes 12, 24 and 36, giving three arcs around (19, 46); Qt angles are in sixteenths of
        // a degree, so 0 to 90 * 16 is the quarter from the right round to the top.
        for (int r = 12; r <= 36; r += 12)
            p.drawArc(QRectF(19 - r, 46 - r, 2 * r, 2 * r), 0, 90 * 16);
    });
    Save(dir, "curve-x", [](QPainter& p) { CurveIcon(p, QColor(0xdc, 0, 0), "X"); });
    Save(dir, "curve-y", [](QPainter& p) { CurveIcon(p, QColor(0, 0xc8, 0), "Y"); });
    Save(dir, "curve-z", [](QPainter& p) { CurveIcon(p, QColor(0, 0, 0xc8), "Z"); });
    // The label "|v|" is longer than one letter but is centred in the same 30 × 30 box.
    Save(dir, "curve-m", [](QPainter& p) { CurveIcon(p, QColor(0xf0, 0xa0, 0), "|v|"); });
    // The app icon is also written at 64 × 64 into the first folder alongside the other pictures.
    Save(dir, "velkora", AppIcon);
    if (argc > 2) {
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // With argv[2] = "share/icons" and side 48, the folder is "share/icons/48x48/apps",
            // since %2 is filled twice from the one argument.
            const QString folder = QString("%1/%2x%2/apps").arg(argv[2]).arg(side);
            // mkpath creates any missing parent folders in that path.
            QDir().mkpath(folder);
            // Passing side makes Save scale the 64-unit drawing, so 256 doubles it to a factor of
            // 4.
            Save(folder, "velkora", AppIcon, side);
        }
    }
    // Returns 0 whether or not the images could be written.
    return 0;
}
