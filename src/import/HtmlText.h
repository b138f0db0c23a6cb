#pragma once

#include <QString>

// The plain text of a short piece of HTML (an option of a learning platform's export):
// tags dropped, line breaks kept, character references decoded.
class HtmlText
{
public:
    static QString plain(const QString& html);
};
