#pragma once

#include "store/QuestionFile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <ostream>

namespace ImportTestFiles {

// A file of tests/import/data.
QByteArray data(const QString& name);
QString dataPath(const QString& name);
// A zip holding the named entries, deflated.
QByteArray zip(const QList<QPair<QString, QByteArray>>& entries);
// A workbook with one sheet of the given sheet XML (and shared strings when given).
QByteArray workbook(const QByteArray& sheetXml, const QByteArray& sharedStrings = {});
// "line type answer [options] {chapter} stem", one a question, to compare a whole file at once.
QStringList summary(const QuestionFile& file);
// "第N行：reason", one a refusal.
QStringList refusals(const QuestionFile& file);

} // namespace ImportTestFiles

// Every field, so that a failed comparison shows what differs.
void PrintTo(const FileQuestion& question, std::ostream* out);
