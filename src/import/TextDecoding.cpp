/*
 * Decodes question-file bytes as UTF-8, falling back to GB18030, after refusing UTF-16 byte-order
 * marks and any NUL byte.
 */
#include "TextDecoding.h"

#include "QuestionFileError.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

QString TextDecoding::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw QuestionFileError(u"文件是 UTF-16 编码，请另存为 UTF-8 或 GB18030 后再导入。"_s);
    if (bytes.contains('\0'))
        throw QuestionFileError(u"文件含有空字符（NUL），不是文本文件，不能导入。"_s);
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text.replace(u"\r\n"_s, u"\n"_s);
    QStringDecoder gb18030("GB18030");
    text = gb18030.decode(view);
    // isValid is false when this Qt build has no GB18030 codec, and that case is refused like a
    // decoding error.
    if (!gb18030.isValid() || gb18030.hasError())
        throw QuestionFileError(u"文件编码无法识别（既不是 UTF-8 也不是 GB18030）。"_s);
    return text.replace(u"\r\n"_s, u"\n"_s);
}
