/*
 * The exam window runs an ExamRun either while a paper is being answered, with a one-second clock,
 * pausing and hand-in, or while a marked paper is inspected, with explanations, answers, cited
 * points and document export. open only loads the paper into m_run, and the first show sets up the
 * controls for the mode and presses the first question button. Moving to another question first
 * records the answer of the question being left, then restores the new one's saved answer and
 * shows its stem. 交卷, 关闭 and a time-out all end in handIn or endTimedOut, which count unanswered
 * questions and then drop, discard or mark the paper. A marked paper is reloaded and shown again
 * in the same window, now in inspecting mode.
 */
#include "TFrmExam.h"

#include "ExamHintBoard.h"
#include "PaperExport.h"
#include "PausePanel.h"

#include "platform/ModalRunner.h"
#include "platform/ProgressScope.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompts.h"
#include "question/AnswerPad.h"
#include "question/ButtonFaces.h"
#include "question/FaceButton.h"
#include "question/NumberBoard.h"
#include "question/QuestionView.h"
#include "question/TFrmJx.h"
#include "store/AnswerPage.h"
#include "store/AutoBackup.h"
#include "store/QuestionContent.h"
#include "store/TDM1.h"
#include "store/TypeScoreTable.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorPrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

TFrmExam::TFrmExam(AppContext& ctx, QWidget* parent)
    : QuestionRunWindow(ctx, parent), m_run(ctx.dm, ctx.services.clock)
{
    BusyCursor busy;
    // The faces are loaded before buildWindow but applied after it, because m_board only exists
    // once the hint board is built.
    ButtonFaces faces;
    faces.load(ctx.dm.ProgramFolder(), ButtonFaces::examFaceFiles());
    buildWindow();
    m_board->setFaces(faces);
    // The clock ticks once a second; showMode starts it only while answering.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &TFrmExam::clockTick);
}

// ---- layout -------------------------------------------------------------------------------------

void TFrmExam::buildWindow()
{
    const bool compact = m_ctx.isCompactLayout();
    m_titleLine = new QLabel(this);
    m_titleLine->setObjectName(u"titleLine"_s);
    m_titleLine->setAlignment(Qt::AlignCenter);
    m_titleLine->setProperty("role", u"paperTitle"_s);
    m_questionLine = new QLabel(this);
    m_questionLine->setObjectName(u"questionLine"_s);
    m_questionLine->setProperty("role", u"questionLine"_s);
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(u"typeLabel"_s);
    auto* questionRow = new QHBoxLayout;
    questionRow->setSpacing(14);
    questionRow->addWidget(m_questionLine);
    questionRow->addWidget(m_typeLabel);
    questionRow->addWidget(makeStatusLine(u"statusLine"_s));
    questionRow->addStretch(1);

    makeQuestionView();
    m_pause = new PausePanel(this);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_titleLine);
    left->addLayout(questionRow);
    left->addWidget(m_view, 1);
    left->addWidget(buildButtonRow());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(compact ? 8 : 12, 10, compact ? 8 : 12, 10);
    layout->setSpacing(compact ? 6 : 10);
    layout->addLayout(left, 1);
    layout->addWidget(buildHintBoard());
    fixWindowSize();
}

QWidget* TFrmExam::buildHintBoard()
{
    m_pauseButton = toggleButton(u"暂停考试"_s, u"btnPause"_s);
    connect(m_pauseButton, &QPushButton::clicked, this, &TFrmExam::pauseClicked);
    m_clockLabel = clockLabel(nullptr);
    // The hint board gets QuestionButtons number buttons, the three side buttons and the clock
    // label; its number board is kept in m_board for presses and faces.
    m_hint = new ExamHintBoard(m_ctx.isCompactLayout(), QuestionButtons,
                               {settingsButton(), desktopButton(), m_pauseButton}, m_clockLabel, this);
    m_board = m_hint->board();
    connect(m_board, &NumberBoard::pressed, this, &TFrmExam::questionPressed);
    return m_hint;
}

