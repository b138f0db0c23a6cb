/*
 * Reads Aiken text line by line into a QuestionFile. A stem starts at the first nonblank line, and
 * later lines join it until option lines follow in strict letter order. An ANSWER line closes the
 * question through FileAnswer::complete. A question is also closed, and refused, when a new stem
 * line follows its options or when the text ends without an answer, and each refusal carries the
 * question's first line. looksLikeAiken only checks whether an ANSWER line with a capital letter
 * appears.
 */
#include "AikenQuestionReader.h"

#include "FileAnswer.h"
#include "TextDecoding.h"

#include <QRegularExpression>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QRegularExpression& answerLine()
{
    static const QRegularExpression pattern(u"^\\s*ANSWER\\s*:\\s*(.*)$"_s);
    return pattern;
}

} // namespace

bool AikenQuestionReader::looksLikeAiken(const QByteArray& bytes)
{
    static const QRegularExpression answer(u"(^|\\n)\\s*ANSWER\\s*:\\s*[A-Z]"_s);
    // Only the first 1 MiB is scanned, so an ANSWER line that appears later is not seen. The
    // pattern accepts the line at the very start or after any newline.
    return answer.match(QString::fromUtf8(bytes.left(1024 * 1024))).hasMatch();
}

QuestionFile AikenQuestionReader::read(const QByteArray& bytes)
{
    static const QRegularExpression option(u"^\\s*([A-Z])\\s*[.)]\\s+(.*)$"_s);
    const QStringList lines = TextDecoding::decode(bytes).split(u'\n');
    QuestionFile file;
    file.format = u"Aiken"_s;
    FileQuestion question;
    // No answer: the question ended without an "ANSWER:" line.
    const auto close = [&](const std::optional<QString>& answer) {
        const QString problem = answer ? FileAnswer::complete(question, *answer) : u"没有“ANSWER:”行"_s;
        if (problem.isEmpty())
            file.questions.append(question);
        else
            file.refusals.append({question.line, problem});
        question = FileQuestion();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.isEmpty())
            continue;
        if (const QRegularExpressionMatch answer = answerLine().match(text); answer.hasMatch()) {
            if (question.line == 0)
                file.refusals.append({int(i) + 1, u"“ANSWER:”行前没有题干"_s});
            else
                close(answer.captured(1).trimmed());
            continue;
        }
        const QRegularExpressionMatch o = option.match(text);
        // The next option must carry the letter after the last one. After A and B, only "C." or
        // "C)" adds an option, while "D. x" closes the question as unanswered and starts a new
        // stem.
        const QChar expected(char16_t(u'A' + question.options.size()));
        if (question.line != 0 && o.hasMatch() && o.captured(1)[0] == expected) {
            question.options.append(o.captured(2).trimmed());
        } else if (question.line != 0 && !question.options.isEmpty()) {
            // A stem line after options: the question before it never got its answer.
            close(std::nullopt);
            question.line = int(i) + 1;
            question.stem = text;
        } else if (question.line == 0) {
            question.line = int(i) + 1;
            question.stem = text;
        } else {
            question.stem += u'\n' + text;
        }
    }
    if (question.line != 0)
        close(std::nullopt);
    return file;
}
