#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures, read in the format their file name gives.
namespace PictureFile {

// A null pixmap when the file is missing or not readable as its suffix says. Guessing the
// format from the content instead would load every image plugin of Qt on the first picture.
QPixmap load(const QString& path);

} // namespace PictureFile
