/*
 * Rescans the bytes of already-parsed JSON for a key that appears twice in one object, and throws
 * a StoreError naming the file, the object's path and the key. A stack of Frames follows the open
 * objects and arrays. Only brackets, commas and strings matter; every other byte is skipped, which
 * relies on the text being valid JSON. Each Frame records the keys its object has seen and the key
 * or index under which the next child opens.
 */
#include "JsonDuplicateKeys.h"

#include "BankContent.h"

#include "store/StoreError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QVector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Frame
{
    // True for an object, false for an array.
    bool object = false;
    QString path;
    // The keys this object has seen so far; a second one equal to them is refused.
    QSet<QString> keys;
    QString key; // the key whose value comes next
    // Counts the commas seen at this level; only arrays use it, to name children by position.
    int index = 0;
    // True where the next string is a key: after "{" or after a comma in an object.
    bool expectKey = false;
};

// The end of the string token that opens at start (one past its closing quote).
qsizetype stringEnd(const QByteArray& json, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < json.size() && json[i] != '"')
        i += json[i] == '\\' ? 2 : 1;
    // Clamped so a string running to the end of the text ends there.
    return std::min(i + 1, json.size());
}

QString keyOf(const QByteArray& token)
{
    const QByteArray inner = token.mid(1, token.size() - 2);
    // Keys without escapes are decoded directly. Escaped ones are parsed as a one-item JSON array,
    // so an escaped and a plain spelling of the same key compare equal.
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    const QJsonDocument decoded = QJsonDocument::fromJson('[' + token + ']');
    return decoded.array().at(0).toString();
}

QString childPath(const Frame& parent)
{
    // Array children are named by position: path "questions" at index 3 gives "questions[3]".
    if (!parent.object)
        return u"%1[%2]"_s.arg(parent.path).arg(parent.index);
    // Children of the top-level object take the bare key.
    return parent.path.isEmpty() ? parent.key : parent.path + u'.' + parent.key;
}

} // namespace

void JsonDuplicateKeys::refuse(const QByteArray& json, const QString& file)
{
    QVector<Frame> open;
    qsizetype i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            Frame frame;
            frame.object = c == '{';
            frame.expectKey = frame.object;
            if (!open.isEmpty())
                frame.path = childPath(open.last());
            open.append(std::move(frame));
            ++i;
        } else if (c == '}' || c == ']') {
            if (!open.isEmpty())
                open.removeLast();
            ++i;
        } else if (c == ',') {
            if (!open.isEmpty()) {
                // A comma re-arms key reading in objects only; array items are values.
                open.last().expectKey = open.last().object;
                ++open.last().index;
            }
            ++i;
        } else if (c == '"') {
            const qsizetype end = stringEnd(json, i);
            // Strings read while no key is expected are values and are only skipped.
            if (!open.isEmpty() && open.last().expectKey) {
                Frame& frame = open.last();
                frame.key = keyOf(json.mid(i, end - i));
                if (frame.keys.contains(frame.key))
                    throw StoreError(BankContent::Place{file, frame.path, -1, {}}.text() +
                                     u": 字段 \"%1\" 重复，JSON 只会留下其中一个"_s.arg(frame.key));
                frame.keys.insert(frame.key);
                // Cleared so that the value string after the key is not read as a key.
                frame.expectKey = false;
            }
            i = end;
        } else {
            ++i;
        }
    }
}
