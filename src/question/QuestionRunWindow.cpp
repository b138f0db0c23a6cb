/*
 * Is the base of the practice and exam windows. A subclass builds the shared widgets with
 * makeQuestionView, makeQuestionButtons and makeStatusLine, arranges them with buttonRow, and
 * supplies shownRecord and toggleDiscard, and may also supply noteTable and keysActive. The note,
 * answer, points and discard handlers read shownRecord when clicked and skip their work when it
 * returns null. Discarding runs through guarded, so a store failure is reported and the captions
 * keep the old state. Keys go to the question view first and fall back to the dialog.
 */
#include "QuestionRunWindow.h"

#include "AnswerPad.h"
#include "QuestionView.h"
#include "TFrmBj.h"
#include "TfrmAnswFagui.h"

#include "platform/ModalRunner.h"
#include "platform/Shell.h"
#include "store/QuestionRecord.h"
#include "store/TDM1.h"
#include "ui/AppActions.h"
#include "ui/AppContext.h"
#include "ui/CommandButton.h"
#include "ui/ErrorPrompt.h"
#include "ui/FocusOrder.h"
#include "ui/KeyboardNavigation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QuestionRunWindow::QuestionRunWindow(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{}

QString QuestionRunWindow::statusOf(const QuestionRecord& row)
{
    // Any F1 other than 1 or 2, 0 included, shows no status.
    if (row.F1 == 1)
        return DiscardedStatus;
    if (row.F1 == 2)
        return AddedStatus;
    return {};
}

bool QuestionRunWindow::citesPoints(const QuestionRecord& row)
{
    // Only the first K entry decides; an entry of nothing but whitespace counts as empty.
    return !row.K[0].trimmed().isEmpty();
}

QString QuestionRunWindow::noteCaption(const QuestionRecord& row)
{
    return row.A14.trimmed().isEmpty() ? u"笔记"_s : u"有内容"_s;
}

QuestionView* QuestionRunWindow::makeQuestionView()
{
    const bool compact = m_ctx.isCompactLayout();
    m_view = new QuestionView(m_ctx.dm.ProgramFolder(), this);
    m_view->setCompact(compact);
    // The answer pad is 52 pixels high in the compact layout and 62 otherwise.
    m_view->pad()->setFixedHeight(compact ? 52 : 62);
    return m_view;
}

void QuestionRunWindow::fixWindowSize()
{
    setFixedSize(m_ctx.isCompactLayout() ? QSize(792, 572) : QSize(1000, 712));
}

QPushButton* QuestionRunWindow::commandButton(const QString& caption, const QString& name)
{
    return CommandButton::make(this, caption, name);
}

QPushButton* QuestionRunWindow::toggleButton(const QString& caption, const QString& name)
{
    return CommandButton::make(this, caption, name, {}, CommandButton::Caption::Changes);
}

QPushButton* QuestionRunWindow::settingsButton()
{
    QPushButton* button = commandButton(u"设置"_s, u"btnSettings"_s);
    connect(button, &QPushButton::clicked, this, [this] {
        // SettingsMode is set even when no actions object is present to open the window.
        m_ctx.SettingsMode = 0;
        if (m_ctx.actions)
            m_ctx.actions->openSystemSettings(this);
    });
    return button;
}

QPushButton* QuestionRunWindow::desktopButton()
{
    QPushButton* button = commandButton(u"桌面"_s, u"btnDesktop"_s);
    connect(button, &QPushButton::clicked, this, [this] { m_ctx.services.shell.showDesktop(); });
    return button;
}

QLabel* QuestionRunWindow::boardHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setProperty("role", u"runHeading"_s);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

QLabel* QuestionRunWindow::clockLabel(QWidget* parent)
{
    auto* label = new QLabel(u"0:00:00"_s, parent);
    label->setObjectName(u"clockLabel"_s);
    label->setAccessibleName(u"时钟"_s);
    label->setProperty("role", u"runClock"_s);
    return label;
}

