#pragma once

#include <QString>
#include <QStringList>

// One question as a question file states it, before it is checked against the bank.
struct FileQuestion
{
    int line = 0;     // 1-based row (table formats: the sheet row, header = row 1) or line where it starts
    QString typeName; // as the file names the type, for messages ("单项选择题", "multichoice")
    int type = 0; // bank type id: 61 单选, 65 多选, 66 不定项, 62 判断, 70 简答/主观, 64 案例分析
    QString stem;            // text as the file gives it
    bool stemIsHtml = false; // only where the format carries HTML; otherwise plain text that must stay text
    QStringList options;     // option texts in order A.. (empty for 判断/主观)
    QString answer; // letters "A".."F" in order for choices, "A" (对) / "B" (错) for 判断, "1" for 主观
    QString referenceAnswer; // a 主观 question's answer text from the file, may be empty
    QString explanation;     // 解析, may be empty
    bool explanationIsHtml = false;
    QStringList chapterPath; // chapter/category path from the file, outermost first; empty when none
    QStringList points;      // knowledge-point codes named by the file

    bool operator==(const FileQuestion&) const = default;
};
