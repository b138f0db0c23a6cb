/*
 * Maps the type names found in question files to bank type ids and back, and groups the ids into
 * choice and subjective kinds. It also reads the many ways a true/false answer is written as "A"
 * or "B". Lookups use fixed hash tables, so an unknown name gives 0 and an unknown answer gives an
 * empty string.
 */
#include "QuestionTypeNames.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

QString normalised(const QString& name)
{
    // Spaces are removed, then one surrounding pair of 【】, [] or ［］ is stripped, so "【 单选题 】"
    // looks up "单选题".
    QString text = name.simplified().remove(u' ');
    for (const QString& brackets : {u"【】"_s, u"[]"_s, u"［］"_s}) {
        if (text.startsWith(brackets[0]) && text.endsWith(brackets[1]))
            text = text.mid(1, text.size() - 2);
    }
    return text.toLower();
}

} // namespace

int QuestionTypeNames::typeOf(const QString& name)
{
    static const QHash<QString, int> types = {
        {u"单选"_s, Single},
        {u"单选题"_s, Single},
        {u"单项选择"_s, Single},
        {u"单项选择题"_s, Single},
        {u"多选"_s, Multiple},
        {u"多选题"_s, Multiple},
        {u"多项选择"_s, Multiple},
        {u"多项选择题"_s, Multiple},
        {u"不定项"_s, Indefinite},
        {u"不定项选择"_s, Indefinite},
        {u"不定项选择题"_s, Indefinite},
        {u"判断"_s, TrueFalse},
        {u"判断题"_s, TrueFalse},
        {u"简答"_s, ShortAnswer},
        {u"简答题"_s, ShortAnswer},
        {u"主观"_s, ShortAnswer},
        {u"主观题"_s, ShortAnswer},
        {u"案例分析"_s, CaseAnalysis},
        {u"案例分析题"_s, CaseAnalysis},
    };
    return types.value(normalised(name), 0);
}

QString QuestionTypeNames::nameOf(int type)
{
    switch (type) {
    case Single:
        return u"单选题"_s;
    case Multiple:
        return u"多选题"_s;
    case Indefinite:
        return u"不定项选择题"_s;
    case TrueFalse:
        return u"判断题"_s;
    case ShortAnswer:
        return u"简答题"_s;
    case CaseAnalysis:
        return u"案例分析题"_s;
    }
    // An unknown id gives an empty name, which the Moodle writer treats as no tag.
    return {};
}

bool QuestionTypeNames::isChoice(int type)
{
    return type == Single || type == Multiple || type == Indefinite;
}

bool QuestionTypeNames::isSubjective(int type)
{
    return type == ShortAnswer || type == CaseAnalysis;
}

QString QuestionTypeNames::judgement(const QString& answer)
{
    static const QHash<QString, QString> words = {
        {u"对"_s, u"A"_s}, {u"正确"_s, u"A"_s}, {u"√"_s, u"A"_s},     {u"✓"_s, u"A"_s},
        {u"✔"_s, u"A"_s},  {u"t"_s, u"A"_s},    {u"true"_s, u"A"_s},  {u"a"_s, u"A"_s},
        {u"错"_s, u"B"_s}, {u"错误"_s, u"B"_s}, {u"×"_s, u"B"_s},     {u"✗"_s, u"B"_s},
        {u"✘"_s, u"B"_s},  {u"f"_s, u"B"_s},    {u"false"_s, u"B"_s}, {u"b"_s, u"B"_s},
    };
    // The answer is trimmed and lowercased before lookup, so "True", " T " and "A" all give "A".
    return words.value(answer.trimmed().toLower());
}
