/*
 * Declares a reader whose only public step is read(). The private helpers are the stages read()
 * chains: locate the sheet, load the shared strings, then read sheet, row and cell. The forward
 * declarations keep the XML reader, table and package types out of this header.
 */
#pragma once

#include "store/QuestionFile.h"

class QXmlStreamReader;
class QuestionTable;
class XlsxPackage;

// An XLSX workbook's first sheet as questions (header row, one question a row).
class XlsxQuestionReader
{
public:
    static QuestionFile read(const QByteArray& bytes);

private:
    // sharedStringsPath is an output parameter, filled alongside the returned sheet path.
    static QString firstSheetPath(XlsxPackage& package, QString& sharedStringsPath);
    static QStringList sharedStrings(const QByteArray& xml, const QString& what);
    static void readSheet(const QByteArray& xml, const QString& what, const QStringList& strings,
                          QuestionTable& table);
    static QStringList readRow(QXmlStreamReader& xml, const QString& what, const QStringList& strings,
                               int row);
    static QString readCell(QXmlStreamReader& xml, const QString& what, const QStringList& strings);
    static QString richText(QXmlStreamReader& xml, const QString& what);
};
