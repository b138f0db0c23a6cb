/*
 * Checks that BankTextDocument::picture reads only pictures under the bank folder and data image
 * URIs, and that a text pane installed with it uses the same rule when it lays out images. The
 * fixture builds a pic folder holding a real PNG, a link named like a picture that points at a
 * device, and an oversized file, so each refused kind of source has a real file behind it.
 */
#include "question/BankTextDocument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes a 4 by 3 red image as PNG bytes in memory, used both as a shipped file and as a data
// URI.
QByteArray png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class BankPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString pic = folder.filePath(u"pic"_s);
        ASSERT_TRUE(QDir().mkpath(pic));
        QFile ok(pic + u"/ok.png"_s);
        ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
        ok.write(png());
        ok.close();
        // A link inside the folder whose target is a device outside it; the name alone looks like
        // a picture.
        ASSERT_TRUE(QFile::link(u"/dev/zero"_s, pic + u"/zero.png"_s));
        QFile big(pic + u"/big.png"_s);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The file is only grown to 17 MiB, with no image content, so it is refused for its size
        // before any decoding.
        ASSERT_TRUE(big.resize(17 * 1024 * 1024));
    }

    // Resolves source against the temporary folder as the bank folder.
    QImage picture(const QString& source) { return BankTextDocument::picture(folder.path(), source); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(BankPictures, onlyShippedPicturesAndDataImagesAreRead)
{
    const QString data = u"data:image/png;base64,"_s + QString::fromLatin1(png().toBase64());
    const struct
    {
        QString source;
        bool shown;
    } cases[] = {
        {u"pic/ok.png"_s, true},
        {data, true},
        {u"/dev/zero"_s, false},
        {u"file:///dev/zero"_s, false},
        {folder.filePath(u"pic/ok.png"_s), false},
        {u"pic/../pic/ok.png"_s, false},
        {u"pic/zero.png"_s, false},
        {u"pic/big.png"_s, false},
        {u"pic/missing.png"_s, false},
        {u"http://example.com/ok.png"_s, false},
        {u"data:text/plain,hello"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!picture(c.source).isNull(), c.shown) << c.source.left(60).toStdString();
}

TEST_F(BankPictures, aPaneShowsTheShippedPictureAndNeverReadsADevice)
{
    QTextEdit pane;
    // The pane's document loads its resources through BankTextDocument, with the temporary folder
    // as the bank folder.
    BankTextDocument::install(pane, folder.path());
    pane.setHtml(u"<p><img src=\"/dev/zero\"><img src=\"pic/zero.png\"><img src=\"pic/ok.png\"></p>"_s);
    pane.resize(300, 200);
    // Laying the text out asks for every picture; reading /dev/zero would never end.
    (void)pane.grab();
    const QTextDocument& document = *pane.document();
    EXPECT_FALSE(
        document.resource(QTextDocument::ImageResource, QUrl(u"pic/ok.png"_s)).value<QImage>().isNull());
    EXPECT_TRUE(
        document.resource(QTextDocument::ImageResource, QUrl(u"/dev/zero"_s)).value<QImage>().isNull());
    // A style sheet resource at the device path is refused as well as the image.
    EXPECT_TRUE(
        document.resource(QTextDocument::StyleSheetResource, QUrl(u"/dev/zero"_s)).toByteArray().isEmpty());
}
