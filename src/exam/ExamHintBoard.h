#pragma once

#include <QFrame>
#include <QList>

class NumberBoard;
class QLabel;
class QPushButton;
class QStackedWidget;

// The exam window's hint board "提示板": its buttons, the time panel ("答卷时" with
// the running clock, or "查卷时" with the time used and the score) and the
// question buttons.
class ExamHintBoard : public QFrame
{
    Q_OBJECT

public:
    ExamHintBoard(bool compact, int questionButtons, const QList<QPushButton*>& buttons, QLabel* clock,
                  QWidget* parent);

    NumberBoard* board() const { return m_board; }
    void showAnswering();
    void showInspecting(const QString& timeUsed, double score);

private:
    QStackedWidget* m_timePages = nullptr;
    QLabel* m_timeUsedLabel = nullptr;
    QLabel* m_scoreLabel = nullptr;
    NumberBoard* m_board = nullptr;
};
