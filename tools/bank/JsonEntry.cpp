/*
 * Reads one JSON object of a bank source field by field, with type, range and content checks. Each
 * failure goes through refuse, which throws a StoreError prefixed with the entry's place. Text
 * fields pass checkText (NUL, length, HTML tag count and depth, picture sources), and codes
 * additionally pass checkCode. Required readers refuse a missing field; optional ones return a
 * fallback. A null field counts as missing everywhere.
 */
#include "JsonEntry.h"

#include "HtmlTags.h"

#include "store/PictureSource.h"
#include "store/StoreError.h"

#include <QJsonArray>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// m_object is built from toObject before the check; a non-object value throws in the body.
JsonEntry::JsonEntry(const QJsonValue& value, BankContent::Place place)
    : m_object(value.toObject()), m_place(std::move(place))
{
    if (!value.isObject())
        refuse(u"应为 JSON 对象"_s);
}

void JsonEntry::refuse(const QString& problem) const
{
    throw StoreError(m_place.text() + u": "_s + problem);
}

bool JsonEntry::has(const QString& field) const
{
    const QJsonValue value = m_object.value(field);
    // A field given as null reads as absent, so "x": null is refused by required readers and gives
    // the fallback in optional ones.
    return !value.isUndefined() && !value.isNull();
}

void JsonEntry::checkText(const QString& field, const QString& text) const
{
    // The bank's readers stop at a NUL: what follows it would be lost without a word.
    if (text.contains(QChar(0)))
        refuse(u"字段 \"%1\" 含有 NUL 字符"_s.arg(field));
    // The length is counted in UTF-16 units, as QString::size gives it.
    if (text.size() > MaxTextLength)
        refuse(u"字段 \"%1\" 有 %2 个字符，超过上限 %3"_s.arg(field).arg(text.size()).arg(MaxTextLength));
    // The tag count is checked before nesting, so nestDeeperThan never sees more than MaxHtmlTags
    // tags.
    const QVector<HtmlTags::Tag> tags = HtmlTags::find(text);
    if (tags.size() > MaxHtmlTags)
        refuse(u"字段 \"%1\" 有 %2 个 HTML 标签，超过上限 %3"_s.arg(field).arg(tags.size()).arg(MaxHtmlTags));
    if (HtmlTags::nestDeeperThan(tags, MaxHtmlDepth))
        refuse(u"字段 \"%1\" 的 HTML 嵌套超过 %2 层"_s.arg(field).arg(MaxHtmlDepth));
    // A non-null result names the first picture source that is refused.
    if (const QString picture = PictureSource::firstForeign(text); !picture.isNull())
        refuse(u"字段 \"%1\" 的图片 \"%2\" 既不在 pic/ 中，也不是 data: 图片"_s.arg(field, picture));
}

void JsonEntry::checkCode(const QString& field, const QString& code) const
{
    for (const QChar c : code) {
        // Only U+0021 to U+007E pass. A tab, for instance, is reported as U+0009, four zero-padded
        // hex digits.
        if (c.unicode() <= u' ' || c.unicode() > u'~')
            refuse(u"字段 \"%1\" 只能含可打印的 ASCII 字符（不含空白），而 U+%2 不是"_s.arg(field).arg(
                c.unicode(), 4, 16, QChar(u'0')));
    }
}

QString JsonEntry::requiredText(const QString& field) const
{
    if (!has(field))
        refuse(u"缺少必填字段 \"%1\""_s.arg(field));
    const QString text = optionalText(field);
    // Blank text such as " \n" trims to empty and is refused like a missing field.
    if (text.trimmed().isEmpty())
        refuse(u"字段 \"%1\" 不能为空"_s.arg(field));
    return text;
}

QString JsonEntry::optionalText(const QString& field) const
{
    if (!has(field))
        return {};
    const QJsonValue value = m_object.value(field);
    if (!value.isString())
        refuse(u"字段 \"%1\" 应为文本"_s.arg(field));
    // An empty text stays distinguishable from an absent one.
    const QString text = value.toString();
    checkText(field, text);
    // An empty JSON string returns a non-null empty QString, while an absent field returns a null
    // one.
    return text.isNull() ? u""_s : text;
}

QString JsonEntry::requiredCode(const QString& field) const
{
    const QString code = requiredText(field);
    // The code has already passed the text checks and is not blank, so an empty code is refused
    // here.
    checkCode(field, code);
    return code;
}

void JsonEntry::checkRange(const QString& field, double number, double minimum, double maximum) const
{
    // Bounds are inclusive: with minimum 1 and maximum 5, both 1 and 5 pass and 0 is refused.
    if (!(number >= minimum && number <= maximum))
        refuse(
            u"字段 \"%1\" 应在 %2 到 %3 之间，而不是 %4"_s.arg(field).arg(minimum).arg(maximum).arg(number));
}

int JsonEntry::integerOf(const QString& field, int minimum, int maximum) const
{
    const QJsonValue value = m_object.value(field);
    const double number = value.toDouble();
    // A JSON number without a fraction is required: 3.0 passes, while 3.5, "3" and true are
    // refused.
    if (!value.isDouble() || !std::isfinite(number) || std::floor(number) != number)
        refuse(u"字段 \"%1\" 应为整数"_s.arg(field));
    // The range is checked on the double before the cast, so the cast only sees values within the
    // int bounds given.
    checkRange(field, number, minimum, maximum);
    return static_cast<int>(number);
}

int JsonEntry::requiredInteger(const QString& field, int minimum, int maximum) const
{
    if (!has(field))
        refuse(u"缺少必填字段 \"%1\""_s.arg(field));
    return integerOf(field, minimum, maximum);
}

int JsonEntry::optionalInteger(const QString& field, int fallback, int minimum, int maximum) const
{
    // The fallback is returned without a range check.
    return has(field) ? integerOf(field, minimum, maximum) : fallback;
}

double JsonEntry::optionalNumber(const QString& field, double fallback, double minimum, double maximum) const
{
    if (!has(field))
        return fallback;
    const QJsonValue value = m_object.value(field);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        refuse(u"字段 \"%1\" 应为数字"_s.arg(field));
    checkRange(field, value.toDouble(), minimum, maximum);
    return value.toDouble();
}

QStringList JsonEntry::optionalTextList(const QString& field, bool* hasList) const
{
    if (hasList)
        *hasList = has(field);
    if (!has(field))
        return {};
    const QJsonValue value = m_object.value(field);
    if (!value.isArray())
        refuse(u"字段 \"%1\" 应为文本列表"_s.arg(field));
    QStringList texts;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            refuse(u"字段 \"%1\" 的每一项应为文本"_s.arg(field));
        // Each item is checked under the list's field name; a refusal does not name the item's
        // position.
        checkText(field, item.toString());
        texts.append(item.toString());
    }
    return texts;
}

QStringList JsonEntry::optionalCodeList(const QString& field) const
{
    const QStringList codes = optionalTextList(field);
    // Unlike requiredCode, an empty string passes here, since checkCode has no characters to
    // refuse.
    for (const QString& code : codes)
        checkCode(field, code);
    return codes;
}

void JsonEntry::allowOnly(const QStringList& fields) const
{
    for (const QString& field : m_object.keys()) {
        // The first key outside the list is refused; fields named in the list may still be absent.
        if (!fields.contains(field))
            refuse(u"未知字段 \"%1\""_s.arg(field));
    }
}
