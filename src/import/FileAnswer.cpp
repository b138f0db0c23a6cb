/*
 * Checks one question's stated answer and encodes it. complete first refuses over-long text and a
 * blank stem, derives the type from the answer when type is 0, and then takes the subjective,
 * true/false or choice path. Each step returns a refusal message, or an empty string when the
 * question may be imported, and writes type, options, answer or referenceAnswer into the question
 * passed in. letters turns a choice answer into sorted, unique capital letters.
 */
#include "FileAnswer.h"

#include "FileLimits.h"
#include "QuestionTypeNames.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int MinOptions = 2;
constexpr int MaxOptions = 6;

bool isSeparator(QChar c)
{
    return c.isSpace() || QStringView(u",，、;；/").contains(c);
}

// "A,C", "a c", "AC", "A、C", "ＡＣ" -> "AC"; an empty text when something else is in it.
QString letters(const QString& answer)
{
    QString result;
    for (QChar c : answer) {
        // Full-width capitals and small letters are folded to ASCII capitals first, so 'ｃ' becomes
        // 'C'.
        if (c.unicode() >= 0xFF21 && c.unicode() <= 0xFF3A)
            c = QChar(char16_t(c.unicode() - 0xFF21 + u'A'));
        else if (c.unicode() >= 0xFF41 && c.unicode() <= 0xFF5A)
            c = QChar(char16_t(c.unicode() - 0xFF41 + u'A'));
        c = c.toUpper();
        if (isSeparator(c))
            continue;
        // Any other character, such as a digit, empties the whole result, which callers read as
        // "not letters". "B, a ,B" gives "AB".
        if (c < u'A' || c > u'Z')
            return {};
        if (!result.contains(c))
            result.append(c);
    }
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

QString FileAnswer::complete(FileQuestion& question, const QString& answer)
{
    const QString length = lengthProblem(question, answer);
    if (!length.isEmpty())
        return length;
    if (question.stem.trimmed().isEmpty())
        return u"没有题干"_s;
    if (question.type == 0) {
        const QString problem = typeFromAnswer(question, answer);
        if (!problem.isEmpty())
            return problem;
    }
    if (QuestionTypeNames::isSubjective(question.type)) {
        question.options.clear();
        // Subjective types keep no options. answer is set to "1", and the stated text, even an
        // empty one, becomes the reference answer, so an empty answer passes here but not further
        // down.
        question.answer = u"1"_s;
        question.referenceAnswer = answer.trimmed();
        return {};
    }
    if (answer.trimmed().isEmpty())
        return u"没有答案"_s;
    if (question.type == QuestionTypeNames::TrueFalse) {
        question.options.clear();
        question.answer = QuestionTypeNames::judgement(answer);
        return question.answer.isEmpty() ? u"判断题的答案“%1”不是对/错"_s.arg(answer.trimmed()) : QString();
    }
    return choice(question, answer);
}

QString FileAnswer::typeFromAnswer(FileQuestion& question, const QString& answer)
{
    if (answer.trimmed().isEmpty())
        return u"没有题型，也没有答案，无法确定题型"_s;
    const QString found = letters(answer);
    // One letter counts as true/false only when no options were read and judgement accepts the
    // text. Otherwise one letter means single choice and several mean multiple choice, as "AC"
    // gives Multiple. Text that is not letters is tried as a verdict.
    if (found.size() == 1 && question.options.isEmpty() && !QuestionTypeNames::judgement(answer).isEmpty())
        question.type = QuestionTypeNames::TrueFalse;
    else if (found.size() == 1)
        question.type = QuestionTypeNames::Single;
    else if (found.size() > 1)
        question.type = QuestionTypeNames::Multiple;
    else if (!QuestionTypeNames::judgement(answer).isEmpty())
        question.type = QuestionTypeNames::TrueFalse;
    else
        return u"没有题型，答案“%1”也看不出题型"_s.arg(answer.trimmed());
    return {};
}

QString FileAnswer::choice(FileQuestion& question, const QString& answer)
{
    const qsizetype count = question.options.size();
    if (count < MinOptions || count > MaxOptions)
        return u"选择题应有%1～%2个选项，这里有%3个"_s.arg(MinOptions).arg(MaxOptions).arg(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (question.options[i].trimmed().isEmpty())
            return u"选项%1是空的"_s.arg(QChar(char16_t(u'A' + i)));
    }
    const QString found = letters(answer);
    if (found.isEmpty())
        return u"答案“%1”不是选项字母"_s.arg(answer.trimmed());
    const QChar last(char16_t(u'A' + count - 1));
    QString outside;
    for (QChar letter : found) {
        // Letters past the last option are collected for the message. With four options and answer
        // "BE", last is D and "E" is reported.
        if (letter > last)
            outside.append(letter);
    }
    if (!outside.isEmpty())
        return u"答案“%1”不在选项A～%2之中"_s.arg(outside, last);
    if (question.type == QuestionTypeNames::Single && found.size() != 1)
        return u"单选题的答案只能是一个字母，这里是“%1”"_s.arg(found);
    if (question.type == QuestionTypeNames::Multiple && found.size() < 2)
        return u"多选题的答案至少要有两个字母，这里是“%1”"_s.arg(found);
    question.answer = found;
    return {};
}

QString FileAnswer::lengthProblem(const FileQuestion& question, const QString& answer)
{
    // Options, stem, explanation and answer are each held to CellChars characters.
    QStringList texts = question.options;
    texts << question.stem << question.explanation << answer;
    for (const QString& text : texts) {
        if (text.size() > FileLimits::CellChars)
            return u"内容超过 1 MB，不能导入"_s;
    }
    return {};
}
