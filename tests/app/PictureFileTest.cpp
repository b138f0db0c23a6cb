/*
 * Checks PictureFile::load with real files that QImage writes into a temporary folder. A picture
 * whose content matches its suffix, in any letter case, must come back whole. A missing file, a
 * mismatched one or one that is not a picture must give a null pixmap.
 */
#include "ui/PictureFile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(PictureFile, ReadsEachPictureInTheFormatItsSuffixNames)
{
    QTemporaryDir dir;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x6f, 0x8f));
    for (const QString& name : {u"face.png"_s, u"face.bmp"_s, u"FACE.PNG"_s}) {
        const QString path = dir.filePath(name);
        // The format passed to save is the suffix in capitals, so FACE.PNG and face.png are both
        // written as PNG and differ only in the case of the name.
        ASSERT_TRUE(image.save(path, QFileInfo(path).suffix().toUpper().toLatin1().constData()));
        const QPixmap picture = PictureFile::load(path);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.size(), image.size());
        EXPECT_EQ(picture.toImage().pixelColor(5, 3), QColor(0x2f, 0x6f, 0x8f));
    }
}

TEST(PictureFile, AMissingFileOrOneWhoseContentIsNotItsSuffixGivesNoPicture)
{
    QTemporaryDir dir;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Real BMP content under a .png name, so load must not accept a file whose content differs
    // from what its suffix names.
    ASSERT_TRUE(image.save(dir.filePath(u"really-a-bmp.png"_s), "BMP"));
    QFile text(dir.filePath(u"notes.png"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    for (const QString& name : {u"missing.png"_s, u"really-a-bmp.png"_s, u"notes.png"_s})
        EXPECT_TRUE(PictureFile::load(dir.filePath(name)).isNull()) << name.toStdString();
}

} // namespace
