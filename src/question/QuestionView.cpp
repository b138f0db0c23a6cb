/*
 * Shows a question's stem in one or two read-only panes stacked in a splitter, the answer pad
 * below them, and a verdict panel that slides over the stem area. ShowStem reads the question's
 * own stem and, when the key has a stem key, the shared stem. showStems then puts the shared stem
 * on top with the own stem below, or shows the own stem alone with the lower pane hidden.
 * toggleVerdict compares the pad's answer with the correct one and slides the panel in, and the
 * button given to setAnswerButton has its caption kept in step with m_verdictOpen. handleKey turns
 * Backspace, Enter and letter keys into previous, next and option presses on single- and
 * multiple-choice pages.
 */
#include "QuestionView.h"

#include "BankTextDocument.h"

#include "AnswerPad.h"
#include "StoredText.h"
#include "VerdictPanel.h"

#include "platform/Prompts.h"
#include "store/CodeSchemes.h"
#include "store/QuestionContent.h"
#include "store/StoreError.h"
#include "ui/ErrorPrompt.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QTextEdit* stemPane(const QString& name, const QString& accessible, const QString& programFolder,
                    QWidget* parent)
{
    auto* pane = new QTextEdit(parent);
    // Pictures in a stem load only through BankTextDocument.
    BankTextDocument::install(*pane, programFolder);
    pane->setObjectName(name);
    pane->setAccessibleName(accessible);
    pane->setReadOnly(true);
    // Selectable with the mouse, without a text cursor blinking in a read-only stem.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Tab reaches a stem so that a long one scrolls by the arrow and page keys; the answer keys
    // still act there, as the pane is read-only.
    pane->setFocusPolicy(Qt::StrongFocus);
    return pane;
}

const QString RightVerdict = u"恭喜你，做对了！"_s;
const QString WrongVerdict = u"很遗憾，做错了，请继续努力！"_s;

bool isTextInput(const QWidget* widget)
{
    const auto* text = qobject_cast<const QTextEdit*>(widget);
    // A read-only QTextEdit does not count, so the answer keys still work in a stem pane; editable
    // text, line edits, spin boxes and combo boxes keep their keys, and a null widget counts as
    // none.
    return (text && !text->isReadOnly()) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// A push button of the window's own rows, not one of the answer pad's options.
bool isCommandButton(const QWidget* widget)
{
    if (!qobject_cast<const QPushButton*>(widget))
        return false;
    // The walk turns down a push button at any depth inside an AnswerPad, not just a direct child.
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const AnswerPad*>(w))
            return false;
    }
    return true;
}

} // namespace

QuestionView::QuestionView(const QString& programFolder, QWidget* parent) : QWidget(parent)
{
    setObjectName(u"questionView"_s);
    m_stemArea = new QWidget(this);
    m_stemArea->setObjectName(u"stemArea"_s);
    m_splitter = new QSplitter(Qt::Vertical, m_stemArea);
    m_splitter->setObjectName(u"stemSplitter"_s);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(SplitterHandleHeight);
    m_upper = stemPane(u"upperStem"_s, u"题干"_s, programFolder, m_splitter);
    m_lower = stemPane(u"lowerStem"_s, u"小题题干"_s, programFolder, m_splitter);
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(m_lower);
    // Extra height goes to the upper pane, and the lower pane keeps its size.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    auto* stemLayout = new QVBoxLayout(m_stemArea);
    stemLayout->setContentsMargins(0, 0, 0, 0);
    stemLayout->addWidget(m_splitter);

    // The clip is a child of the stem area over the splitter; its width decides how much of the
    // full-sized panel shows, and it starts empty and hidden.
    m_verdictClip = new QWidget(m_stemArea);
    m_verdictClip->setObjectName(u"verdictArea"_s);
    m_verdict = new VerdictPanel(m_verdictClip);
    m_verdictClip->setGeometry(0, 0, 0, 0);
    m_verdictClip->hide();

    m_pad = new AnswerPad(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_stemArea, 1);
    layout->addWidget(m_pad, 0);
    // The view starts with the upper pane alone.
    collapseLowerPane();
}

void QuestionView::setCompact(bool compact)
{
    QFont stemFont = font();
    stemFont.setPointSize(compact ? 12 : 14);
    m_upper->setFont(stemFont);
    m_lower->setFont(stemFont);
    m_pad->setCompact(compact);
}

void QuestionView::ShowStem(TDM1& dm, Prompts& prompts, const QString& key)
{
    try {
        QuestionContent content(dm);
        // A missing own stem is shown as empty text.
        const QString ownStem = content.stem(key).value_or(QString());
        std::optional<QString> shared;
        const QString stemKey = CodeSchemes::stemKeyOf(key);
        // A missing shared stem becomes an empty string that is still present, so the two-pane
        // layout opens with an empty upper pane.
        if (!stemKey.isEmpty())
            shared = content.sharedStem(stemKey).value_or(QString());
        showStems(ownStem, shared);
    } catch (const std::exception& e) {
        m_upper->clear();
        m_lower->clear();
        prompts.MessageDialog(u"错误"_s, ErrorPrompt::withReason(u"无法打开试题！"_s, e),
                              Prompts::ButtonSet::Ok, Prompts::Picture::Error);
    }
}

void QuestionView::showStems(const QString& ownStem, const std::optional<QString>& sharedStem)
{
    if (sharedStem) {
        expandLowerPane();
        StoredText::show(*m_upper, *sharedStem);
        StoredText::show(*m_lower, ownStem);
    } else {
        collapseLowerPane();
        StoredText::show(*m_upper, ownStem);
        m_lower->clear();
    }
}

