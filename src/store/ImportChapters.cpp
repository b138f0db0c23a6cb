/*
 * Plans the chapters that imported questions go into. The constructor loads every chapter row of
 * tab_kmmc, keyed by its upper-cased code, and puts every prefix of every chapter code and of
 * every A10 code of tab_answ into m_taken. intoChapter pins one existing leaf; underParent instead
 * lets leafFor turn each question's path into chapters below a parent. For each step of the path,
 * child reuses a child already planned under the same parent and name, or an existing row of that
 * name, or makes a new one with freeCode and childBh. A new chapter is added to m_rows and m_taken
 * so that later searches find it and later codes avoid it. m_planned collects each chapter in the
 * order it was first reached, so a parent always comes before its children.
 */
#include "ImportChapters.h"

#include "CodeSchemes.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Digits come before letters, so freeCode hands out the lowest free code in this order.
const QString CodeCharacters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
// The chapter browser hides this code.
const QString HiddenCode = u"XX"_s;
// The code lengths of the levels, shortest first; nextLength steps through them.
constexpr int ChapterLengths[] = {1, 2, 4, 6};

// Returns the next level's length above length, or 0 when there is none: 2 gives 4, 3 gives 4, and
// 6 gives 0.
int nextLength(int length)
{
    for (int candidate : ChapterLengths) {
        if (candidate > length)
            return candidate;
    }
    return 0;
}

// "0A12" adds "0", "0A", "0A1" and "0A12". A candidate that is the start of a longer code counts
// as taken, even when that longer code has no row of its own.
void addPrefixes(QSet<QString>& taken, const QString& code)
{
    const QString upper = code.toUpper();
    for (qsizetype length = 1; length <= upper.size(); ++length)
        taken.insert(upper.left(length));
}

// Every suffix of the given length over the code characters, in order; "00" reads badly.
QStringList suffixes(int length)
{
    QStringList all;
    if (length == 1) {
        for (QChar c : CodeCharacters)
            all.append(QString(c));
        return all;
    }
    // Every length other than 1 gets two characters. A level adds only 1 character (1 to 2) or 2
    // characters (2 to 4, 4 to 6). This gives 36 × 36 − 1 = 1295 two-character suffixes.
    for (QChar first : CodeCharacters) {
        for (QChar second : CodeCharacters) {
            if (first != u'0' || second != u'0')
                all.append(QString(first) + second);
        }
    }
    return all;
}

} // namespace

ImportChapters::ImportChapters(TDM1& dm)
{
    sqlGuarded([&] {
        StatementReader chapters(dm, u"SELECT C1, C2, C1_1, bh FROM tab_kmmc"_s);
        while (chapters->executeStep()) {
            const Row row{StatementBinding::text(*chapters, 0), StatementBinding::text(*chapters, 1),
                          StatementBinding::text(*chapters, 2), StatementBinding::text(*chapters, 3)};
            // Codes that differ only in case share one key, and the row read last replaces the
            // earlier one.
            m_rows.insert(row.code.toUpper(), row);
            addPrefixes(m_taken, row.code);
        }
        // A question may be filed under a code that has no chapter row: its code is taken too.
        StatementReader filed(dm, u"SELECT DISTINCT A10 FROM tab_answ"_s);
        while (filed->executeStep())
            addPrefixes(m_taken, StatementBinding::text(*filed, 0));
    });
}

// The code is matched without regard to case. m_fixed makes leafFor return this one leaf for every
// path, and the leaf is the only planned chapter, at index 0.
ImportChapters ImportChapters::intoChapter(TDM1& dm, const QString& code)
{
    ImportChapters chapters(dm);
    const auto row = chapters.m_rows.constFind(code.toUpper());
    if (row == chapters.m_rows.cend())
        throw StoreError(u"题库中没有章节“%1”。"_s.arg(code));
    if (row->code.size() != CodeSchemes::LeafChapterLength)
        throw StoreError(u"请选择具体章节目录！试题只能放入 6 位代码的章节，“%1”不是。"_s.arg(row->name));
    chapters.m_fixed = row->code;
    chapters.m_planned.append({row->code, row->name, row->caption, row->bh, false});
    chapters.m_plannedIndex.insert(row->code, 0);
    return chapters;
}

ImportChapters ImportChapters::underParent(TDM1& dm, const QString& parent, const QString& fileName)
{
    ImportChapters chapters(dm);
    const auto row = chapters.m_rows.constFind(parent.toUpper());
    if (row == chapters.m_rows.cend())
        throw StoreError(u"题库中没有章节“%1”。"_s.arg(parent));
    // Only subjects and chapters of 2 or 4 characters pass, and each of them has a level below it.
    if (nextLength(int(row->code.size())) == 0 ||
        (row->code.size() != 1 && row->code.size() != 2 && row->code.size() != 4))
        throw StoreError(u"章节“%1”下不能再建章节：请选择科目或 2、4 位代码的章节。"_s.arg(row->name));
    // The row's own spelling of the code is kept, not the caller's.
    chapters.m_parent = row->code;
    // A blank file name falls back to a default name, which steps uses for a question that has no
    // path.
    chapters.m_fileName = fileName.trimmed().isEmpty() ? u"导入的试题"_s : fileName.trimmed();
    return chapters;
}

