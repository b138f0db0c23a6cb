/*
 * Reads a Moodle XML export. The first element must be <quiz>, and each <question> below it is
 * read whole into an XmlNode tree. Category questions set the chapter path for the questions after
 * them, and every other question is turned by MoodleQuestion into a FileQuestion or a refusal at
 * its line. MoodleQuestion accepts multichoice, truefalse, essay and shortanswer, and reads stem
 * and general feedback with their referenced pictures inlined as data URIs. It then maps answer
 * fractions to letters or reference text before FileAnswer::complete checks the result.
 */
#include "MoodleXmlQuestionReader.h"

#include "FileAnswer.h"
#include "FileLimits.h"
#include "HtmlText.h"
#include "QuestionFileError.h"
#include "QuestionTypeNames.h"
#include "XmlGuard.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// readNode refuses trees deeper than this, which also bounds its recursion.
constexpr int MaxDepth = 32;

const QString& document()
{
    static const QString what = u"文件"_s;
    return what;
}

// One element of a <question>, with its text and children.
struct XmlNode
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QVector<XmlNode> children;

    // Only the first child with that name is returned, and later ones are not looked at.
    const XmlNode* child(QStringView childName) const
    {
        for (const XmlNode& node : children) {
            if (node.name == childName)
                return &node;
        }
        return nullptr;
    }
    // The text of <childName><text>…</text></childName>.
    QString textOf(QStringView childName) const
    {
        const XmlNode* node = child(childName);
        const XmlNode* inner = node ? node->child(u"text") : nullptr;
        // Text from an inner <text> is kept untrimmed. Without one, the element's own text is
        // trimmed, and a missing child gives an empty string.
        return inner ? inner->text : (node ? node->text.trimmed() : QString());
    }
    bool isHtml() const { return attributes.value(u"format"_s) == u"html"; }
};

XmlNode readNode(QXmlStreamReader& xml, int depth)
{
    if (depth > MaxDepth)
        throw QuestionFileError(u"文件的 XML 嵌套过深，不能导入。"_s);
    XmlNode node;
    node.name = xml.name().toString();
    node.attributes = xml.attributes();
    for (;;) {
        switch (XmlGuard::next(xml, document())) {
        // Child elements recurse. Character pieces are appended in document order, so text split
        // by child elements is joined together.
        case QXmlStreamReader::StartElement:
            node.children.append(readNode(xml, depth + 1));
            break;
        case QXmlStreamReader::Characters:
            node.text += xml.text();
            break;
        // readNode is entered just after its start tag, so the next end tag at this level is the
        // element's own and returns the node.
        case QXmlStreamReader::EndElement:
            return node;
        case QXmlStreamReader::EndDocument:
            XmlGuard::fail(xml, document());
        default:
            break;
        }
    }
}

// "$course$/top/第一章/第一节" -> 第一章, 第一节 ("//" stands for a "/" in a name).
QStringList categoryPath(const QString& category)
{
    // Doubled slashes are swapped for a private-use character before splitting and swapped back
    // afterwards, so "a//b/c" yields "a/b" and "c".
    QStringList parts = QString(category).replace(u"//"_s, QChar(0xE000)).split(u'/', Qt::SkipEmptyParts);
    // A first part enclosed in "$" and then a "top" part are dropped.
    if (!parts.isEmpty() && parts.first().startsWith(u'$') && parts.first().endsWith(u'$'))
        parts.removeFirst();
    if (!parts.isEmpty() && parts.first() == u"top")
        parts.removeFirst();
    QStringList path;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            path.append(part.trimmed().replace(QChar(0xE000), u'/'));
    }
    return path;
}

