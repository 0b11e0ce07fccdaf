// Draws the program's pictures: the icon files of the desktop entry from the program symbol (at
// build time) and the word mark of the header logo kept in the resources.
//   vellumo-art icon SIZE FILE.png
//   vellumo-art logo FILE.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/ProgramIcon.h"

namespace {

// The program name as a word mark, twice the height the header shows it at; the header already
// shows the symbol on its left.
QImage LogoImage()
{
    constexpr int height = 152;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(84);
    font.setBold(true);
    const QString name = QStringLiteral("vellumo");
    const int textWidth = QFontMetrics(font).horizontalAdvance(name);
    QImage image(textWidth + 8, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A middle grey reads on the light and on the dark header alike.
    painter.setPen(QColor(0x8c, 0x8c, 0x8c));
    painter.setFont(font);
    painter.drawText(QRect(0, 0, textWidth + 8, height), Qt::AlignLeft | Qt::AlignVCenter, name);
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QImage image;
    QString file;
    if (args.size() == 4 && args[1] == QLatin1String("icon") && args[2].toInt() > 0) {
        image = ProgramSymbolImage(args[2].toInt());
        file = args[3];
    } else if (args.size() == 3 && args[1] == QLatin1String("logo")) {
        image = LogoImage();
        file = args[2];
    } else {
        std::fputs("usage: vellumo-art icon SIZE FILE.png | vellumo-art logo FILE.png\n", stderr);
        return 2;
    }
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
