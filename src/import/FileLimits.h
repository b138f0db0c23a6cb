#pragma once

#include <QtGlobal>

// How much a question file may bring before it is refused whole.
namespace FileLimits {

inline constexpr qint64 FileBytes = 50 * 1024 * 1024;
inline constexpr qint64 EntryBytes = 64 * 1024 * 1024;  // one zip entry, inflated
inline constexpr qint64 TotalBytes = 200 * 1024 * 1024; // all zip entries read, inflated
inline constexpr int DataRows = 100000;
inline constexpr qsizetype CellChars = 1024 * 1024;
inline constexpr qint64 PictureBytes = 2 * 1024 * 1024; // one embedded picture, decoded

} // namespace FileLimits
