/*
 * Splits GIFT text into blocks at blank lines, skipping lines that start with "//". Each block is
 * parsed by GiftQuestion into a FileQuestion or a refusal tied to the block's first line, and a
 * "$CATEGORY:" line sets the chapter path for all later blocks. GiftQuestion drops an optional
 * ::title:: and format marker, takes the stem from before the first unescaped brace and the
 * general feedback from after "####". It then picks the kind from the brace body: empty means
 * essay, T/F means true/false, only "=" items means short answer, and "~" items mean choices. Each
 * question is finished by FileAnswer::complete.
 */
#include "GiftQuestionReader.h"

#include "FileAnswer.h"
#include "HtmlText.h"
#include "QuestionTypeNames.h"
#include "TextDecoding.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first place of token in text from from that is not escaped by a backslash.
qsizetype unescapedIndex(const QString& text, QStringView token, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        // A backslash skips the character after it, so searching "a\{b{" for "{" returns 4, not 2.
        if (text[i] == u'\\')
            ++i;
        else if (QStringView(text).sliced(i).startsWith(token))
            return i;
    }
    return -1;
}

QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A trailing lone backslash, or one before anything but n or one of = ~ { } # : \, is kept
        // as written. "\=" becomes "=" and "\n" becomes a newline.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            result.append(text[i]);
        } else if (text[i + 1] == u'n') {
            result.append(u'\n');
            ++i;
        } else if (QStringView(u"=~{}#:\\").contains(text[i + 1])) {
            result.append(text[++i]);
        } else {
            result.append(text[i]);
        }
    }
    return result.trimmed();
}

QStringList categoryPath(const QString& category)
{
    QStringList parts = category.trimmed().split(u'/', Qt::SkipEmptyParts);
    // A first part starting with "$" and then a "top" part are dropped, so "$course$/top/A/B"
    // gives A, B.
    if (!parts.isEmpty() && parts.first().startsWith(u'$'))
        parts.removeFirst();
    if (!parts.isEmpty() && parts.first() == u"top")
        parts.removeFirst();
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts;
}

// right means the item counts as correct, tilde means it was written with "~", and weighted means
// a %n% weight followed the marker and set right from its sign.
struct Item
{
    bool right = false;
    bool tilde = false;
    bool weighted = false;
    QString text;
};

// "=a ~b ~%50%c #feedback" -> its items; false when text precedes the first marker.
bool itemsOf(const QString& body, QVector<Item>& items)
{
    static const QRegularExpression weight(u"^%(-?[0-9]+(?:\\.[0-9]+)?)%"_s);
    qsizetype at = -1;
    // The loop runs one step past the end so the last item is closed there. Each unescaped "=" or
    // "~" closes the item begun at the previous marker, at.
    for (qsizetype i = 0; i <= body.size(); ++i) {
        const bool end = i == body.size();
        if (!end && body[i] == u'\\') {
            ++i;
            continue;
        }
        if (!end && body[i] != u'=' && body[i] != u'~')
            continue;
        // Nonblank text before the first marker means the body is not a list of items.
        if (at < 0 && !body.left(i).trimmed().isEmpty())
            return false;
        if (at >= 0) {
            QString text = body.mid(at + 1, i - at - 1);
            const qsizetype feedback = unescapedIndex(text, u"#");
            // Feedback for an item after an unescaped "#" is dropped.
            if (feedback >= 0)
                text = text.left(feedback);
            Item item;
            item.right = body[at] == u'=';
            item.tilde = !item.right;
            if (const QRegularExpressionMatch w = weight.match(text.trimmed()); w.hasMatch()) {
                item.weighted = true;
                // A weight overrides the marker. "~%50%b" is right, while "=%-100%c" and "~%0%d"
                // are wrong.
                item.right = w.captured(1).toDouble() > 0;
                text = text.trimmed().mid(w.capturedLength());
            }
            item.text = text;
            items.append(item);
        }
        at = i;
    }
    return !items.isEmpty();
}

class GiftQuestion
{
public:
    GiftQuestion(int line, const QStringList& chapter)
    {
        m_question.line = line;
        m_question.chapterPath = chapter;
    }

