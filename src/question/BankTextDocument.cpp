#include "BankTextDocument.h"

#include "store/PictureSource.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far above any picture a question needs, far below what would hurt.
constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;
constexpr int MaxDecodedMegabytes = 64;

QImage readBounded(QIODevice& device)
{
    QImageReader reader(&device);
    reader.setAllocationLimit(MaxDecodedMegabytes);
    return reader.read();
}

QImage dataImage(const QString& url)
{
    const qsizetype comma = url.indexOf(u',');
    if (comma < 0 || url.size() - comma > MaxPictureBytes * 2)
        return {};
    const QByteArray payload = url.mid(comma + 1).toLatin1();
    QByteArray bytes = url.left(comma).endsWith(u";base64"_s, Qt::CaseInsensitive)
                           ? QByteArray::fromBase64(payload)
                           : QByteArray::fromPercentEncoding(payload);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readBounded(buffer);
}

QImage shippedImage(const QString& programFolder, const QString& source)
{
    const QFileInfo file(QDir(programFolder).filePath(source));
    // Only a regular file of a sane size: a device or a fifo under pic/ is still refused.
    if (!file.isFile() || file.size() > MaxPictureBytes)
        return {};
    QFile device(file.filePath());
    if (!device.open(QIODevice::ReadOnly))
        return {};
    return readBounded(device);
}

} // namespace

BankTextDocument::BankTextDocument(const QString& programFolder, QObject* parent)
    : QTextDocument(parent), m_programFolder(programFolder)
{}

void BankTextDocument::install(QTextEdit& pane, const QString& programFolder)
{
    pane.setDocument(new BankTextDocument(programFolder, &pane));
}

QImage BankTextDocument::picture(const QString& programFolder, const QString& source)
{
    if (!PictureSource::isAllowed(source))
        return {};
    if (source.startsWith(u"data:"_s, Qt::CaseInsensitive))
        return dataImage(source);
    return shippedImage(programFolder, source);
}

QVariant BankTextDocument::loadResource(int type, const QUrl& name)
{
    // An empty value, never an invalid one: that would let Qt fetch the resource itself.
    if (type != QTextDocument::ImageResource)
        return QVariant(QByteArray());
    return QVariant(picture(m_programFolder, name.toString()));
}
