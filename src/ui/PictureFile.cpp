/*
 * Loads a picture in the format its suffix names, with content sniffing turned off.
 */
#include "PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

QPixmap load(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

} // namespace PictureFile
