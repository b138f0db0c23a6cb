/*
 * The practice window loads a set through PracticeRun, lets the user narrow it by type buttons,
 * pages it onto a NumberBoard through QuestionGroups, shows each question in the QuestionView and
 * records the answer left behind on every move. The call order is: construct, call LoadPracticeSet
 * to build the type buttons, then show; the first show calls openRun, which clicks the first type
 * button and starts the timers. Each move first records the shown question, and if that fails
 * m_recordFailed is set and the move is undone. Closing through done stops the run, records the
 * last answer silently and writes the study log.
 */
#include "TFrmLxxt.h"

#include "PracticeTimerCard.h"
#include "PulseStrip.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/NumberBoard.h"
#include "question/QuestionView.h"
#include "question/TFrmBj.h"
#include "question/TfrmAnswFagui.h"
#include "ui/ErrorPrompt.h"

#include "platform/Clock.h"
#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "store/AnswerPage.h"
#include "store/TDM1.h"
#include "ui/AppActions.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/FocusOrder.h"
#include "ui/KeyboardNavigation.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The prefix shown through showFailure when the store call in RecordAnswer throws; the exception's
// text follows it.
const QString NotSavedMessage = u"本题的答案没有保存，请稍后再试。原因："_s;

} // namespace

// Delegates with a default Variant: discard caption "题目作废", edit button shown, subjective label
// following the type, hint taken from the chapter.
TFrmLxxt::TFrmLxxt(AppContext& ctx, QWidget* parent) : TFrmLxxt(ctx, Variant{}, parent) {}

TFrmLxxt::TFrmLxxt(AppContext& ctx, const Variant& variant, QWidget* parent)
    : QuestionRunWindow(ctx, parent), m_variant(variant), m_run(ctx.dm, ctx.services.clock, variant.policy)
{
    BusyCursor busy;
    ButtonFaces faces;
    faces.load(ctx.dm.ProgramFolder(), ButtonFaces::numberFaceFiles());
    setWindowTitle(u"练习新题"_s);
    buildWindow();
    // m_board exists only after buildWindow, so the faces can be handed over only here.
    m_board->setFaces(faces);
    m_timeLimit.setObjectName(u"timeLimit"_s);
    connect(&m_timeLimit, &QTimer::timeout, this, &TFrmLxxt::timeLimitTick);
    // The clock ticks once a second; the time-limit interval is set for each question in
    // startTimeLimit.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &TFrmLxxt::clockTick);
}

// ---- layout -------------------------------------------------------------------------------------

