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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QuestionRunWindow::QuestionRunWindow(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{}

QString QuestionRunWindow::statusOf(const QuestionRecord& row)
{
    if (row.F1 == 1)
        return DiscardedStatus;
    if (row.F1 == 2)
        return AddedStatus;
    return {};
}

bool QuestionRunWindow::citesPoints(const QuestionRecord& row)
{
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
    return CommandButton::make(this, caption, name, CommandButton::Caption::Changes);
}

QPushButton* QuestionRunWindow::settingsButton()
{
    QPushButton* button = commandButton(u"设置"_s, u"btnSettings"_s);
    connect(button, &QPushButton::clicked, this, [this] {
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

void QuestionRunWindow::editNote(QuestionRecord& row, const QString& table, QPushButton& noteButton)
{
    TFrmBj editor(m_ctx, this);
    editor.bind(row, table);
    m_ctx.services.windows.run(editor);
    noteButton.setText(m_ctx.NoteHasContent == 1 ? u"有内容"_s : u"笔记"_s);
}

void QuestionRunWindow::showRelatedPoints(const QuestionRecord& row)
{
    TfrmAnswFagui points(m_ctx, this);
    if (points.Load(row.A1))
        m_ctx.services.windows.run(points);
    if (!isVisible())
        show();
}

void QuestionRunWindow::setMoveButtons(QAbstractButton* previous, QAbstractButton* next)
{
    m_previousButton = previous;
    m_nextButton = next;
}

void QuestionRunWindow::keyPressEvent(QKeyEvent* event)
{
    if (keysActive() && m_view && m_view->handleKey(*event, m_previousButton, m_nextButton)) {
        event->accept();
        return;
    }
    FramelessDialog::keyPressEvent(event);
}

QWidget* QuestionRunWindow::buttonRow(const QList<QPushButton*>& buttons, int spacing, int compactColumns)
{
    auto* bar = new QWidget(this);
    FocusOrder::chain({buttons.begin(), buttons.end()});
    if (m_ctx.isCompactLayout() && compactColumns > 0) {
        auto* grid = new QGridLayout(bar);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        for (int i = 0; i < buttons.size(); ++i)
            grid->addWidget(buttons[i], i / compactColumns, i % compactColumns);
        return bar;
    }
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QPushButton* button : buttons) {
        if (button == buttons.last())
            row->addStretch(1);
        row->addWidget(button);
    }
    return bar;
}

void QuestionRunWindow::showFailure(const QString& message, const std::exception& error)
{
    ErrorPrompt::show(m_ctx.services.prompts, message + u"\n"_s + ErrorPrompt::messageOf(error));
}
