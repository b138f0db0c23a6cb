#pragma once

#include <QString>

// The names question files give their types, and the bank type ids they stand for.
class QuestionTypeNames
{
public:
    enum Type : int
    {
        Single = 61,
        TrueFalse = 62,
        CaseAnalysis = 64,
        Multiple = 65,
        Indefinite = 66,
        ShortAnswer = 70,
    };

    // The bank type id of a name such as "单项选择题" or "判断", 0 when unknown.
    static int typeOf(const QString& name);
    // The name the export template writes for a type id.
    static QString nameOf(int type);
    static bool isChoice(int type);
    static bool isSubjective(int type);
    // "A" for a true answer (对, 正确, √, T, True, A), "B" for a false one, empty otherwise.
    static QString judgement(const QString& answer);
};
