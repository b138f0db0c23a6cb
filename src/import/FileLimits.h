#pragma once

#include <QtGlobal>

// How much a question file may bring before it is refused whole.
namespace FileLimits {

inline constexpr qint64 FileBytes = 50 * 1024 * 1024;
inline constexpr qint64 EntryBytes = 64 * 1024 * 1024;  // one zip entry, inflated
inline constexpr qint64 TotalBytes = 200 * 1024 * 1024; // all zip entries read, inflated
inline constexpr int DataRows = 100000;
// All the text of a table's rows: shared strings can name one long text in every cell.
inline constexpr qint64 TableChars = 100 * 1000 * 1000;
inline constexpr qsizetype CellChars = 1024 * 1024; // a cell, or a question's text with its pictures

} // namespace FileLimits