QWidget* TFrmExam::buildButtonRow()
{
    makeQuestionButtons(u"本题作废"_s);
    m_handIn = commandButton(u"交卷"_s, u"btnHandIn"_s);
    m_explanation = commandButton(u"解析"_s, u"btnExplanation"_s);
    m_export = commandButton(u"生成文档"_s, u"btnExport"_s);
    setCloseButton(*m_close);
    // Board indices start at 0 and question numbers at 1, so on question 5 the previous button
    // presses index 3 (question 4) and the next button presses index 5 (question 6).
    connect(m_previous, &QPushButton::clicked, this, [this] { m_board->press(m_run.current() - 2); });
    connect(m_next, &QPushButton::clicked, this, [this] { m_board->press(m_run.current()); });
    connect(m_handIn, &QPushButton::clicked, this, &TFrmExam::handIn);
    // 关闭 goes through handIn as well, so closing a paper being answered starts a hand-in, while an
    // inspected paper just closes.
    connect(m_close, &QPushButton::clicked, this, &TFrmExam::handIn);
    connect(m_explanation, &QPushButton::clicked, this, &TFrmExam::explanationClicked);
    // The export uses the run's paper table and title; PaperExport shows its own warning on
    // failure.
    connect(m_export, &QPushButton::clicked, this,
            [this] { PaperExport(m_ctx).run(m_run.paper().table, m_run.paper().title); });
    // The compact layout is too narrow for ten buttons in a row: it takes two rows of five.
    return buttonRow({m_previous, m_next, m_handIn, m_explanation, m_note, m_answer, m_points, m_discard,
                      m_export, m_close},
                     6, 5);
}

// ---- opening and showing ------------------------------------------------------------------------

void TFrmExam::open(const ExamRun::Paper& paper)
{
    // Only the run is loaded here; titles, buttons and the clock are set on the first show.
    m_run.open(paper);
}

void TFrmExam::showEvent(QShowEvent* event)
{
    QuestionRunWindow::showEvent(event);
    // current() is 0 only before any question has been shown, so later shows keep the state as it
    // is; an empty paper sets nothing up.
    if (m_run.current() == 0 && m_run.size() > 0) {
        showMode();
        m_board->focusPressed();
    }
}

void TFrmExam::showMode()
{
    const bool inspecting = !m_run.answering();
    m_titleLine->setText(m_run.paper().title);
    m_view->collapseLowerPane();
    m_view->closeVerdictAtOnce();
    m_handIn->setEnabled(!inspecting);
    m_explanation->setEnabled(inspecting);
    m_answer->setEnabled(inspecting);
    m_points->setEnabled(inspecting);
    m_export->setEnabled(inspecting);
    m_pauseButton->setVisible(!inspecting);
    m_view->pad()->setEnabled(!inspecting);
    setWindowTitle(inspecting ? u"查阅试卷"_s : u"正在答卷"_s);
    // Inspection shows the recorded time used and score on the hint board.
    if (inspecting)
        m_hint->showInspecting(m_run.paper().timeUsed, m_run.paper().score);
    else
        m_hint->showAnswering();
    // The current question is reset to 0 before the buttons are filled, so the press of button 0
    // that follows has no question to record.
    m_run.setCurrent(0);
    m_run.start();
    m_clockLabel->setText(m_run.elapsedText());
    FillQuestionButtons();
    // The clock stops for inspection, including when a marked paper comes back through showMode.
    if (inspecting)
        m_tick.stop();
    else
        m_tick.start();
}

void TFrmExam::FillQuestionButtons()
{
    for (int i = 0; i < QuestionButtons; ++i) {
        // Buttons beyond the paper's last question get question 0, which questionPressed then
        // ignores.
        const int question = m_run.contains(i + 1) ? i + 1 : 0;
        m_board->assign(i, question, m_run.markOf(question));
    }
    m_board->press(0);
}

// ---- questions ----------------------------------------------------------------------------------

