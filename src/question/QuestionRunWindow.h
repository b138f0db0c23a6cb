#pragma once

#include "ui/AppContext.h"
#include "ui/FramelessDialog.h"
#include "ui/GuardedSlot.h"

#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QuestionView;
struct QuestionRecord;

// What the practice and exam windows share around a question: the window and
// pad sizes, the command buttons, the board headings and the clock, the status
// texts of a discarded or added question, the note and related-points windows,
// and the keys that answer and move between questions.
class QuestionRunWindow : public FramelessDialog
{
    Q_OBJECT

public:
    static inline const QString DiscardedStatus = QStringLiteral("本题已被您作废！");
    static inline const QString UndiscardedStatus = QStringLiteral("本题曾被作废，现已被您取消！");
    static inline const QString AddedStatus = QStringLiteral("本题是您加入的题目！");
    static inline const QString UndiscardCaption = QStringLiteral("取消作废");

    explicit QuestionRunWindow(AppContext& ctx, QWidget* parent = nullptr);

    QuestionView* questionView() const { return m_view; }

    // The red status of a question: discarded (F1 1) or added by the user (F1 2); empty otherwise.
    static QString statusOf(const QuestionRecord& row);
    // "考点" has something to show.
    static bool citesPoints(const QuestionRecord& row);
    // "有内容" when the question has a note, else "笔记".
    static QString noteCaption(const QuestionRecord& row);
    // A heading over a board of the window.
    static QLabel* boardHeading(const QString& text, QWidget* parent);

protected:
    // The question view with its answer pad, sized for the layout; the window takes its fixed size.
    QuestionView* makeQuestionView();
    void fixWindowSize();
    QPushButton* commandButton(const QString& caption, const QString& name);
    // A button whose caption changes with the state it shows; screen readers read the caption.
    QPushButton* toggleButton(const QString& caption, const QString& name);
    // "设置" and "桌面", wired.
    QPushButton* settingsButton();
    QPushButton* desktopButton();
    static QLabel* clockLabel(QWidget* parent);
    // The command buttons in a row, the last one at the right end; in the compact layout
    // compactColumns to a row when it is not 0.
    QWidget* buttonRow(const QList<QPushButton*>& buttons, int spacing, int compactColumns = 0);
    // A fixed message and, on a second line, why it came.
    void showFailure(const QString& message, const std::exception& error);

    // 上一题, 下一题, 笔记 (Ctrl+B), 答案 (Ctrl+D), 考点, the discard button and 关闭. The note,
    // answer, points and discard buttons act on shownRecord(); the window wires the others.
    void makeQuestionButtons(const QString& discardCaption);
    // The red status line under the question.
    QLabel* makeStatusLine(const QString& objectName);
    // The status line and the discard button as the row's discard state says.
    void showDiscardState(const QuestionRecord& row);
    virtual QuestionRecord* shownRecord() = 0;
    // The table that holds the notes of the window's questions.
    virtual QString noteTable() const { return QStringLiteral("tab_answ"); }
    // Discards the shown question, or takes it back when it is discarded. Thrown as StoreError.
    virtual void toggleDiscard() = 0;
    // Runs an event handler's work; a failure is shown and the window goes on. False on a failure.
    template <class Work> bool guarded(Work&& work);

    // The keys of a run act while keysActive() and go to 上一题 and 下一题.
    virtual bool keysActive() const { return true; }
    void keyPressEvent(QKeyEvent* event) override;

    AppContext& m_ctx;
    QuestionView* m_view = nullptr;
    QLabel* m_statusLine = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_note = nullptr;
    QPushButton* m_answer = nullptr;
    QPushButton* m_points = nullptr;
    QPushButton* m_discard = nullptr;
    QPushButton* m_close = nullptr;

private:
    void answerClicked();
    void discardClicked();

    QString m_discardCaption;
};

template <class Work> bool QuestionRunWindow::guarded(Work&& work)
{
    return GuardedSlot::run(m_ctx.services.prompts, std::forward<Work>(work));
}