void QuestionView::collapseLowerPane()
{
    m_lower->hide();
}

bool QuestionView::lowerPaneCollapsed() const
{
    return m_lower->isHidden();
}

int QuestionView::lowerPaneHeight() const
{
    // A hidden lower pane counts 0 here and 0 for its handle, so callers can add the two heights
    // in either state.
    return lowerPaneCollapsed() ? 0 : m_splitter->sizes().value(1);
}

int QuestionView::splitterHandleHeight() const
{
    return lowerPaneCollapsed() ? 0 : m_splitter->handleWidth();
}

// The first shared stem gets a pane of 150 pixels; later ones keep where the user dragged the splitter.
void QuestionView::expandLowerPane()
{
    if (!lowerPaneCollapsed())
        return;
    m_lower->show();
    m_splitter->setHandleWidth(SplitterHandleHeight);
    // The upper pane gets the splitter height less the handle and the shared pane, but at least 1
    // pixel when the splitter is shorter than those two.
    const int total = m_splitter->height() - SplitterHandleHeight;
    m_splitter->setSizes({qMax(total - SharedStemPaneHeight, 1), SharedStemPaneHeight});
}

void QuestionView::setVerdict(const QString& heading, const QString& mine, const QString& correct)
{
    m_verdict->setVerdict(heading, mine, correct);
}

QString QuestionView::verdictHeading(const QString& mine, const QString& correct)
{
    return mine == correct ? RightVerdict : WrongVerdict;
}

void QuestionView::setAnswerButton(QAbstractButton* button)
{
    m_answerButton = button;
    // The caption follows the current state, so a button attached while the verdict is open reads
    // "返回".
    if (m_answerButton)
        m_answerButton->setText(m_verdictOpen ? u"返回"_s : u"答案"_s);
}

// Right exactly when the answer on the page equals the correct one: the recorder's rule.
void QuestionView::toggleVerdict(const QString& correct)
{
    if (m_verdictOpen) {
        slideVerdict(false);
        return;
    }
    // The page is read so that shownAnswer writes both answers the way that page shows them.
    const int page = m_pad->page();
    const QString mine = m_pad->answer();
    setVerdict(verdictHeading(mine, correct), AnswerPad::shownAnswer(page, mine),
               AnswerPad::shownAnswer(page, correct));
    slideVerdict(true);
}

// The panel grows from the left by 20 pixels a step, repainting after each one, and shrinks the same way.
void QuestionView::slideVerdict(bool open)
{
    const int full = m_stemArea->width();
    // The state and the caption change before the animation starts, so the button already reads
    // the new caption while the panel moves.
    m_verdictOpen = open;
    if (m_answerButton)
        m_answerButton->setText(open ? u"返回"_s : u"答案"_s);
    m_verdict->setGeometry(0, 0, full, m_stemArea->height());
    if (open) {
        m_verdictClip->show();
        m_verdictClip->raise();
        // For a full width of 130, the steps are 20, 40, … 120 and then 130, so the panel always
        // ends at the full width even when that is not a multiple of 20.
        for (int width = 20; width < full; width += 20)
            setVerdictWidth(width);
        setVerdictWidth(full);
    } else {
        // From a width of 130, the steps are 110, 90, … 10, and then closeVerdictAtOnce hides the
        // clip; a closed panel of width 0 skips the loop.
        for (int width = verdictWidth() - 20; width > 0; width -= 20)
            setVerdictWidth(width);
        closeVerdictAtOnce();
    }
}

void QuestionView::closeVerdictAtOnce()
{
    m_verdictOpen = false;
    if (m_answerButton)
        m_answerButton->setText(u"答案"_s);
    m_verdictClip->setGeometry(0, 0, 0, m_stemArea->height());
    m_verdictClip->hide();
}

int QuestionView::verdictWidth() const
{
    return m_verdictClip->isHidden() ? 0 : m_verdictClip->width();
}

void QuestionView::setVerdictWidth(int width)
{
    const int full = m_stemArea->width();
    m_verdictClip->setGeometry(0, 0, width, m_stemArea->height());
    // The panel slides in: its right edge shows first.
    m_verdict->move(width - full, 0);
    // repaint draws each step at once inside the loop; update would merge the steps into a single
    // paint after it.
    m_verdictClip->repaint();
}

void QuestionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only an open verdict follows resizes; a closed one keeps its zero width.
    if (m_verdictOpen) {
        m_verdict->setGeometry(0, 0, m_stemArea->width(), m_stemArea->height());
        m_verdictClip->setGeometry(0, 0, m_stemArea->width(), m_stemArea->height());
    }
}

bool QuestionView::handleKey(const QKeyEvent& event, QAbstractButton* previous, QAbstractButton* next)
{
    const int page = m_pad->page();
    // Pages other than single and multiple choice get no keys from the run.
    if (page != AnswerPad::Single && page != AnswerPad::Multiple)
        return false;
    if (isTextInput(window()->focusWidget()))
        return false;
    // Ctrl+C, Alt+F and the like belong to the window, not to the options.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Backspace:
        if (previous && previous->isEnabled())
            previous->click();
        // Backspace is taken even when there is no usable previous button, so on these pages it
        // never reaches another handler.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused command button takes Enter for itself; the number, type and option buttons
        // leave it to the run.
        if (isCommandButton(window()->focusWidget()))
            return false;
        if (next && next->isEnabled())
            next->click();
        return true;
    default:
        // The pad's answer decides whether any other key counts as handled.
        return m_pad->pressLetter(event.key());
    }
}
