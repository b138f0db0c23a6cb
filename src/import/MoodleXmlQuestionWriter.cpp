/*
 * Writes questions as Moodle XML through a QSaveFile, so the target is replaced only after the
 * whole document is written. MoodleWriter walks the questions in order. It emits a category
 * question whenever the chapter path differs from the previous question's, then one question
 * element whose type follows the bank type: choice types become multichoice, true/false becomes
 * truefalse, and every other type becomes essay. The stem and explanation keep their HTML flag as
 * the format attribute, while answers and grader info are always written as plain text.
 */
#include "MoodleXmlQuestionWriter.h"

#include "HtmlText.h"
#include "QuestionFileError.h"
#include "QuestionTypeNames.h"
#include "XmlCharacters.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace {

class MoodleWriter
{
public:
    explicit MoodleWriter(QIODevice* device) : m_xml(device) { m_xml.setAutoFormatting(true); }

    void write(const QVector<FileQuestion>& questions)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(u"quiz"_s);
        QStringList chapter;
        bool first = true;
        for (const FileQuestion& question : questions) {
            // A category is written for the first question and again whenever the path changes, so
            // same-chapter questions that are not adjacent repeat their category.
            if (first || question.chapterPath != chapter)
                category(question.chapterPath);
            chapter = question.chapterPath;
            first = false;
            this->question(question);
        }
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

    bool hasError() const { return m_xml.hasError(); }

private:
    // The html flag only switches the format attribute between "html" and "plain_text"; the value
    // itself goes into the nested text element either way.
    void text(const QString& element, const QString& value, bool html)
    {
        m_xml.writeStartElement(element);
        m_xml.writeAttribute(u"format"_s, html ? u"html"_s : u"plain_text"_s);
        m_xml.writeTextElement(u"text"_s, XmlCharacters::allowed(value));
        m_xml.writeEndElement();
    }

    void category(const QStringList& path)
    {
        // Trace: path {"第一章", "A/B"} gives "$course$/top/第一章/A//B"; a slash inside a chapter name
        // is doubled to keep it apart from the single slashes that join levels.
        QStringList parts{u"$course$"_s, u"top"_s};
        for (const QString& part : path)
            parts.append(QString(part).replace(u"/"_s, u"//"_s));
        m_xml.writeStartElement(u"question"_s);
        m_xml.writeAttribute(u"type"_s, u"category"_s);
        m_xml.writeStartElement(u"category"_s);
        m_xml.writeTextElement(u"text"_s, XmlCharacters::allowed(parts.join(u'/')));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void question(const FileQuestion& q)
    {
        const bool choice = QuestionTypeNames::isChoice(q.type);
        const QString type = choice                                   ? u"multichoice"_s
                             : q.type == QuestionTypeNames::TrueFalse ? u"truefalse"_s
                                                                      : u"essay"_s;
        m_xml.writeStartElement(u"question"_s);
        m_xml.writeAttribute(u"type"_s, type);
        // The question name is the stem as plain text, with whitespace collapsed and cut to its
        // first 40 characters.
        const QString plain = q.stemIsHtml ? HtmlText::plain(q.stem) : q.stem;
        m_xml.writeStartElement(u"name"_s);
        m_xml.writeTextElement(u"text"_s, XmlCharacters::allowed(plain.simplified().left(40)));
        m_xml.writeEndElement();
        text(u"questiontext"_s, q.stem, q.stemIsHtml);
        text(u"generalfeedback"_s, q.explanation, q.explanationIsHtml);
        m_xml.writeTextElement(u"defaultgrade"_s, u"1"_s);
        if (choice)
            choices(q);
        else if (q.type == QuestionTypeNames::TrueFalse)
            trueFalse(q);
        else
            essay(q);
        // Multiple and Indefinite both become multichoice, and ShortAnswer and CaseAnalysis both
        // become essay, so the bank type name is kept as a tag; an unknown id gives an empty name
        // and no tag.
        const QString typeName = QuestionTypeNames::nameOf(q.type);
        if (!typeName.isEmpty()) {
            m_xml.writeStartElement(u"tags"_s);
            m_xml.writeStartElement(u"tag"_s);
            m_xml.writeTextElement(u"text"_s, typeName);
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void answer(const QString& fraction, const QString& value)
    {
        m_xml.writeStartElement(u"answer"_s);
        m_xml.writeAttribute(u"fraction"_s, fraction);
        m_xml.writeAttribute(u"format"_s, u"plain_text"_s);
        m_xml.writeTextElement(u"text"_s, XmlCharacters::allowed(value));
        m_xml.writeEndElement();
    }

    void choices(const FileQuestion& q)
    {
        const bool single = q.type == QuestionTypeNames::Single;
        m_xml.writeTextElement(u"single"_s, single ? u"true"_s : u"false"_s);
        m_xml.writeTextElement(u"shuffleanswers"_s, u"false"_s);
        m_xml.writeTextElement(u"answernumbering"_s, u"ABCD"_s);
        // Each right option gets an equal share of 100: two answer letters give "50", three give
        // "33.33333" (7 significant digits). An empty answer counts as one to avoid dividing by
        // zero, and every option then gets "0".
        const qsizetype right = qMax<qsizetype>(1, q.answer.size());
        const QString share = QString::number(100.0 / double(right), 'g', 7);
        for (qsizetype i = 0; i < q.options.size(); ++i) {
            // Option i is right when the answer string contains its letter: index 0 is A, index 1
            // is B.
            const bool isRight = q.answer.contains(QChar(char16_t(u'A' + i)));
            answer(isRight ? share : u"0"_s, q.options[i]);
        }
    }

    void trueFalse(const FileQuestion& q)
    {
        // Answer "A" marks true as right and "B" marks false; any other answer leaves both at "0".
        answer(q.answer == u"A" ? u"100"_s : u"0"_s, u"true"_s);
        answer(q.answer == u"B" ? u"100"_s : u"0"_s, u"false"_s);
    }

    void essay(const FileQuestion& q)
    {
        m_xml.writeTextElement(u"responseformat"_s, u"editor"_s);
        m_xml.writeStartElement(u"graderinfo"_s);
        m_xml.writeAttribute(u"format"_s, u"plain_text"_s);
        m_xml.writeTextElement(u"text"_s, XmlCharacters::allowed(q.referenceAnswer));
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
};

} // namespace

void MoodleXmlQuestionWriter::write(const QString& path, const QVector<FileQuestion>& questions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw QuestionFileError(u"无法写出 Moodle XML 文件：%1"_s.arg(file.errorString()));
    MoodleWriter writer(&file);
    writer.write(questions);
    // Both writer and device errors are checked; cancelWriting discards the temporary file so a
    // partial document never replaces the target.
    if (writer.hasError() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        throw QuestionFileError(u"无法写出 Moodle XML 文件：%1"_s.arg(file.errorString()));
    }
    // commit moves the finished file into place, so a failure here is reported with the file's
    // name.
    if (!file.commit())
        throw QuestionFileError(
            u"无法保存 Moodle XML 文件“%1”：%2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
}
