/*
 * Lists the given backups in the order passed, each by its taken text, and returns the one
 * selected: Restore or a double-click accepts, and Cancel rejects.
 */
#include "TFrmBackups.h"

#include "StudyWidgets.h"
#include "ui/CommandButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFrmBackups::TFrmBackups(const QVector<BackupFile>& backups, const ScreenInfo& screen, QWidget* parent)
    : FramelessDialog(screen, parent), m_backups(backups)
{
    setObjectName(u"TFrmBackups"_s);
    setWindowTitle(u"恢复备份"_s);
    setFixedSize(420, 360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(u"恢复备份"_s, this);
    heading->setProperty("role", u"boardHeading"_s);
    layout->addWidget(heading);
    layout->addWidget(StudyWidgets::caption(this, u"请选择要恢复的备份（最新的在前）："_s));

    m_list = new QListWidget(this);
    m_list->setObjectName(u"backupList"_s);
    m_list->setAccessibleName(u"备份"_s);
    for (const BackupFile& backup : m_backups)
        m_list->addItem(backup.takenText());
    // Row 0 starts selected, so accepting at once picks the first backup.
    m_list->setCurrentRow(0);
    layout->addWidget(m_list, 1);

    auto* restore = CommandButton::make(this, u"恢复"_s, u"restoreButton"_s);
    auto* cancel = CommandButton::make(this, u"取消"_s, u"cancelButton"_s);
    layout->addLayout(CommandButton::closingRow({restore, cancel}));

    connect(restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    setCloseButton(*cancel);
    m_list->setFocus();
}

const BackupFile& TFrmBackups::chosen() const
{
    // The row is clamped into the list, so no selection (-1) gives backup 0; at least one backup
    // is needed, and restoreBackupClick checks this before it opens the window.
    return m_backups.at(qBound(0, m_list->currentRow(), int(m_backups.size()) - 1));
}