void TFrmLxxt::buildWindow()
{
    makeQuestionView();
    m_questionLine = new QLabel(this);
    m_questionLine->setObjectName(u"questionLine"_s);
    m_questionLine->setProperty("role", u"questionLine"_s);
    m_boldStatus = new QLabel(this);
    m_boldStatus->setObjectName(u"statusBold"_s);
    m_boldStatus->setProperty("role", u"emphasis"_s);
    auto* questionRow = new QHBoxLayout;
    questionRow->setSpacing(18);
    questionRow->addWidget(m_questionLine);
    questionRow->addWidget(makeStatusLine(u"statusRed"_s));
    questionRow->addWidget(m_boldStatus);
    questionRow->addStretch(1);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(questionRow);
    left->addWidget(m_view, 1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addLayout(left, 1);
    middle->addWidget(buildBoards());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    m_topBar = buildTopBar();
    layout->addWidget(m_topBar);
    m_pulse = new PulseStrip(this);
    layout->addWidget(m_pulse);
    layout->addLayout(middle, 1);
    m_buttonRow = buildButtonRow();
    layout->addWidget(m_buttonRow);
    fixWindowSize();
}

QWidget* TFrmLxxt::buildTopBar()
{
    auto* bar = new QWidget(this);
    auto* heading = boardHeading(u"提示板"_s, bar);
    heading->setFixedWidth(64);
    m_hintBoard = new QLabel(u"提示板"_s, bar);
    m_hintBoard->setObjectName(u"hintBoard"_s);
    m_hintBoard->setProperty("role", u"hintText"_s);
    m_hintBoard->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(heading);
    row->addWidget(m_hintBoard, 1);
    row->addWidget(settingsButton());
    row->addWidget(desktopButton());
    return bar;
}

QWidget* TFrmLxxt::buildBoards()
{
    const bool compact = m_ctx.isCompactLayout();
    auto* boards = new QWidget(this);
    boards->setObjectName(u"boards"_s);
    boards->setFixedWidth(compact ? 214 : 252);

    m_typeBoard = new QWidget(boards);
    m_typeGrid = new QGridLayout(m_typeBoard);
    m_typeGrid->setContentsMargins(0, 0, 0, 0);
    m_typeGrid->setSpacing(4);
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);

    const QSize numberSize = compact ? QSize(36, 27) : QSize(44, 32);
    // Each of the GroupSize buttons carries one record number of the shown group, or 0 when it is
    // a spare.
    m_board = new NumberBoard(GroupSize, numberSize, u"numberButton"_s, boards);
    connect(m_board, &NumberBoard::pressed, this, &TFrmLxxt::numberPressed);

    m_groupInfo = new QLabel(boards);
    m_groupInfo->setObjectName(u"groupInfo"_s);
    m_groupShownLabel = new QLabel(boards);
    m_groupShownLabel->setObjectName(u"groupShown"_s);
    auto* info = new QHBoxLayout;
    info->addWidget(m_groupInfo);
    info->addStretch(1);
    info->addWidget(m_groupShownLabel);
    m_previousGroup = commandButton(u"<-上一组"_s, u"btnPreviousGroup"_s);
    m_nextGroup = commandButton(u"下一组->"_s, u"btnNextGroup"_s);
    connect(m_previousGroup, &QPushButton::clicked, this, &TFrmLxxt::previousGroup);
    connect(m_nextGroup, &QPushButton::clicked, this, &TFrmLxxt::nextGroup);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(m_previousGroup);
    groupButtons->addWidget(m_nextGroup);

    // The label is created without a parent and passed to the timer card, whose layout adopts it.
    m_clockLabel = clockLabel(nullptr);
    m_timer = new PracticeTimerCard(compact, m_clockLabel, boards);

    auto* column = new QVBoxLayout(boards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 4 : 6);
    column->addWidget(boardHeading(u"题型指示板"_s, boards));
    column->addWidget(m_typeBoard);
    column->addSpacing(compact ? 2 : 6);
    column->addWidget(boardHeading(u"题目指示板"_s, boards));
    column->addWidget(m_board, 0, Qt::AlignHCenter);
    column->addLayout(info);
    column->addLayout(groupButtons);
    column->addStretch(1);
    column->addWidget(m_timer);
    return boards;
}

QWidget* TFrmLxxt::buildButtonRow()
{
    makeQuestionButtons(m_variant.discardCaption);
    m_finish = commandButton(u"完成"_s, u"btnFinish"_s);
    m_edit = commandButton(u"修改本题"_s, u"btnEdit"_s);
    KeyboardNavigation::giveShortcut(*m_finish, QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_edit->setVisible(m_variant.editButton);
    connect(m_previous, &QPushButton::clicked, this, &TFrmLxxt::previousQuestion);
    connect(m_next, &QPushButton::clicked, this, &TFrmLxxt::nextQuestion);
    connect(m_finish, &QPushButton::clicked, this, &TFrmLxxt::finishClicked);
    connect(m_edit, &QPushButton::clicked, this, &TFrmLxxt::editClicked);
    // Rejecting goes through done, so "关闭" also finishes the run and records the last answer.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    return buttonRow({m_previous, m_next, m_finish, m_note, m_answer, m_points, m_discard, m_edit, m_close},
                     m_ctx.isCompactLayout() ? 5 : 8);
}

