#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class TDM1;

// Where imported questions go: one existing leaf chapter, or chapters made from the
// file's chapter paths under a parent the user picked. New chapters get free codes of
// the scheme (1, 2, 4 and 6 characters; questions only under 6): a 2-character parent
// gets 4- and 6-character children, a path deeper than the levels left is folded into
// the deepest one, a shorter one repeats its last name down to a leaf, and a question
// without a path goes into one chapter named after the file. A child with the same
// name as a path's step is used again rather than made twice.
class ImportChapters
{
public:
    struct Chapter
    {
        QString code;
        QString name;    // C2
        QString caption; // C1_1: the names from the subject down
        QString bh;      // sorts right after the parent's existing rows
        bool isNew = false;
    };

    // Thrown as StoreError when the chapter is no leaf of the bank.
    static ImportChapters intoChapter(TDM1& dm, const QString& code);
    // Thrown as StoreError when the parent is missing or cannot have children.
    static ImportChapters underParent(TDM1& dm, const QString& parent, const QString& fileName);

    // The leaf chapter for a question with this path; plans the new chapters it needs.
    // Thrown as StoreError when the parent has no free code left.
    QString leafFor(const QStringList& path);
    // Every chapter a leaf has been asked for, with the new ones on its way, parents first.
    const QVector<Chapter>& planned() const { return m_planned; }
    const Chapter& chapter(const QString& code) const;

private:
    struct Row
    {
        QString code;
        QString name;
        QString caption;
        QString bh;
    };

    explicit ImportChapters(TDM1& dm);
    QString child(const QString& parent, int length, const QString& name);
    QString freeCode(const QString& parent, int length);
    QString childBh(const QString& parent);
    QStringList steps(const QStringList& path) const;

    QHash<QString, Row> m_rows; // by code folded to upper case
    QSet<QString> m_taken;      // every code and every prefix of one, upper case
    QHash<QString, int> m_newChildren;
    QHash<QString, QString> m_children; // parent + name -> the child the path steps into
    QHash<QString, QString> m_childBase;
    QVector<Chapter> m_planned;
    QHash<QString, qsizetype> m_plannedIndex;
    QString m_fixed;
    QString m_parent;
    QString m_fileName;
};
