/*
 * Parses free-form numbered question text line by line. TextParser keeps one open question: a
 * numbered line begins it, and later lines become options, the answer, the explanation, or a
 * continuation of whichever part came last. The next numbered line or heading closes it through
 * finish, which appends a question or a refusal to the shared QuestionFile. Chapter and type
 * headings set state that each later question copies when it begins, and read calls finish once
 * more after the last line.
 */
#include "TextQuestionReader.h"

#include "FileAnswer.h"
#include "QuestionTypeNames.h"
#include "TextDecoding.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Part
{
    Stem,
    Options,
    Answer,
    Explanation
};

const QRegularExpression& questionStart()
{
    // Matches "12. …", "12、…", "(12) …" or "（12）…", with an optional 【tag】 before or after the
    // number; the lookahead keeps "3.5 米" from starting question 3. Group 5 holds the rest of the
    // line.
    static const QRegularExpression pattern(
        u"^\\s*(?:【([^】]{1,12})】\\s*)?(?:(\\d{1,5})\\s*[.、．](?!\\d)|[（(]\\s*(\\d{1,5})\\s*[)）])\\s*"
        "(?:【([^】]{1,12})】)?\\s*(.*)$"_s);
    return pattern;
}

const QRegularExpression& optionMark()
{
    // The lookbehind stops a letter inside a Latin word from counting as an option mark.
    static const QRegularExpression pattern(u"(?<![A-Za-z])([A-F])\\s*[.、．)）]\\s*"_s);
    return pattern;
}

const QRegularExpression& answerLine()
{
    static const QRegularExpression pattern(
        u"^\\s*(?:【(?:正确答案|参考答案|答案)】|(?:正确答案|参考答案|答案)\\s*[:：])\\s*(.*)$"_s);
    return pattern;
}

const QRegularExpression& explanationLine()
{
    static const QRegularExpression pattern(
        u"^\\s*(?:【(?:答案解析|试题解析|解析)】|(?:答案解析|试题解析|解析)\\s*[:：])\\s*(.*)$"_s);
    return pattern;
}

// The options of a line that starts with "A." and may hold "B." "C." after it;
// letters must follow on from next (A for a fresh list).
QStringList optionsOf(const QString& line, QChar next)
{
    QStringList options;
    qsizetype textFrom = -1;
    for (const QRegularExpressionMatch& match : optionMark().globalMatch(line)) {
        // Marks out of sequence are skipped, so "A.甲 C.丙" gives the single option "甲 C.丙"; with
        // next 'C', "C.丙 D.丁" gives {"丙", "丁"}.
        if (match.captured(1)[0] != next)
            continue;
        // Text before the first expected mark means this is not an option line, and the empty
        // result tells the caller so.
        if (textFrom < 0 && !line.left(match.capturedStart()).trimmed().isEmpty())
            return {};
        if (textFrom >= 0)
            options.append(line.mid(textFrom, match.capturedStart() - textFrom).trimmed());
        textFrom = match.capturedEnd();
        next = QChar(char16_t(next.unicode() + 1));
    }
    if (textFrom >= 0)
        options.append(line.mid(textFrom).trimmed());
    return options;
}

class TextParser
{
public:
    explicit TextParser(QuestionFile& file) : m_file(file) {}

    void line(int number, const QString& text)
    {
        // Headings are checked first, so a type heading such as "一、单项选择题" closes the open question
        // even in the middle of its explanation.
        if (heading(text))
            return;
        const QRegularExpressionMatch start = questionStart().match(text);
        if (start.hasMatch()) {
            finish();
            begin(number, start);
            return;
        }
        if (!m_open)
            return;
        if (const QRegularExpressionMatch m = answerLine().match(text); m.hasMatch()) {
            m_part = Part::Answer;
            m_answer = m.captured(1).trimmed();
        } else if (const QRegularExpressionMatch e = explanationLine().match(text); e.hasMatch()) {
            m_part = Part::Explanation;
            m_question.explanation = e.captured(1).trimmed();
        } else if (m_part <= Part::Options && !optionsOf(text, nextLetter()).isEmpty()) {
            m_part = Part::Options;
            m_question.options += optionsOf(text, nextLetter());
        } else if (!text.trimmed().isEmpty()) {
            continued(text.trimmed());
        }
    }

    void finish()
    {
        if (!m_open)
            return;
        m_open = false;
        m_question.stem = m_question.stem.trimmed();
        QString problem;
        // The type is looked up only when a tag or section heading gave a name; otherwise
        // FileAnswer::complete works with the type FileQuestion starts with.
        if (!m_question.typeName.isEmpty()) {
            m_question.type = QuestionTypeNames::typeOf(m_question.typeName);
            if (m_question.type == 0)
                problem = u"不支持的题型“%1”，已跳过"_s.arg(m_question.typeName);
        }
        if (problem.isEmpty())
            problem = FileAnswer::complete(m_question, m_answer);
        if (problem.isEmpty())
            m_file.questions.append(m_question);
        else
            m_file.refusals.append({m_question.line, problem});
    }

private:
    QChar nextLetter() const { return QChar(char16_t(u'A' + m_question.options.size())); }