void TFrmLxxt::addTypeButton(int type, const QString& caption, bool enabled, const QPixmap& up,
                             const QPixmap& down)
{
    auto* button = new FaceButton(caption, m_typeBoard);
    button->setObjectName(u"typeButton"_s + QString::number(type));
    button->setProperty("typeId", type);
    button->setCheckable(true);
    button->setEnabled(enabled);
    button->setFaces(up, down);
    button->setToolTip(caption);
    button->setFixedHeight(m_ctx.isCompactLayout() ? 24 : 28);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Buttons fill a two-column grid in creation order: index 0 goes to row 0, column 0, index 1
    // to row 0, column 1, and index 2 to row 1, column 0.
    const int index = int(m_typeButtons.size());
    m_typeGrid->addWidget(button, index / 2, index % 2);
    m_typeGroup->addButton(button);
    m_typeButtons.append(button);
    // The connection uses this as its context and also ends when the button is deleted on a
    // reload.
    connect(button, &FaceButton::clicked, this, [this, button] { typePressed(button); });
}

// ---- loading, opening and closing ---------------------------------------------------------------

bool TFrmLxxt::LoadPracticeSet()
{
    BusyCursor busy;
    // On an empty set this returns before any type button exists, so showEvent will not open the
    // run.
    if (!m_run.load(m_ctx.PracticeQuery))
        return false;
    ButtonFaces typeFaces;
    typeFaces.load(m_ctx.dm.ProgramFolder(), ButtonFaces::typeFaceFiles());
    const QPixmap up = typeFaces.face(u"vosktxup.bmp"_s);
    const QPixmap down = typeFaces.face(u"vosktxdw.bmp"_s);
    qDeleteAll(m_typeButtons);
    m_typeButtons.clear();
    // Type 0, "任意", always comes first and is always enabled, because openRun clicks the first
    // button; each type of the set follows, disabled when the set has none of it.
    addTypeButton(0, u"任意"_s, true, up, down);
    PracticeSet& set = m_run.set();
    for (const PracticeSet::Type& type : set.types())
        addTypeButton(type.A1, type.B1, set.hasType(type.A1), up, down);
    // The type buttons are made last; Tab follows the screen from top to bottom all the same.
    FocusOrder::chain({m_topBar, m_view, m_typeBoard, m_board, m_previousGroup, m_nextGroup, m_buttonRow});
    return true;
}

void TFrmLxxt::showEvent(QShowEvent* event)
{
    QuestionRunWindow::showEvent(event);
    // m_opened makes the opening happen once. Without type buttons the window shows, but no run
    // starts and keysActive stays false.
    if (!m_opened && !m_typeButtons.isEmpty()) {
        m_opened = true;
        openRun();
        m_board->focusPressed();
    }
}

void TFrmLxxt::openRun()
{
    BusyCursor busy;
    m_timer->emptyGauge();
    m_points->show();
    m_view->collapseLowerPane();
    m_view->closeVerdictAtOnce();
    if (m_variant.hintFromChapter)
        setHintBoardText(m_ctx.CurrentChapterCaption);
    // With current at 0, the click below finds nothing to record in typePressed.
    m_run.setCurrent(0);
    // The click goes through typePressed, which fills the number board and presses number 0,
    // showing the first question and starting its time limit.
    m_typeButtons.first()->click();
    m_run.start();
    m_clockLabel->setText(u"0:00:00"_s);
    m_clock.start();
    m_pulse->start();
    // This runs after the click, so it overrides what RestoreAnswerControls chose for the first
    // question.
    m_points->setEnabled(false);
}

void TFrmLxxt::done(int result)
{
    // finishRun runs before the base done, so the last answer is recorded while the pad still
    // holds it.
    finishRun();
    QuestionRunWindow::done(result);
}