void TFrmExam::questionPressed(int index)
{
    // recordOf turns the button index into a question number; a button with no question fails
    // contains and the press does nothing.
    const int r = m_board->recordOf(index);
    if (!m_run.contains(r))
        return;
    if (m_view->verdictOpen())
        m_view->closeVerdictAtOnce();
    // The question left is recorded, also when its own button is pressed again (the choice on the
    // pad would be lost otherwise). A failed write keeps the user on it, with the answer as chosen.
    const int left = m_run.current();
    // When the write fails, the button of the question left is checked again so that the board
    // still matches the question shown.
    if (left > 0 && !RecordExamAnswer(left, false)) {
        m_board->button(left - 1)->setChecked(true);
        return;
    }
    m_questionLine->setText(u"第%1题"_s.arg(r));
    // 上一题 is enabled from question 2 on and 下一题 up to the second-to-last question.
    m_previous->setEnabled(r >= 2);
    m_next->setEnabled(r < m_run.size());
    m_run.setCurrent(r);
    const QuestionRecord& row = m_run.row(r);
    // The pad page follows the question type A13 and is set before the saved answer is put back on
    // it.
    m_view->pad()->setPage(AnswerPages::AnswerPageOfType(row.A13));
    RestoreExamAnswer(row);
    ShowExamStem(row.A1);
    showStatus(row);
}

void TFrmExam::showStatus(const QuestionRecord& row)
{
    const bool inspecting = !m_run.answering();
    // The discard button is only enabled during inspection; while answering nothing else here
    // changes.
    m_discard->setEnabled(inspecting);
    if (!inspecting)
        return;
    showDiscardState(row);
    m_points->setEnabled(citesPoints(row));
}

void TFrmExam::RestoreExamAnswer(const QuestionRecord& row)
{
    try {
        // The type label comes from the score table of the paper's subject; if the lookup throws,
        // the label is cleared instead of stopping the move.
        m_typeLabel->setText(TypeScoreTable(m_ctx.dm, m_run.paper().subject).TypeScoreLabel(row.A13));
    } catch (const std::exception&) {
        m_typeLabel->clear();
    }
    // During inspection the answer button is disabled for types without an answer, and the
    // explanation button is enabled only when an explanation text exists; if that lookup fails, it
    // stays disabled.
    if (!m_run.answering()) {
        m_answer->setEnabled(!AnswerPages::isNoAnswerType(row.A13));
        bool hasExplanation = false;
        guarded([&] {
            hasExplanation = !QuestionContent(m_ctx.dm).explanation(row.A1, m_run.paper().table).isEmpty();
        });
        m_explanation->setEnabled(hasExplanation);
    }
    m_note->setText(noteCaption(row));
    const int page = AnswerPages::AnswerPageOfType(row.A13);
    // Types without a pad page get no answer restored.
    if (AnswerPad::isPage(page))
        m_view->pad()->setAnswer(page, row.E2_1, row.A2_1);
}

// False when the answer could not be stored; the user has been told.
bool TFrmExam::RecordExamAnswer(int question, bool keepFace)
{
    // A question out of range, such as 0 before any question is shown, counts as a success so that
    // callers go on.
    if (!m_run.contains(question))
        return true;
    const int page = AnswerPages::AnswerPageOfType(m_run.row(question).A13);
    const QString answer = AnswerPad::isPage(page) ? m_view->pad()->answer(page) : QString();
    try {
        // When record returns false, the function returns true and the button face is left as it
        // was.
        if (!m_run.record(question, answer))
            return true;
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts,
                          u"第%1题的答案没有保存：%2"_s.arg(question).arg(ErrorPrompt::messageOf(e)));
        return false;
    }
    // Hand-in and time-out pass keepFace true, so the button face is not changed there.
    if (!keepFace)
        m_board->setReleasedMark(question - 1, m_run.markOf(question));
    return true;
}