// @@PLUGINFILE@@/name references of an HTML text, replaced by the embedded pictures;
// false when the pictures would make the text larger than a question may be.
bool withPictures(QString& html, const XmlNode& field)
{
    static const QHash<QString, QString> types = {{u"png"_s, u"image/png"_s},
                                                  {u"gif"_s, u"image/gif"_s},
                                                  {u"jpg"_s, u"image/jpeg"_s},
                                                  {u"jpeg"_s, u"image/jpeg"_s}};
    for (const XmlNode& file : field.children) {
        const QString name = file.attributes.value(u"name"_s).toString();
        // The MIME type comes from the file name's extension, and an extension not in the table
        // leaves it empty so the file is skipped.
        const QString type = types.value(name.section(u'.', -1).toLower());
        // Both the percent-encoded and the raw name are looked for: "a b.png" matches
        // "@@PLUGINFILE@@/a%20b.png" or "@@PLUGINFILE@@/a b.png".
        const QStringList references{u"@@PLUGINFILE@@/"_s + QString::fromUtf8(QUrl::toPercentEncoding(name)),
                                     u"@@PLUGINFILE@@/"_s + name};
        if (file.name != u"file" || type.isEmpty() || file.attributes.value(u"encoding"_s) != u"base64" ||
            (!html.contains(references[0]) && !html.contains(references[1])))
            continue;
        // Raw base64 longer than CellChars is refused before decoding.
        if (file.text.size() > FileLimits::CellChars)
            return false;
        const auto decoded = QByteArray::fromBase64Encoding(file.text.toLatin1().trimmed(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // Invalid base64 or an empty picture leaves the reference in place, and the loop moves on.
        if (!decoded || decoded.decoded.isEmpty())
            continue;
        // The picture is decoded and encoded again, so the data URI holds base64 without any
        // whitespace from the XML.
        const QString uri = u"data:%1;base64,%2"_s.arg(type, QString::fromLatin1(decoded.decoded.toBase64()));
        for (const QString& reference : references) {
            // Counted first: one picture named a thousand times must not grow the text a thousandfold.
            const qsizetype count = html.count(reference);
            // With a text of 1,000 characters, a 25-character reference and a 100,025-character
            // URI, two uses give 1,000 + 2 × 100,000 = 201,000, which is within CellChars.
            if (html.size() + count * (uri.size() - reference.size()) > FileLimits::CellChars)
                return false;
            html.replace(reference, uri);
        }
    }
    return true;
}

class MoodleQuestion
{
public:
    MoodleQuestion(const XmlNode& node, int line, const QStringList& chapter) : m_node(node)
    {
        m_question.line = line;
        m_question.chapterPath = chapter;
        m_question.typeName = node.attributes.value(u"type"_s).toString();
    }

    // Empty when the question was read, else why it is skipped.
    QString read()
    {
        const QString& type = m_question.typeName;
        if (type != u"multichoice" && type != u"truefalse" && type != u"essay" && type != u"shortanswer")
            return u"不支持的题型“%1”，已跳过"_s.arg(type);
        // Stem and general feedback are read before the type branches. If either exceeds the
        // picture limit, the question is refused.
        if (!richText(u"questiontext", m_question.stem, m_question.stemIsHtml) ||
            !richText(u"generalfeedback", m_question.explanation, m_question.explanationIsHtml))
            return u"图片超过 1 MB，不能导入"_s;
        if (type == u"multichoice")
            return multichoice();
        if (type == u"truefalse")
            return truefalse();
        // Essay and shortanswer both become ShortAnswer unless a tag names another type of the
        // same kind.
        m_question.type = tagged(QuestionTypeNames::ShortAnswer);
        if (type == u"essay") {
            const XmlNode* info = m_node.child(u"graderinfo");
            // Essay grader info becomes the reference answer, converted to plain text when the
            // info is HTML.
            const QString reference = m_node.textOf(u"graderinfo");
            return FileAnswer::complete(m_question,
                                        info && info->isHtml() ? HtmlText::plain(reference) : reference);
        }
        QStringList accepted;
        for (const Answer& answer : answers()) {
            // Shortanswer keeps every answer with a positive fraction, joined with a full-width
            // semicolon, as its reference.
            if (answer.fraction > 0)
                accepted.append(answer.text);
        }
        return FileAnswer::complete(m_question, accepted.join(u"；"_s));
    }

    const FileQuestion& question() const { return m_question; }

private:
    struct Answer
    {
        double fraction = 0;
        QString text;
    };

    // False when the text's pictures are too large.
    bool richText(QStringView name, QString& text, bool& isHtml) const
    {
        const XmlNode* field = m_node.child(name);
        // A missing element leaves text and isHtml unchanged and is not treated as a problem.
        if (!field)
            return true;
        isHtml = field->isHtml();
        text = m_node.textOf(name);
        if (!isHtml) {
            // Plain text is trimmed and has no pictures to inline, while HTML keeps its markup and
            // has its pictures inlined.
            text = text.trimmed();
            return true;
        }
        return withPictures(text, *field);
    }

    QVector<Answer> answers() const
    {
        QVector<Answer> result;
        for (const XmlNode& node : m_node.children) {
            if (node.name != u"answer")
                continue;
            const XmlNode* text = node.child(u"text");
            // An answer's text comes from its <text> child, or from the element's own text when
            // there is none. A missing or unparsable fraction reads as 0.
            const QString value = text ? text->text : node.text;
            result.append({node.attributes.value(u"fraction"_s).toDouble(),
                           node.isHtml() ? HtmlText::plain(value) : value.trimmed()});
        }
        return result;
    }

    // A tag naming a type of the same kind ("不定项选择题", "案例分析题") says which it is.
    int tagged(int type) const
    {
        const XmlNode* tags = m_node.child(u"tags");
        // The first tag whose type agrees with the given one on both choice and subjective wins. A
        // tag for an unrelated type is ignored.
        for (const XmlNode& tag : tags ? tags->children : QVector<XmlNode>()) {
            const int named =
                QuestionTypeNames::typeOf(tag.textOf(u"text").isEmpty() ? tag.text : tag.textOf(u"text"));
            if (named != 0 && QuestionTypeNames::isChoice(named) == QuestionTypeNames::isChoice(type) &&
                QuestionTypeNames::isSubjective(named) == QuestionTypeNames::isSubjective(type))
                return named;
        }
        return type;
    }

    QString multichoice()
    {
        const QString single = m_node.textOf(u"single").trimmed();
        // Only "true" or "1" in <single> makes the question single choice, and a missing element
        // reads as multiple.
        const bool isSingle = single == u"true" || single == u"1";
        m_question.type = tagged(isSingle ? QuestionTypeNames::Single : QuestionTypeNames::Multiple);
        QString letters;
        for (const Answer& answer : answers()) {
            m_question.options.append(answer.text);
            // A single-answer question may give part marks to near misses; only the full mark is right.
            if (isSingle ? answer.fraction >= 100 : answer.fraction > 0)
                letters.append(QChar(char16_t(u'A' + qMin<qsizetype>(m_question.options.size() - 1, 25))));
        }
        return FileAnswer::complete(m_question, letters);
    }

    QString truefalse()
    {
        m_question.type = QuestionTypeNames::TrueFalse;
        QString verdict;
        for (const Answer& answer : answers()) {
            // The last answer with a positive fraction decides. Its text "true", in any case,
            // gives A, and anything else gives B. With no such answer the verdict stays empty.
            if (answer.fraction > 0)
                verdict = answer.text.toLower() == u"true" ? u"A"_s : u"B"_s;
        }
        return FileAnswer::complete(m_question, verdict);
    }

    // m_node is a reference, so the XmlNode must outlive the MoodleQuestion, as it does in read
    // where both are locals of one loop pass.
    const XmlNode& m_node;
    FileQuestion m_question;
};

} // namespace

QuestionFile MoodleXmlQuestionReader::read(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    QuestionFile file;
    file.format = u"Moodle XML"_s;
    QStringList chapter;
    bool quiz = false;
    while (!xml.atEnd()) {
        // Only start elements matter here, and the first one must be <quiz> or the file is
        // refused.
        if (XmlGuard::next(xml, document()) != QXmlStreamReader::StartElement)
            continue;
        if (!quiz && xml.name() != u"quiz")
            throw QuestionFileError(u"文件不是 Moodle XML（没有 <quiz> 元素）。"_s);
        quiz = true;
        if (xml.name() != u"question")
            continue;
        // This is the line of the <question> start tag, taken before readNode moves the reader
        // past it.
        const int line = int(xml.lineNumber());
        const XmlNode node = readNode(xml, 0);
        if (node.attributes.value(u"type"_s) == u"category") {
            chapter = categoryPath(node.textOf(u"category"));
            continue;
        }
        MoodleQuestion question(node, line, chapter);
        const QString problem = question.read();
        if (problem.isEmpty())
            file.questions.append(question.question());
        else
            file.refusals.append({line, problem});
    }
    // A document with no element at all also ends up here.
    if (!quiz)
        throw QuestionFileError(u"文件不是 Moodle XML（没有 <quiz> 元素）。"_s);
    return file;
}
