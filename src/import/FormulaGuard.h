#pragma once

#include <QString>

// A cell that a spreadsheet would take for a formula (= + - @, also after leading
// blanks, or a leading tab or CR) is written with one leading quote, so that neither
// the sheet nor a CSV saved from it runs it; reading takes exactly that quote off.
class FormulaGuard
{
public:
    static QString guarded(const QString& text);
    static QString unguarded(const QString& text);

private:
    static bool needsGuard(const QString& text);
};