// Closing is never refused: the last answer is recorded and the run's time goes into today's log.
void TFrmLxxt::finishRun()
{
    if (!m_run.stop())
        return;
    BusyCursor busy;
    m_clock.stop();
    m_timeLimit.stop();
    m_pulse->stop();
    // At 0 no question is shown, so there is nothing to record.
    if (m_run.current() > 0)
        RecordAnswer(m_run.current(), RecordMode::Silent);
    // A non-empty return describes a backup problem; it is shown, but closing goes on.
    guarded([&] {
        if (const QString backupProblem = m_run.writeStudyLog(); !backupProblem.isEmpty())
            ErrorPrompt::show(m_ctx.services.prompts, backupProblem);
    });
}

void TFrmLxxt::setHintBoardText(const QString& text)
{
    m_hintBoard->setText(text);
}

// ---- types, groups and questions ----------------------------------------------------------------

// Records the shown question before the board changes under it. False when that failed: the
// user stays on the question with the answer still chosen.
bool TFrmLxxt::recordShownQuestion(RecordMode mode)
{
    // When nothing is shown there is nothing to lose, so this counts as success.
    if (m_run.current() <= 0)
        return true;
    RecordAnswer(m_run.current(), mode);
    return !m_recordFailed;
}

void TFrmLxxt::typePressed(FaceButton* button)
{
    if (!recordShownQuestion(RecordMode::Silent)) {
        // The exclusive group has already checked the new button, so the old one is checked again
        // to undo the visible change.
        if (m_pressedType)
            m_pressedType->setChecked(true);
        return;
    }
    // Cleared so that the press(0) inside FillNumberButtons does not record the already-recorded
    // question a second time.
    m_run.setCurrent(0);
    const int type = button->property("typeId").toInt();
    if (m_variant.subjectiveLabelFollowsType)
        m_view->pad()->setSubjectiveLabel(type == 0 ? u"主观"_s : button->text().left(2));
    PracticeSet& set = m_run.set();
    set.applyTypeFilter(type);
    // An empty type disables its button and falls back by clicking the previously pressed type.
    // When there is none, or it is this same button, the check is removed instead, which needs
    // exclusivity off because an exclusive group will not uncheck its only checked button.
    if (set.count() == 0) {
        button->setEnabled(false);
        if (m_pressedType && m_pressedType != button) {
            m_pressedType->click();
        } else {
            m_typeGroup->setExclusive(false);
            button->setChecked(false);
            m_typeGroup->setExclusive(true);
        }
        return;
    }
    // Only a type that has questions becomes the pressed type, so a fallback always has somewhere
    // to go.
    m_pressedType = button;
    m_groups.reset(set.count());
    FillNumberButtons();
}

// The group shown onto the number buttons; its first question is shown.
void TFrmLxxt::FillNumberButtons()
{
    m_previousGroup->setEnabled(m_groups.hasPrevious());
    m_nextGroup->setEnabled(m_groups.hasNext());
    m_groupInfo->setText(m_groups.summary());
    m_groupShownLabel->setText(m_groups.shownCaption());
    for (int i = 0; i < GroupSize; ++i) {
        const int recNo = m_groups.recordAt(i);
        // Buttons with no record get the Unanswered mark, so their faces stay plain.
        m_board->assign(i, recNo,
                        recNo > 0 ? m_run.markOf(m_run.set().record(recNo)) : NumberMark::Unanswered);
    }
    m_board->press(0);
}

void TFrmLxxt::numberPressed(int index)
{
    const int recNo = m_board->recordOf(index);
    PracticeSet& set = m_run.set();
    // A spare button carries 0 or a record the set lacks, so pressing it does nothing.
    if (!set.contains(recNo))
        return;
    m_boldStatus->clear();
    if (m_view->verdictOpen())
        m_view->closeVerdictAtOnce();
    // The question being left is recorded inside ShowQuestion; on failure the status and the
    // navigation buttons stay as they were.
    if (!ShowQuestion(m_run.current(), recNo))
        return;
    // Enabled by position in the whole filtered set, not in the group: record 1 has no previous,
    // and the last record has no next.
    m_previous->setEnabled(recNo > 1);
    m_next->setEnabled(recNo < set.count());
    showStatus(set.record(recNo));
}

