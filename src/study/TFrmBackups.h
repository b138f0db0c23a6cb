#pragma once

#include "store/BankBackup.h"
#include "ui/FramelessDialog.h"

#include <QVector>

class QListWidget;

// Picks one of the bank's backups, newest first, for a deliberate restore.
class TFrmBackups : public FramelessDialog
{
    Q_OBJECT

public:
    TFrmBackups(const QVector<BackupFile>& backups, const ScreenInfo& screen, QWidget* parent = nullptr);

    // The backup picked when the window was accepted.
    const BackupFile& chosen() const;

private:
    QVector<BackupFile> m_backups;
    QListWidget* m_list = nullptr;
};
