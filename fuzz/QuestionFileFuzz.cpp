/*
 * Reads fuzz bytes as a question file and aborts on any result the bank could not take: a read
 * error with no message, a question that breaks the type rules in check, a refusal without a line
 * or reason, or a digest that is not 32 bytes long. A QuestionFileError that carries a message is
 * the expected refusal of the whole file.
 */
#include "QuestionFileFuzz.h"

#include "import/QuestionFileError.h"
#include "import/QuestionFileReader.h"
#include "import/QuestionTypeNames.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fault(const FileQuestion& question, const char* what)
{
    std::fprintf(stderr, "question file fault at line %d: %s (type %d, answer \"%s\", %d options)\n",
                 question.line, what, question.type, question.answer.toUtf8().constData(),
                 int(question.options.size()));
    std::abort();
}

// Answer letters must start at A, stay below A plus the option count and rise strictly, so with
// four options "AD" fits but "DA", "AA" and "E" do not; an empty answer fails.
bool lettersFit(const QString& answer, qsizetype options)
{
    QChar previous;
    for (const QChar letter : answer) {
        if (letter < u'A' || letter >= QChar(char16_t(u'A' + options)) ||
            (!previous.isNull() && letter <= previous))
            return false;
        previous = letter;
    }
    return !answer.isEmpty();
}

void check(const FileQuestion& q)
{
    if (q.line < 1)
        fault(q, "no line");
    if (q.stem.trimmed().isEmpty())
        fault(q, "empty stem");
    // Choice types need two to six options, the single type exactly one answer letter and the
    // multiple type at least two.
    if (QuestionTypeNames::isChoice(q.type)) {
        if (q.options.size() < 2 || q.options.size() > 6)
            fault(q, "option count");
        if (!lettersFit(q.answer, q.options.size()))
            fault(q, "answer letters");
        if (q.type == QuestionTypeNames::Single && q.answer.size() != 1)
            fault(q, "single answer");
        if (q.type == QuestionTypeNames::Multiple && q.answer.size() < 2)
            fault(q, "multiple answer");
    } else if (q.type == QuestionTypeNames::TrueFalse) {
        // A true/false answer must be A or B with no options, and a subjective answer the text "1"
        // with no options.
        if ((q.answer != u"A" && q.answer != u"B") || !q.options.isEmpty())
            fault(q, "true/false answer");
    } else if (QuestionTypeNames::isSubjective(q.type)) {
        if (q.answer != u"1" || !q.options.isEmpty())
            fault(q, "subjective answer");
    } else {
        fault(q, "unknown type");
    }
}

} // namespace

void QuestionFileFuzz::run(const std::uint8_t* data, std::size_t size, const QString& fileName)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QuestionFile file;
    try {
        file = QuestionFileReader::read(bytes, fileName);
    } catch (const QuestionFileError& e) {
        if (e.message().isEmpty())
            std::abort();
        return;
    }
    for (const FileQuestion& question : file.questions)
        check(question);
    for (const FileRefusal& refusal : file.refusals) {
        if (refusal.line < 1 || refusal.reason.isEmpty()) {
            std::fprintf(stderr, "refusal without line or reason: %s\n", refusal.text().toUtf8().constData());
            std::abort();
        }
    }
    // 32 bytes is the length of a SHA-256 digest.
    if (file.sha256.size() != 32)
        std::abort();
}