void TFrmExam::ShowExamStem(const QString& key)
{
    bool found = true;
    // found starts true, so a lookup that throws still goes on to ShowStem; only a stem that is
    // missing clears the view and shows the error.
    guarded([&] { found = QuestionContent(m_ctx.dm).stem(key).has_value(); });
    if (!found) {
        m_view->showStems(QString(), std::nullopt);
        m_ctx.services.prompts.MessageDialog(u"错误"_s, u"找不到该试题！"_s, Prompts::ButtonSet::Ok,
                                             Prompts::Picture::Error);
        return;
    }
    m_view->ShowStem(m_ctx.dm, m_ctx.services.prompts, key);
}

// ---- clock and pause ----------------------------------------------------------------------------

void TFrmExam::clockTick()
{
    // An Idle tick leaves the label alone; any other tick updates it, and TimeUp also ends the
    // run.
    const ExamRun::Tick tick = m_run.tick();
    if (tick == ExamRun::Tick::Idle)
        return;
    m_clockLabel->setText(m_run.elapsedText());
    if (tick == ExamRun::Tick::TimeUp)
        timeOut();
}

bool TFrmExam::paused() const
{
    // Paused is just whether the panel is visible; there is no separate flag.
    return m_pause->isVisible();
}

void TFrmExam::pauseClicked()
{
    const bool pausing = !paused();
    if (pausing) {
        m_run.pause();
        m_tick.stop();
        // The states of 上一题 and 下一题 are saved before pausing, because setPausedControls disables
        // them and uses the saved states on resume.
        m_wasPrevious = m_previous->isEnabled();
        m_wasNext = m_next->isEnabled();
    } else {
        m_run.resume();
        m_tick.start();
    }
    m_pauseButton->setText(pausing ? u"继续考试"_s : u"暂停考试"_s);
    setPausedControls(pausing);
    // The panel takes the stem area's geometry at the moment of pausing.
    if (pausing)
        m_pause->cover(*m_view->stemArea());
    else
        m_pause->uncover();
}

void TFrmExam::setPausedControls(bool pausing)
{
    // While paused, hand-in, note, close, the pad and the board are disabled; the side buttons are
    // left as they are.
    for (QWidget* w :
         {static_cast<QWidget*>(m_handIn), static_cast<QWidget*>(m_note), static_cast<QWidget*>(m_close),
          static_cast<QWidget*>(m_view->pad()), static_cast<QWidget*>(m_board)})
        w->setEnabled(!pausing);
    m_previous->setEnabled(!pausing && m_wasPrevious);
    m_next->setEnabled(!pausing && m_wasNext);
}

// ---- side buttons -------------------------------------------------------------------------------

void TFrmExam::explanationClicked()
{
    // There is no record when no question is shown, and then nothing opens.
    const QuestionRecord* row = shownRecord();
    if (!row)
        return;
    TFrmJx viewer(m_ctx, this);
    viewer.bindExplanation(row->A1, m_run.paper().table);
    m_ctx.services.windows.run(viewer);
}

// ---- the end of a run ---------------------------------------------------------------------------

void TFrmExam::handIn()
{
    // An inspected paper closes even when closing the inspection fails.
    if (!m_run.answering()) {
        guarded([&] { m_run.closeInspection(); });
        accept();
        return;
    }
    // The time ran out and marking failed: "交卷" tries again, without the question.
    if (m_run.timeIsUp()) {
        endTimedOut();
        return;
    }
    // Presses are ignored while an ending is under way or the exam is paused. The elapsed text
    // taken here is the one that marking or discarding stores, however long the prompt stays open.
    if (m_run.ending() || paused())
        return;
    const QString elapsed = m_run.beginEnding();
    int unanswered = 0;
    // If the current answer cannot be stored or the unanswered count fails, the exam goes on.
    if (!RecordExamAnswer(m_run.current(), true) || !guarded([&] { unanswered = m_run.unanswered(); })) {
        continueExam();
        return;
    }
    // ExamRun decides from the unanswered count whether the paper is dropped without asking.
    if (ExamRun::dropsUnasked(unanswered)) {
        dropAndClose();
        return;
    }
    const int choice = m_ctx.services.prompts.MessageDialog(
        u"提示"_s, ExamRun::handInQuestion(unanswered), Prompts::ButtonSet::ThreeWay,
        Prompts::Picture::Information, Prompts::Variant::Exam);
    // Choice 1 marks the paper; choice 2 discards it, runs the backup and closes; any other
    // choice, or a discard that fails, returns to the exam.
    if (choice == 1) {
        MarkPaper(elapsed);
    } else if (choice == 2 && guarded([&] { m_run.discardPaper(unanswered, elapsed); })) {
        backUpAfterRun();
        accept();
    } else {
        continueExam();
    }
}

