#pragma once

#include <QString>

class TDM1;

// Merges an upgrade file into the open bank: the one entry point for the upgrade
// window, the benchmark and the fuzz target. No widget, no prompt: the caller shows
// the message.
//
// The file is hostile until checked. It is opened read-only and immutable on a
// connection of its own with the bank's safety settings and must pass quick_check;
// tab_sj must be a plain table with the bank's columns. Then, in this order: its
// product must be one the bank carries (Foreign otherwise, also for an empty or
// blank tab_sj) and its upgrade id must not be in the bank (AlreadyMerged). The five
// content tables must be plain tables with the bank's columns; a backup of the bank is
// taken; then tab_kmmc, tab_exer, tab_answ, tab_rule and tab_fgmc are appended, column
// by column by name with bound values, and the identity row goes into tab_sj, all in
// one transaction of the bank, with the new questions put in the search index. Rich
// text may show pictures only from pic/ or data: images: a file with any other picture
// source is refused whole, never stripped. Counters of rows already in the bank are
// left as they are; the appended rows bring their own.
//
// Whatever the outcome other than Merged, the bank is exactly as it was before.
class UpgradeMerge
{
public:
    enum class Outcome
    {
        Merged,        // committed; the message names the backup taken first
        CannotOpen,    // not a readable, sound upgrade file (missing, damaged, no usable tab_sj)
        Foreign,       // belongs to another product, or carries no identity
        AlreadyMerged, // its upgrade id is already recorded in the bank
        Failed         // refused or rolled back: bad table, foreign picture, duplicate key, no backup
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        // For the user: the fixed first line ("升级成功！", "无法打开升级文件！", "升级文件不属于本软件！",
        // "您已升级过了！", "升级失败！"), then, on its own line, what happened or why, when there is more to
        // say.
        QString message;
        // The backup taken before the merge; empty when none was taken.
        QString backupPath;
        // Rows appended to tab_answ (the new questions); 0 unless merged.
        int questions = 0;
    };

    // path: the file as the user chose it (no trimming here). Never throws.
    static Result run(TDM1& dm, const QString& path);
};