    // "第一章 …", "第二节 …", "# …": the chapter path; "一、单项选择题": the type of what follows.
    bool heading(const QString& text)
    {
        static const QRegularExpression chapter(
            u"^\\s*第[一二三四五六七八九十百零〇0-9]{1,6}([章节])\\s*\\S.*$"_s);
        static const QRegularExpression marked(u"^(#{1,6})\\s+(\\S.*)$"_s);
        static const QRegularExpression typeHeading(
            u"^\\s*[一二三四五六七八九十]{1,3}\\s*[、.．]\\s*([^（(]+?)\\s*(?:[（(].*[）)])?\\s*$"_s);
        if (const QRegularExpressionMatch m = chapter.match(text); m.hasMatch()) {
            finish();
            m_sectionType.clear();
            // A 章 heading starts a new one-level path; a 节 heading replaces the second level under
            // the current chapter, or becomes the top level when no chapter has come yet.
            if (m.captured(1) == u"章" || m_chapter.isEmpty())
                m_chapter = QStringList{text.trimmed()};
            else
                m_chapter = QStringList{m_chapter.first(), text.trimmed()};
            return true;
        }
        if (const QRegularExpressionMatch m = marked.match(text); m.hasMatch()) {
            finish();
            m_sectionType.clear();
            // The count of # marks is the level: with path {"甲", "乙"}, "## 丙" gives {"甲", "丙"} and
            // "# 丁" gives {"丁"}.
            m_chapter = m_chapter.mid(0, m.capturedLength(1) - 1);
            m_chapter.append(m.captured(2).trimmed());
            return true;
        }
        // A numbered heading counts only when its name is a known type; "一、单项选择题（每题2分）" sets the
        // section type to "单项选择题".
        if (const QRegularExpressionMatch m = typeHeading.match(text);
            m.hasMatch() && QuestionTypeNames::typeOf(m.captured(1)) != 0) {
            finish();
            m_sectionType = m.captured(1);
            return true;
        }
        return false;
    }

    void begin(int number, const QRegularExpressionMatch& start)
    {
        m_open = true;
        m_part = Part::Stem;
        m_answer.clear();
        m_question = FileQuestion();
        m_question.line = number;
        m_question.chapterPath = m_chapter;
        m_question.typeName = m_sectionType;
        QString stem = start.captured(5);
        // A tag that is a known type, or any tag ending in 题, overrides the section type; any
        // other tag is put back in front of the stem.
        for (const QString& tag : {start.captured(1), start.captured(4)}) {
            if (tag.isEmpty())
                continue;
            if (QuestionTypeNames::typeOf(tag) != 0 || tag.endsWith(u'题'))
                m_question.typeName = tag;
            else
                stem = u"【"_s + tag + u"】"_s + stem;
        }
        // Options may follow the stem on its own line: "1. 题干 A.甲 B.乙".
        const QRegularExpressionMatch first = optionMark().match(stem);
        // Inline options are taken only when the first mark is A and at least two options follow;
        // "1. 选出正确项 A.甲" keeps "A.甲" in the stem.
        if (first.hasMatch() && first.captured(1) == u"A") {
            const QStringList inlineOptions = optionsOf(stem.mid(first.capturedStart()), u'A');
            if (inlineOptions.size() >= 2) {
                m_question.options = inlineOptions;
                m_part = Part::Options;
                stem = stem.left(first.capturedStart());
            }
        }
        m_question.stem = stem.trimmed();
    }

    void continued(const QString& text)
    {
        switch (m_part) {
        case Part::Stem:
            m_question.stem += u'\n' + text;
            break;
        case Part::Options:
            // m_part is Options only after at least one option has been stored, so last() always
            // has an element here.
            m_question.options.last() += u'\n' + text;
            break;
        case Part::Answer:
            m_answer += u'\n' + text;
            break;
        case Part::Explanation:
            m_question.explanation += u'\n' + text;
            break;
        }
    }

    QuestionFile& m_file;
    FileQuestion m_question;
    QString m_answer;
    QStringList m_chapter;
    QString m_sectionType;
    Part m_part = Part::Stem;
    bool m_open = false;
};

} // namespace

QuestionFile TextQuestionReader::read(const QByteArray& bytes)
{
    const QStringList lines = TextDecoding::decode(bytes).split(u'\n');
    QuestionFile file;
    file.format = u"文本"_s;
    TextParser parser(file);
    for (qsizetype i = 0; i < lines.size(); ++i)
        parser.line(int(i) + 1, lines[i]);
    parser.finish();
    return file;
}