const ImportChapters::Chapter& ImportChapters::chapter(const QString& code) const
{
    // An unknown code gives index 0, the first planned chapter. code should therefore be one that
    // leafFor returned, in the same spelling.
    return m_planned[m_plannedIndex.value(code)];
}

// The names a path takes at the levels below the parent.
QStringList ImportChapters::steps(const QStringList& path) const
{
    // Blank steps are dropped and runs of whitespace are collapsed. Under a 2-character parent
    // there are two levels: ["A","B","C"] becomes ["A","B / C"], ["A"] becomes ["A","A"], and []
    // becomes [file name, file name].
    QStringList names;
    for (const QString& step : path) {
        if (!step.simplified().isEmpty())
            names.append(step.simplified());
    }
    if (names.isEmpty())
        names.append(m_fileName);
    int levels = 0;
    for (int length = nextLength(int(m_parent.size())); length != 0; length = nextLength(length))
        ++levels;
    if (names.size() > levels) {
        const QStringList deepest = names.mid(levels - 1);
        names = names.mid(0, levels - 1);
        names.append(deepest.join(u" / "_s));
    }
    while (names.size() < levels)
        names.append(names.last());
    return names;
}

QString ImportChapters::leafFor(const QStringList& path)
{
    if (!m_fixed.isEmpty())
        return m_fixed;
    QString code = m_parent;
    // Each name goes one level deeper, so the code returned has the length of the last level.
    for (const QString& name : steps(path))
        code = child(code, nextLength(int(code.size())), name);
    return code;
}

QString ImportChapters::child(const QString& parent, int length, const QString& name)
{
    // The separator keeps the parent and the name apart in the key, so each parent and name pair
    // is planned only once.
    const QString key = parent.toUpper() + u'\x1f' + name;
    if (const auto known = m_children.constFind(key); known != m_children.cend())
        return *known;
    Chapter chapter;
    // The first row that matches in QHash order is taken, so which row is chosen among several of
    // the same name under one parent is not defined. The name must match exactly, including case.
    for (const Row& row : std::as_const(m_rows)) {
        if (row.code.size() == length && row.code.startsWith(parent, Qt::CaseInsensitive) &&
            row.name == name) {
            chapter = {row.code, row.name, row.caption, row.bh, false};
            break;
        }
    }
    if (chapter.code.isEmpty()) {
        const Row& above = m_rows.value(parent.toUpper());
        const QString aboveCaption = above.caption.isEmpty() ? above.name : above.caption;
        // The caption continues the parent's caption, or the parent's name when it has none.
        chapter = {freeCode(parent, length), name, aboveCaption + u" › "_s + name, childBh(parent), true};
        // Adding the row lets the next level use it as a parent for its caption and subtree, and
        // adding its prefixes keeps freeCode from giving out this code again.
        m_rows.insert(chapter.code.toUpper(), {chapter.code, chapter.name, chapter.caption, chapter.bh});
        addPrefixes(m_taken, chapter.code);
    }
    // The index is read before the append, so it is the position the chapter takes.
    m_plannedIndex.insert(chapter.code, m_planned.size());
    m_planned.append(chapter);
    m_children.insert(key, chapter.code);
    return chapter.code;
}

QString ImportChapters::freeCode(const QString& parent, int length)
{
    // Under parent "0A" at length 4 the first candidate is "0A01", because "0A00" is never made.
    // The hidden code can only come up for the 2-character child of "X".
    for (const QString& suffix : suffixes(length - int(parent.size()))) {
        const QString code = parent + suffix;
        if (!m_taken.contains(code.toUpper()) && code.toUpper() != HiddenCode)
            return code;
    }
    throw StoreError(u"章节“%1”下已没有空闲的章节代码。"_s.arg(m_rows.value(parent.toUpper()).name));
}

// After the parent's whole subtree as it was when its first new child came, and after the
// new siblings made before: "0012" is followed by "0012.0001", "0012.0001.0001", "0012.0002".
QString ImportChapters::childBh(const QString& parent)
{
    // The base is computed once per parent. Later on, m_rows also holds the new children, and
    // their bh values would otherwise move the base.
    const QString key = parent.toUpper();
    if (!m_childBase.contains(key)) {
        QString last;
        for (const Row& row : std::as_const(m_rows)) {
            // The scan includes the parent's own row. With no bh anywhere the base is empty and
            // the first child gets ".0001". bh values are compared as text.
            if (row.code.startsWith(parent, Qt::CaseInsensitive) && row.bh > last)
                last = row.bh;
        }
        m_childBase.insert(key, last);
    }
    // rightJustified only pads, so a 10000th child would get five digits.
    const int number = ++m_newChildren[key];
    return m_childBase.value(key) + u'.' + QString::number(number).rightJustified(4, u'0');
}