void TFrmExam::continueExam()
{
    // The clock restarts only when goOn allows it and the clock is not already running.
    if (m_run.goOn() && !m_tick.isActive())
        m_tick.start();
}

void TFrmExam::timeOut()
{
    m_tick.stop();
    // The time is up whatever happens to the last answer: a failed write has been reported.
    RecordExamAnswer(m_run.current(), true);
    m_view->pad()->setEnabled(false);
    m_pauseButton->setEnabled(false);
    m_ctx.services.prompts.systemMessage(Prompts::Icon::Information, u"提示"_s, u"很遗憾，考试时间到了！"_s,
                                         Prompts::Buttons::Ok);
    endTimedOut();
}

// A paper whose time ran out is marked, or dropped when nothing was answered.
void TFrmExam::endTimedOut()
{
    int unanswered = PaperMarking::QuestionButtons;
    // If the count fails, the window stays open with the time up, and 交卷 comes back here through
    // handIn.
    if (!guarded([&] { unanswered = m_run.unanswered(); }))
        return;
    if (ExamRun::dropsUnasked(unanswered))
        dropAndClose();
    else
        MarkPaper(m_run.elapsedText());
}

void TFrmExam::dropAndClose()
{
    // The window closes even when dropping the paper fails.
    guarded([&] { m_run.drop(); });
    accept();
}

// A marked or discarded paper closes a run, after which a backup may be due; its failure is told once.
void TFrmExam::backUpAfterRun()
{
    // An empty string from afterRun means there is nothing to report.
    if (const QString problem = m_ctx.dm.autoBackup().afterRun(); !problem.isEmpty())
        ErrorPrompt::show(m_ctx.services.prompts, problem);
}

// The paper is marked all at once or not at all: after a failure the user is back in the exam
// with every answer as it was, and can hand in again. Once marked, the paper is inspected even
// when reading it again fails: a second hand-in would mark it twice.
void TFrmExam::MarkPaper(const QString& elapsed)
{
    std::optional<ProgressScope> progress;
    if (m_ctx.progress)
        progress.emplace(*m_ctx.progress, u"正在判卷..."_s);
    try {
        m_run.mark(elapsed);
    } catch (const std::exception& e) {
        // The progress window is closed before the message so that it does not cover it.
        progress.reset();
        showFailure(u"发生错误！"_s, e);
        continueExam();
        return;
    }
    try {
        if (progress)
            progress->setStatus(u"正在提取试卷..."_s);
        m_run.reload();
    } catch (const std::exception& e) {
        progress.reset();
        showFailure(u"发生错误！"_s, e);
    }
    // Progress closes before the backup and before showMode switches the window to inspection.
    progress.reset();
    backUpAfterRun();
    showMode();
}

bool TFrmExam::keysActive() const
{
    // Keyboard shortcuts are off while paused.
    return !paused();
}

// A paper being answered ends by "交卷" or "关闭", never by a stray Escape; an inspected one
// closes as "关闭" closes it.
void TFrmExam::escapePressed()
{
    // Escape does nothing while answering; for an inspected paper the base class handles it.
    if (!m_run.answering())
        QuestionRunWindow::escapePressed();
}
