#pragma once

#include <QString>

#include <stdexcept>

// A question file that cannot be read at all, with a sentence a user can read.
class QuestionFileError : public std::runtime_error
{
public:
    explicit QuestionFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
