/*
 * A fixed-size read-only viewer for a question's explanation, filled either from stored text or by
 * key through QuestionContent. Each show restores the caller's busy cursor, if one was handed
 * over, and centres the dialog on the screen.
 */
#include "TFrmJx.h"

#include "DialogParts.h"

#include "StoredText.h"

#include "store/QuestionContent.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFrmJx::TFrmJx(AppContext& ctx, QWidget* parent)
    : KeyboardDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    const bool compact = ctx.isCompactLayout();
    setWindowTitle(u"解析"_s);
    m_pane = DialogParts::readingPane(this, ctx.dm.ProgramFolder(), u"explanationText"_s, u"解析"_s, compact);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_pane, 1);
    layout->addLayout(DialogParts::closeButtonRow(this, u"关闭"_s));
    setFixedSize(compact ? QSize(560, 400) : QSize(680, 500));
}

void TFrmJx::setExplanation(const QString& stored)
{
    StoredText::show(*m_pane, stored);
}

void TFrmJx::bindExplanation(const QString& key, const QString& table)
{
    try {
        // Any exception is caught, not only std::exception, and nothing is reported to the user.
        setExplanation(QuestionContent(m_ctx.dm).explanation(key, table));
    } catch (...) {
        // A viewer that cannot read its explanation shows an empty pane.
        m_pane->clear();
    }
}

void TFrmJx::showEvent(QShowEvent* event)
{
    // m_busy is kept after use, so every later show calls restore on it again.
    if (m_busy)
        m_busy->restore();
    m_pane->setReadOnly(true);
    WindowPlacement::centre(*this, m_ctx.services.screen);
    KeyboardDialog::showEvent(event);
}
