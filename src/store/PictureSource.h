#pragma once

#include <QString>

// The bank shows pictures from two places only: the program's pic/ folder and
// data: images inside the text. Anything else (an absolute path, a device, a
// link) could make a text pane read an arbitrary file.
namespace PictureSource {

bool isAllowed(const QString& source);
// The first picture source in HTML that is not allowed; a null QString when there is none.
QString firstForeign(const QString& html);

} // namespace PictureSource