void TFrmLxxt::showStatus(const QuestionRecord& row)
{
    showDiscardState(row);
    if (m_variant.editButton && row.ecount != 0)
        m_boldStatus->setText(u"本题被您修改过"_s);
}

bool TFrmLxxt::ShowQuestion(int from, int to)
{
    RecordAnswer(from, RecordMode::Move);
    if (m_recordFailed) {
        // The user stays on the question, the answer still chosen; its button is pressed again.
        if (const int index = m_groups.indexOf(from); index >= 0 && m_board->button(index))
            m_board->button(index)->setChecked(true);
        return false;
    }
    m_run.setCurrent(to);
    const QuestionRecord& row = m_run.set().record(to);
    // E3 of 0 or below reads as the first appearance; E3 of 2 reads "第3次出现".
    const int appearance = row.E3 >= 1 ? row.E3 + 1 : 1;
    // The number counts from the group start: with the group starting at 21, record 23 reads
    // "第3题".
    m_questionLine->setText(u"第%1题（第%2次出现）"_s.arg(to - m_groups.start() + 1).arg(appearance));
    // The page is chosen before RestoreAnswerControls, which puts the stored answer onto
    // pad->page().
    m_view->pad()->setPage(AnswerPages::AnswerPageOfType(row.A13));
    RestoreAnswerControls();
    m_view->ShowStem(m_ctx.dm, m_ctx.services.prompts, row.A1);
    refreshPressedFace(to);
    // Each question shown empties the gauge and restarts the limit with its own type's interval.
    startTimeLimit(row.A13);
    return true;
}

void TFrmLxxt::previousQuestion()
{
    // The step either presses a button in the same group, refills the board for a new group, or
    // does nothing.
    step(m_groups.stepBack(m_run.current()));
}

void TFrmLxxt::nextQuestion()
{
    step(m_groups.stepOn(m_run.current()));
}

void TFrmLxxt::previousGroup()
{
    // The group moves only after the shown answer is saved; a failed save leaves the board as it
    // was.
    if (recordShownQuestion(RecordMode::Move) && m_groups.previous())
        FillNumberButtons();
}

void TFrmLxxt::nextGroup()
{
    if (recordShownQuestion(RecordMode::Move) && m_groups.next())
        FillNumberButtons();
}

void TFrmLxxt::step(QuestionGroups::Step step)
{
    if (step.kind == QuestionGroups::Step::Press)
        m_board->press(step.index);
    else if (step.kind == QuestionGroups::Step::NewGroup)
        FillNumberButtons();
}

// ---- answers ------------------------------------------------------------------------------------

bool TFrmLxxt::RecordAnswer(int recNo, RecordMode mode)
{
    PracticeRun::Recorded recorded = PracticeRun::Recorded::Skipped;
    // Reset on every call, so recordFailed reflects only the latest call.
    m_recordFailed = false;
    try {
        recorded = m_run.record(recNo, m_view->pad()->answer(), mode);
    } catch (const std::exception& e) {
        m_recordFailed = true;
        showFailure(NotSavedMessage, e);
        return false;
    }
    // A skip returns false without setting recordFailed, which is how callers tell the two apart.
    if (recorded == PracticeRun::Recorded::Skipped)
        return false;
    const QuestionRecord& row = m_run.set().record(recNo);
    // In Check mode ("完成") the pressed face is refreshed and "考点"/"答案" are enabled from the row;
    // when no answer was given, the user is asked for one. In Move mode the released mark of the
    // button being left is updated.
    if (mode == RecordMode::Check) {
        refreshPressedFace(recNo);
        if (recorded == PracticeRun::Recorded::Answer) {
            m_points->setEnabled(citesPoints(row));
            m_answer->setEnabled(!AnswerPages::isNoAnswerType(row.A13));
        } else {
            m_ctx.services.prompts.MessageDialog(u"提示"_s, u"请先做出答案！"_s, Prompts::ButtonSet::Ok,
                                                 Prompts::Picture::Warning);
        }
    } else if (mode == RecordMode::Move && m_groups.contains(recNo)) {
        m_board->setReleasedMark(m_groups.indexOf(recNo), m_run.markOf(row));
    }
    return true;
}

