/*
 * Builds what the reading dialogs share: a read-only browser whose pictures load only through
 * BankTextDocument, and a row with a close button at its right edge that accepts the dialog.
 */
#include "DialogParts.h"

#include "BankTextDocument.h"

#include "ui/CommandButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>

using namespace Qt::Literals::StringLiterals;

namespace DialogParts {

QTextBrowser* readingPane(QWidget* parent, const QString& programFolder, const QString& objectName,
                          const QString& accessibleName, bool compact)
{
    auto* pane = new QTextBrowser(parent);
    BankTextDocument::install(*pane, programFolder);
    // The browser does not follow a clicked link itself, so a link in a stored text never replaces
    // the pane's contents.
    pane->setOpenLinks(false);
    pane->setObjectName(objectName);
    pane->setAccessibleName(accessibleName);
    pane->setReadOnly(true);
    QFont textFont = pane->font();
    // 11 points in the compact layout, 12 otherwise.
    textFont.setPointSize(compact ? 11 : 12);
    pane->setFont(textFont);
    return pane;
}

QHBoxLayout* closeButtonRow(QDialog* dialog, const QString& caption)
{
    auto* close = CommandButton::make(dialog, caption, u"btnClose"_s, QSize(96, 0));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

} // namespace DialogParts
