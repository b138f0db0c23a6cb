#pragma once

#include "ExamRun.h"

#include "question/NumberBoard.h"
#include "question/QuestionRunWindow.h"

#include <QTimer>
#include <QVector>

class ExamHintBoard;
class FaceButton;
class PausePanel;
class QLabel;
class QPushButton;

// The exam window: one paper answered against the clock or a marked paper
// inspected. The same window goes from answering to inspecting when its paper
// is marked. The rules are the ExamRun's; the window lays out and wires.
class TFrmExam : public QuestionRunWindow
{
    Q_OBJECT

public:
    static constexpr int QuestionButtons = 100;

    // Throws MissingPicture when one of the seven faces cannot be read.
    explicit TFrmExam(AppContext& ctx, QWidget* parent = nullptr);

    // Reads the paper; throws a StoreError ("无法打开试卷！" when it has no rows).
    void open(const ExamRun::Paper& paper);

    ExamMode mode() const { return m_run.mode(); }
    double PaperScore() const { return m_run.paper().score; }
    const QString& TimeUsed() const { return m_run.paper().timeUsed; }
    bool BelowLeastMark() const { return m_run.BelowLeastMark(); }
    int currentQuestion() const { return m_run.current(); }
    const QVector<QuestionRecord>& rows() const { return m_run.rows(); }
    FaceButton* questionButton(int index) const { return m_board->button(index); }
    QPixmap face(const QString& file) const { return m_board->face(file); }
    qint64 elapsedSeconds() const { return m_run.elapsedSeconds(); }
    bool paused() const;
    PausePanel* pausePanel() const { return m_pause; }
    bool ticking() const { return m_tick.isActive(); }

    // The one-second tick, callable directly.
    void clockTick();
    // "交卷" and "关闭".
    void handIn();

protected:
    void showEvent(QShowEvent* event) override;
    QuestionRecord* shownRecord() override { return m_run.currentRow(); }
    QString noteTable() const override { return m_run.paper().table; }
    void toggleDiscard() override { m_run.toggleDiscard(); }
    bool keysActive() const override;
    void escapePressed() override;

private:
    void buildWindow();
    QWidget* buildHintBoard();
    QWidget* buildButtonRow();

    void showMode();
    void FillQuestionButtons();
    void questionPressed(int index);
    void showStatus(const QuestionRecord& row);
    void RestoreExamAnswer(const QuestionRecord& row);
    bool RecordExamAnswer(int question, bool keepFace);
    void ShowExamStem(const QString& key);

    void pauseClicked();
    void setPausedControls(bool pausing);
    void explanationClicked();

    void timeOut();
    void endTimedOut();
    void MarkPaper(const QString& elapsed);
    void backUpAfterRun();
    void dropAndClose();
    void continueExam();

    ExamRun m_run;
    bool m_wasPrevious = false;
    bool m_wasNext = false;
    QTimer m_tick;

    QLabel* m_titleLine = nullptr;
    QLabel* m_questionLine = nullptr;
    QLabel* m_typeLabel = nullptr;
    PausePanel* m_pause = nullptr;
    NumberBoard* m_board = nullptr;
    ExamHintBoard* m_hint = nullptr;
    QLabel* m_clockLabel = nullptr;
    QPushButton* m_handIn = nullptr;
    QPushButton* m_explanation = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_pauseButton = nullptr;
};