void TFrmLxxt::RestoreAnswerControls()
{
    const QuestionRecord* row = shownRecord();
    if (!row)
        return;
    // "答案" and "考点" wait for an answer.
    const bool answered = !row->E2_1.isEmpty();
    m_points->setEnabled(answered && citesPoints(*row));
    m_answer->setEnabled(answered && !AnswerPages::isNoAnswerType(row->A13));
    m_note->setText(noteCaption(*row));
    AnswerPad* pad = m_view->pad();
    // Restores the stored answer onto the page ShowQuestion already chose for this question's
    // type.
    pad->setAnswer(pad->page(), row->E2_1, row->A2_1);
}

void TFrmLxxt::finishClicked()
{
    // At 0 no question is shown, so "完成" does nothing.
    if (m_run.current() >= 1)
        RecordAnswer(m_run.current(), RecordMode::Check);
}

void TFrmLxxt::toggleDiscard()
{
    // F1 of 1 is undiscarded; any other value is discarded.
    if (shownRecord()->F1 == 1)
        m_run.undiscard();
    else
        m_run.discard();
}

// The time limit waits while the question is edited and goes on however the editing ends.
void TFrmLxxt::editClicked()
{
    QuestionRecord* row = shownRecord();
    if (!row || !m_ctx.actions)
        return;
    // Read before stop, which clears isActive; only a limit that was running is started again.
    const bool timing = m_timeLimit.isActive();
    m_timeLimit.stop();
    guarded([&] {
        if (m_ctx.actions->openQuestionEditing(this, *row))
            m_boldStatus->setText(u"本题被您修改过"_s);
    });
    // A limit that had already run out is not announced a second time.
    if (timing)
        m_timeLimit.start();
}

// ---- timers and keys ----------------------------------------------------------------------------

void TFrmLxxt::startTimeLimit(int type)
{
    m_timer->emptyGauge();
    // At least 1 ms. The message comes on the 101st tick, so an interval of 600 ms fills the gauge
    // after 60 s and announces the end 0.6 s later.
    m_timeLimit.setInterval(qMax(1, m_ctx.answerTimeInterval(type)));
    m_timeLimit.start();
}

// The gauge fills in 100 ticks; the tick after that ends the time for the question.
void TFrmLxxt::timeLimitTick()
{
    if (m_timer->fillGauge())
        return;
    // Stopped before the message so the limit cannot fire again while the message is open.
    m_timeLimit.stop();
    m_ctx.services.prompts.MessageDialog(u"提示"_s, u"到时间了"_s, Prompts::ButtonSet::Ok,
                                         Prompts::Picture::Warning);
    guarded([&] { m_run.markTimedOut(); });
}

void TFrmLxxt::clockTick()
{
    // The text comes from the run rather than being counted here, so late or missed ticks do not
    // skew it.
    m_clockLabel->setText(elapsedText());
}

// ---- helpers ------------------------------------------------------------------------------------

void TFrmLxxt::refreshPressedFace(int recNo)
{
    // Only buttons of the shown group have a face to refresh; a record in any other group is left
    // alone.
    if (m_groups.contains(recNo))
        m_board->setPressedMark(m_groups.indexOf(recNo), m_run.markOf(m_run.set().record(recNo)));
}
