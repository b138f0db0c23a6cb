#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class FileDialogs;
class QWidget;

// "导出试题" of the chapter browser: the questions of a chapter and its sub-chapters,
// or only its wrong ones (the 错题本), written as an XLSX workbook in the import's
// template or as Moodle XML, chosen in the file-save dialog. Every outcome is a message.
namespace ChapterExport {

// The save dialog's filters: the workbook first.
QStringList filters();
// The path with the extension of the chosen filter when it has none of the two.
QString withExtension(const QString& path, const QString& filter);
// Asks where to write, writes and tells the outcome. Nothing happens when the dialog is cancelled.
void run(AppContext& ctx, FileDialogs& files, QWidget* parent, const QString& chapterCode, bool wrongOnly);

} // namespace ChapterExport
