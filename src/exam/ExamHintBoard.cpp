/*
 * Builds the exam window's side board as one fixed-width column: a heading, a row of the caller's
 * buttons, a two-page time panel and a NumberBoard of question buttons. The constructor takes the
 * caller's buttons and clock label and places them in its own layouts, and compact mode shrinks
 * the width, spacing, panel height and button size. showAnswering and showInspecting only switch
 * the time panel's page; showInspecting also fills the time used and score labels.
 */
#include "ExamHintBoard.h"

#include "question/NumberBoard.h"
#include "question/QuestionRunWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ExamHintBoard::ExamHintBoard(bool compact, int questionButtons, const QList<QPushButton*>& buttons,
                             QLabel* clock, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(u"hintBoard"_s);
    setFixedWidth(compact ? 190 : 240);
    QLabel* heading = QuestionRunWindow::boardHeading(u"提示板"_s, this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    for (QPushButton* button : buttons)
        buttonRow->addWidget(button);

    m_timePages = new QStackedWidget(this);
    m_timePages->setObjectName(u"timePanel"_s);
    // The clock label stays the caller's to update; here it is only centred and placed under
    // "答卷时".
    clock->setAlignment(Qt::AlignCenter);
    auto* answering = new QWidget;
    auto* answeringLayout = new QVBoxLayout(answering);
    answeringLayout->setContentsMargins(0, 0, 0, 0);
    answeringLayout->addWidget(new QLabel(u"答卷时"_s), 0, Qt::AlignHCenter);
    answeringLayout->addWidget(clock);
    auto* inspecting = new QWidget;
    m_timeUsedLabel = new QLabel;
    m_timeUsedLabel->setObjectName(u"timeUsedLabel"_s);
    m_scoreLabel = new QLabel;
    m_scoreLabel->setObjectName(u"scoreLabel"_s);
    m_scoreLabel->setProperty("role", u"paperScore"_s);
    auto* inspectingLayout = new QVBoxLayout(inspecting);
    inspectingLayout->setContentsMargins(0, 0, 0, 0);
    inspectingLayout->addWidget(new QLabel(u"查卷时"_s), 0, Qt::AlignHCenter);
    inspectingLayout->addWidget(m_timeUsedLabel, 0, Qt::AlignHCenter);
    inspectingLayout->addWidget(m_scoreLabel, 0, Qt::AlignHCenter);
    // The order of adding fixes the page indices: answering is page 0 and inspecting is page 1,
    // which showAnswering and showInspecting rely on.
    m_timePages->addWidget(answering);
    m_timePages->addWidget(inspecting);
    m_timePages->setFixedHeight(compact ? 64 : 72);

    // questionButtons is how many buttons the NumberBoard creates, and each gets this size, 34x18
    // in compact mode and 42x22 otherwise.
    const QSize buttonSize = compact ? QSize(34, 18) : QSize(42, 22);
    m_board = new NumberBoard(questionButtons, buttonSize, u"questionButton"_s, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 4 : 6);
    column->addWidget(heading);
    column->addLayout(buttonRow);
    column->addWidget(m_timePages);
    column->addWidget(m_board, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, so the board's widgets stay packed at the top.
    column->addStretch(1);
}

void ExamHintBoard::showAnswering()
{
    m_timePages->setCurrentIndex(0);
}

void ExamHintBoard::showInspecting(const QString& timeUsed, double score)
{
    m_timePages->setCurrentIndex(1);
    m_timeUsedLabel->setText(u"用时："_s + timeUsed);
    // The score uses QString::number's default format, so 87.5 shows as "得分：87.5 分" and 90.0 as
    // "得分：90 分".
    m_scoreLabel->setText(u"得分："_s + QString::number(score) + u" 分"_s);
}
