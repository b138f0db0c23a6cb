#pragma once

#include "FileQuestion.h"

#include <QString>
#include <QVector>

class TDM1;

// The questions of a chapter and its sub-chapters as a question file states them,
// for the writers of question files: all of them, or only the wrong ones (as
// "错题重做" selects them). Stems and explanations as plain text, the options taken
// back out of the stem, a shared stem put before the question's own, the chapter path
// from the chosen chapter down, so that an import gives the same questions back.
class QuestionExport
{
public:
    explicit QuestionExport(TDM1& dm);

    // Thrown as StoreError; an unknown chapter is an error, an empty one gives no question.
    QVector<FileQuestion> chapter(const QString& code, bool wrongOnly);

private:
    TDM1& m_dm;
};
