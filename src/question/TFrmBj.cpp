/*
 * A fixed-size note dialog. bind loads a question record's A14 into a plain-text editor, and done
 * writes the text back through QuestionEdits before the base class closes the dialog. store runs
 * at most once per dialog, guarded by m_stored, so a second done does not write again.
 */
#include "TFrmBj.h"

#include "DialogParts.h"
#include "ui/ErrorPrompt.h"

#include "store/QuestionEdits.h"
#include "store/QuestionRecord.h"
#include "ui/AppContext.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFrmBj::TFrmBj(AppContext& ctx, QWidget* parent)
    : KeyboardDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setWindowTitle(u"笔记"_s);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(u"noteText"_s);
    m_editor->setAccessibleName(u"笔记"_s);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A note has no use for a tab character; Tab goes on to 关闭.
    m_editor->setTabChangesFocus(true);
    QFont noteFont = m_editor->font();
    noteFont.setPointSize(11);
    m_editor->setFont(noteFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_editor, 1);
    layout->addLayout(DialogParts::closeButtonRow(this, u"关  闭"_s));
    const bool compact = ctx.isCompactLayout();
    // Compact layouts get the smaller 440×320 window; the editor takes what the margins and the
    // close row leave.
    setFixedSize(compact ? QSize(440, 320) : QSize(540, 400));
}

void TFrmBj::bind(QuestionRecord& row, const QString& table)
{
    // Keeps a pointer to the caller's record, not a copy: store saves through it and reads A14
    // back from it, so the record must still exist when the dialog is done.
    m_row = &row;
    m_table = table;
    m_editor->setPlainText(row.A14);
}

void TFrmBj::showEvent(QShowEvent* event)
{
    WindowPlacement::centre(*this, m_ctx.services.screen);
    KeyboardDialog::showEvent(event);
}

void TFrmBj::done(int result)
{
    store();
    KeyboardDialog::done(result);
}

// Closing is never refused: a failed write is reported and the note keeps its stored text.
void TFrmBj::store()
{
    if (m_stored)
        return;
    m_stored = true;
    QString note = m_editor->toPlainText();
    if (m_row) {
        try {
            QuestionEdits(m_ctx.dm).saveNote(*m_row, note, m_table);
        } catch (const std::exception& e) {
            ErrorPrompt::show(m_ctx.services.prompts, e);
        }
        // The flag follows the record's A14 after the save attempt, not the editor text, so after
        // a failed write it reflects the note still stored.
        note = m_row->A14;
    }
    m_ctx.NoteHasContent = note.trimmed().isEmpty() ? 0 : 1;
}
