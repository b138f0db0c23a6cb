// velmarin-picgen OUTDIR: paints every picture of the program into OUTDIR.
// velmarin-picgen --icons THEMEDIR: paints the program's icon into a hicolor theme tree.
#include "PictureSet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

QVector<Picture> iconPictures()
{
    QVector<Picture> icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icons.append({QStringLiteral("%1x%1/apps/velmarin.png").arg(size), [size] {
                          return appIcon(size);
                      }});
    return icons;
}

QVector<Picture> programPictures()
{
    QVector<Picture> all = appPictures();
    all += practicePictures();
    all += studyPictures();
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && qstrcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: velmarin-picgen OUTDIR | velmarin-picgen --icons THEMEDIR\n");
        return 2;
    }
    const char* folder = argv[argc - 1];
    const QDir out(QString::fromLocal8Bit(folder));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmarin-picgen: cannot create %s\n", folder);
        return 1;
    }
    for (const Picture& picture : icons ? iconPictures() : programPictures()) {
        const QString path = out.filePath(picture.fileName);
        out.mkpath(QFileInfo(path).absolutePath());
        // A light deflate level: the menu background is decoded on every start, and inflates in
        // about two thirds of the time for a file less than twice as large (no effect on BMP).
        if (!picture.paint().save(path, nullptr, 80)) {
            std::fprintf(stderr, "velmarin-picgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
