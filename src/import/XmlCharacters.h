#pragma once

#include <QString>

// Text as XML 1.0 can hold it: the control characters it forbids are left out.
class XmlCharacters
{
public:
    static QString allowed(const QString& text);
};
