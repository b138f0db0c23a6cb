#pragma once

#include <QByteArray>
#include <QString>

// QJsonDocument keeps one of two equal keys of an object and drops the other
// without a word: a source with two "questions" lists would lose the first.
// This pass over the text of a document that already parsed finds them.
class JsonDuplicateKeys
{
public:
    // Throws a StoreError naming the file, the object (as "questions[3]") and the key.
    static void refuse(const QByteArray& json, const QString& file);
};
