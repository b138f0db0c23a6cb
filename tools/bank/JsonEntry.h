#pragma once

#include "BankContent.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <limits>

// One JSON object of a bank source, read field by field; every wrong or missing
// field is refused with the entry's place.
class JsonEntry
{
public:
    // Longer texts, more tags and deeper HTML are refused: no question needs them, and
    // the conversion to the stored HTML would take minutes on them (its time grows with
    // the square of the items of a list, and faster still with the nesting).
    static constexpr int MaxTextLength = 200000;
    static constexpr int MaxHtmlTags = 5000;
    static constexpr int MaxHtmlDepth = 40;

    JsonEntry(const QJsonValue& value, BankContent::Place place);

    // The entry's key, once read, is named in every later refusal.
    void setKey(const QString& key) { m_place.key = key; }
    const BankContent::Place& place() const { return m_place; }

    QString requiredText(const QString& field) const;
    // A null QString when the field is absent or null.
    QString optionalText(const QString& field) const;
    // Keys and codes: printable ASCII without blanks, as every reader of the bank compares them.
    QString requiredCode(const QString& field) const;
    int requiredInteger(const QString& field, int minimum = std::numeric_limits<int>::min(),
                        int maximum = std::numeric_limits<int>::max()) const;
    int optionalInteger(const QString& field, int fallback, int minimum = std::numeric_limits<int>::min(),
                        int maximum = std::numeric_limits<int>::max()) const;
    double optionalNumber(const QString& field, double fallback,
                          double minimum = std::numeric_limits<double>::lowest(),
                          double maximum = std::numeric_limits<double>::max()) const;
    // A list of texts; hasList tells whether the field was given at all.
    QStringList optionalTextList(const QString& field, bool* hasList = nullptr) const;
    QStringList optionalCodeList(const QString& field) const;

    // Refuses fields the format does not know, which are most often misspellings.
    void allowOnly(const QStringList& fields) const;

    [[noreturn]] void refuse(const QString& problem) const;

private:
    bool has(const QString& field) const;
    int integerOf(const QString& field, int minimum, int maximum) const;
    void checkText(const QString& field, const QString& text) const;
    void checkCode(const QString& field, const QString& code) const;
    void checkRange(const QString& field, double number, double minimum, double maximum) const;

    QJsonObject m_object;
    BankContent::Place m_place;
};
