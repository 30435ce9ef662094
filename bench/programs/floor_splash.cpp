// The floor of the splash's start-up: a bare frameless window with the splash's picture and
// texts, made with nothing but Qt; it ends once painted. Linked like the program.
#include "startupprobe.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

int main(int argc, char *argv[])
{
    StartupProbe::arm("FloorSplash");
    QApplication app(argc, argv);
    QWidget splash(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    splash.setObjectName(QStringLiteral("FloorSplash"));
    splash.setFixedSize(428, 168);

    auto *picture = new QLabel(&splash);
    picture->setGeometry(27, 17, 132, 132);
    // Read the way the program reads its pictures: guessing the format loads every image plugin.
    QImageReader reader(QStringLiteral(":/lmbkIcon128.png"), "png");
    reader.setAutoDetectImageFormat(false);
    picture->setPixmap(QPixmap::fromImage(reader.read()));
    auto *name = new QLabel(QStringLiteral("Lumbrook"), &splash);
    name->setGeometry(147, 35, 245, 56);
    QFont nameFont = name->font();
    nameFont.setPixelSize(30);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    const std::pair<const char *, QRect> lines[] = {
        {"\u00A9 2026 The Lumbrook developers", QRect(171, 90, 200, 20)},
        {"Checking for newer version...", QRect(171, 128, 180, 20)},
    };
    for (const auto &[text, where] : lines) {
        auto *line = new QLabel(QString::fromUtf8(text), &splash);
        line->setGeometry(where);
        QFont small = line->font();
        small.setPixelSize(11);
        line->setFont(small);
    }

    splash.show();
    return app.exec();
}