void QuestionRunWindow::makeQuestionButtons(const QString& discardCaption)
{
    m_discardCaption = discardCaption;
    m_previous = commandButton(u"上一题"_s, u"btnPrevious"_s);
    m_next = commandButton(u"下一题"_s, u"btnNext"_s);
    m_note = toggleButton(u"笔记"_s, u"btnNote"_s);
    m_answer = toggleButton(u"答案"_s, u"btnAnswer"_s);
    m_points = commandButton(u"考点"_s, u"btnPoints"_s);
    m_discard = toggleButton(discardCaption, u"btnDiscard"_s);
    m_close = commandButton(u"关闭"_s, u"btnClose"_s);
    // m_view must already exist here, so makeQuestionView has to run before this method.
    m_view->setAnswerButton(m_answer);
    KeyboardNavigation::giveShortcut(*m_answer, QKeySequence(Qt::CTRL | Qt::Key_D));
    KeyboardNavigation::giveShortcut(*m_note, QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(m_note, &QPushButton::clicked, this, [this] {
        QuestionRecord* row = shownRecord();
        if (!row)
            return;
        // The editor runs through the window runner; once it returns, the caption follows
        // m_ctx.NoteHasContent and not the row.
        TFrmBj editor(m_ctx, this);
        editor.bind(*row, noteTable());
        m_ctx.services.windows.run(editor);
        m_note->setText(m_ctx.NoteHasContent == 1 ? u"有内容"_s : u"笔记"_s);
    });
    connect(m_answer, &QPushButton::clicked, this, &QuestionRunWindow::answerClicked);
    connect(m_points, &QPushButton::clicked, this, [this] {
        const QuestionRecord* row = shownRecord();
        if (!row)
            return;
        TfrmAnswFagui points(m_ctx, this);
        // The points window runs only when Load succeeds for the row's A1; either way, this window
        // is shown again if it is not visible.
        if (points.Load(row->A1))
            m_ctx.services.windows.run(points);
        if (!isVisible())
            show();
    });
    connect(m_discard, &QPushButton::clicked, this, &QuestionRunWindow::discardClicked);
}

QLabel* QuestionRunWindow::makeStatusLine(const QString& objectName)
{
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(objectName);
    m_statusLine->setProperty("role", u"alert"_s);
    return m_statusLine;
}

void QuestionRunWindow::showDiscardState(const QuestionRecord& row)
{
    m_statusLine->setText(statusOf(row));
    m_discard->setText(row.F1 == 1 ? UndiscardCaption : m_discardCaption);
}

void QuestionRunWindow::answerClicked()
{
    // With no record shown the button can still close a verdict that is open, so the panel is
    // never stuck over the stem.
    if (const QuestionRecord* row = shownRecord())
        m_view->toggleVerdict(row->A2);
    else if (m_view->verdictOpen())
        m_view->slideVerdict(false);
}

// The row's discard state decides, so the button cannot say one thing while the row holds another.
void QuestionRunWindow::discardClicked()
{
    const QuestionRecord* row = shownRecord();
    if (!row)
        return;
    // The direction is read before toggleDiscard changes the row: an F1 of 1 means the click takes
    // the discard back, and any other value discards.
    const bool discarding = row->F1 != 1;
    // On a failure guarded has already shown the error and returns false, so the status line and
    // the caption stay as they were.
    if (!guarded([&] { toggleDiscard(); }))
        return;
    m_statusLine->setText(discarding ? DiscardedStatus : UndiscardedStatus);
    m_discard->setText(discarding ? UndiscardCaption : m_discardCaption);
}

void QuestionRunWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the view only while keysActive() holds and the view exists; any key it does not
    // take goes on to FramelessDialog.
    if (keysActive() && m_view && m_view->handleKey(*event, m_previous, m_next)) {
        event->accept();
        return;
    }
    FramelessDialog::keyPressEvent(event);
}

QWidget* QuestionRunWindow::buttonRow(const QList<QPushButton*>& buttons, int spacing, int compactColumns)
{
    auto* bar = new QWidget(this);
    // The tab order follows the list order in both layouts.
    FocusOrder::chain({buttons.begin(), buttons.end()});
    if (m_ctx.isCompactLayout() && compactColumns > 0) {
        auto* grid = new QGridLayout(bar);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        // With compactColumns 4, seven buttons fill one row of four and a second row of three.
        for (int i = 0; i < buttons.size(); ++i)
            grid->addWidget(buttons[i], i / compactColumns, i % compactColumns);
        return bar;
    }
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QPushButton* button : buttons) {
        // The stretch placed before the last button pushes it to the right end of the row.
        if (button == buttons.last())
            row->addStretch(1);
        row->addWidget(button);
    }
    return bar;
}

void QuestionRunWindow::showFailure(const QString& message, const std::exception& error)
{
    // The reason taken from the exception goes on its own line under the fixed message.
    ErrorPrompt::show(m_ctx.services.prompts, message + u"\n"_s + ErrorPrompt::messageOf(error));
}