    // Empty when the question was read, else why it is skipped.
    QString parse(QString text)
    {
        static const QRegularExpression format(u"^\\[(html|plain|markdown|moodle)\\]"_s);
        static const QRegularExpression trueFalse(u"^(T|F|TRUE|FALSE)\\s*(#.*)?$"_s,
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::DotMatchesEverythingOption);
        text = text.trimmed();
        // A title runs from "::" to the next unescaped "::" and is discarded.
        if (text.startsWith(u"::")) {
            const qsizetype end = unescapedIndex(text, u"::", 2);
            if (end < 0)
                return u"标题的“::”没有结束"_s;
            text = text.mid(end + 2).trimmed();
        }
        if (const QRegularExpressionMatch m = format.match(text); m.hasMatch()) {
            m_html = m.captured(1) == u"html";
            text = text.mid(m.capturedLength()).trimmed();
        }
        const qsizetype open = unescapedIndex(text, u"{");
        if (open < 0)
            return u"没有答案部分“{…}”，已跳过"_s;
        const qsizetype close = unescapedIndex(text, u"}", open + 1);
        if (close < 0)
            return u"答案部分缺少“}”"_s;
        // Text after the closing brace means the answer sits inside the stem, which is not read.
        if (!text.mid(close + 1).trimmed().isEmpty())
            return unsupported(u"缺词题（missing word）"_s);
        m_question.stem = unescaped(text.left(open));
        m_question.stemIsHtml = m_html;
        QString body = text.mid(open + 1, close - open - 1);
        // "####" starts the general feedback, which becomes the explanation and is cut from the
        // body before items are read.
        if (const qsizetype feedback = unescapedIndex(body, u"####"); feedback >= 0) {
            m_question.explanation = unescaped(body.mid(feedback + 4));
            m_question.explanationIsHtml = m_html;
            body = body.left(feedback);
        }
        body = body.trimmed();
        // An empty body is an essay, typed ShortAnswer with no answer text.
        if (body.isEmpty())
            return complete(u"essay"_s, QuestionTypeNames::ShortAnswer, QString());
        if (body.startsWith(u'#'))
            return unsupported(u"数值题（numerical）"_s);
        if (unescapedIndex(body, u"->") >= 0)
            return unsupported(u"配对题（matching）"_s);
        // T, F, TRUE or FALSE in any case may be followed by feedback. Only the first letter is
        // passed on, so "false" gives "f" for judgement to read.
        if (const QRegularExpressionMatch m = trueFalse.match(body); m.hasMatch())
            return complete(u"truefalse"_s, QuestionTypeNames::TrueFalse, m.captured(1).left(1));
        return choices(body);
    }

    const FileQuestion& question() const { return m_question; }

private:
    static QString unsupported(const QString& kind) { return u"不支持的题型“%1”，已跳过"_s.arg(kind); }

    QString complete(const QString& typeName, int type, const QString& answer)
    {
        m_question.typeName = typeName;
        m_question.type = type;
        return FileAnswer::complete(m_question, answer);
    }

    QString choices(const QString& body)
    {
        QVector<Item> items;
        if (!itemsOf(body, items))
            return u"答案部分无法识别"_s;
        // Only "=" answers: a short-answer question, kept as a subjective one with its answers.
        if (std::none_of(items.begin(), items.end(), [](const Item& i) { return i.tilde; })) {
            QStringList answers;
            for (const Item& item : items)
                answers.append(unescaped(item.text));
            return complete(u"shortanswer"_s, QuestionTypeNames::ShortAnswer, answers.join(u"；"_s));
        }
        QString answer;
        bool weighted = false;
        for (const Item& item : items) {
            QString option = unescaped(item.text);
            m_question.options.append(m_html ? HtmlText::plain(option) : option);
            // Each right item adds its option's letter in order, so "~a =b ~c =d" gives "BD".
            if (item.right)
                answer.append(QChar(char16_t(u'A' + m_question.options.size() - 1)));
            weighted = weighted || (item.right && item.weighted);
        }
        // A weighted right item, or more than one right item, makes the question multiple choice.
        // A lone "=" answer keeps it single.
        const int type =
            weighted || answer.size() > 1 ? QuestionTypeNames::Multiple : QuestionTypeNames::Single;
        return complete(u"multichoice"_s, type, answer);
    }

    FileQuestion m_question;
    bool m_html = false;
};

} // namespace

QuestionFile GiftQuestionReader::read(const QByteArray& bytes)
{
    const QStringList lines = TextDecoding::decode(bytes).split(u'\n');
    QuestionFile file;
    file.format = u"GIFT"_s;
    QStringList chapter;
    QString block;
    int blockLine = 0;
    const auto flush = [&]() {
        // A "$CATEGORY:" line sets the chapter of what follows, in its block and after it.
        if (block.trimmed().startsWith(u"$CATEGORY:")) {
            const QString rest = block.trimmed();
            // mid(10) skips the "$CATEGORY:" prefix, and the rest of that first line is the path.
            // The block's remaining lines are parsed as a question whose line number is one later.
            chapter = categoryPath(rest.mid(10).section(u'\n', 0, 0));
            block = rest.section(u'\n', 1);
            ++blockLine;
        }
        if (!block.trimmed().isEmpty()) {
            GiftQuestion question(blockLine, chapter);
            const QString problem = question.parse(block);
            if (problem.isEmpty())
                file.questions.append(question.question());
            else
                file.refusals.append({blockLine, problem});
        }
        block.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        // Comment lines are dropped before the blank-line test, so they neither end a block nor
        // set its first line.
        if (trimmed.startsWith(u"//"))
            continue;
        if (trimmed.isEmpty()) {
            flush();
            continue;
        }
        if (block.isEmpty())
            blockLine = int(i) + 1;
        // Lines are kept untrimmed and with their newlines, so multi-line stems and escapes reach
        // parse intact.
        block += lines[i] + u'\n';
    }
    // The last block has no blank line after it and is flushed here.
    flush();
    return file;
}
