/*
 * Checks the start-up integrity check of the bank file. A sound bank gets a Sound verdict with an
 * empty message. Damage found on an open connection, or before the bank can be opened, gets a
 * Damaged verdict that names the newest backup that is itself undamaged. The fixture holds one
 * bank file, a fake clock and one check bound to both, so backups carry clock times the tests
 * choose. restore takes a verdict and keeps the damaged file aside byte for byte; without a backup
 * it fails and leaves the folder as it was.
 */
#include "BankFile.h"
#include "FakeClock.h"

#include "store/BankBackup.h"
#include "store/BankConnection.h"
#include "store/BankIntegrityCheck.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartUpCheck : public ::testing::Test
{
protected:
    // A backup taken at the given time of the test day, from the bank as it is now, after a
    // change: a bank unchanged since its newest backup gets no second copy.
    BackupFile backupAt(int hour)
    {
        // The clock is set before the backup is made, so the returned time is that hour and later
        // verdict messages can be matched against it.
        clock.set(QDateTime(clock.today(), QTime(hour, 0)));
        auto db = BankConnection::open(bank.path());
        // Writing the hour into user_version is the change the helper needs, so backupAt(8)
        // followed by backupAt(9) yields two separate copies.
        db->exec("PRAGMA user_version = " + std::to_string(hour));
        const BackupResult made = BankBackup(bank.path(), clock).make(*db);
        EXPECT_TRUE(made.ok()) << made.error.toStdString();
        return {made.path, clock.now()};
    }
    BankIntegrityCheck::Verdict checkOnOpenBank()
    {
        // A fresh connection for each call means a check made after restore reads the restored
        // file.
        auto db = BankConnection::open(bank.path());
        return check.check(*db);
    }
    QStringList dataFolderFiles() const
    {
        // Lists folders as well as files, so a leftover set-aside copy or backup folder would show
        // up.
        return QFileInfo(bank.path()).dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    BankFile bank;
    FakeClock clock;
    // Declared after bank and clock, so both are already built when check takes their path and
    // clock.
    BankIntegrityCheck check{bank.path(), clock};
};

} // namespace

TEST_F(StartUpCheck, aSoundBankHasNothingToSay)
{
    const BankIntegrityCheck::Verdict verdict = checkOnOpenBank();
    EXPECT_EQ(verdict.state, BankIntegrityCheck::State::Sound);
    EXPECT_TRUE(verdict.message.isEmpty());
}

TEST_F(StartUpCheck, aDamagedBankIsNoticedAndRestoredFromTheNewestGoodBackup)
{
    // Two backups, at 8 and 9. The clock then moves to 10:15, so the check runs after both.
    backupAt(8);
    const BackupFile newest = backupAt(9);
    BankFile::damageTable(bank.path(), "tab_exer");
    const QByteArray damaged = BankFile::bytes(bank.path());
    clock.set(QDateTime(clock.today(), QTime(10, 15)));

    const BankIntegrityCheck::Verdict verdict = checkOnOpenBank();
    ASSERT_EQ(verdict.state, BankIntegrityCheck::State::Damaged);
    ASSERT_TRUE(verdict.backup.has_value());
    EXPECT_EQ(verdict.backup->path, newest.path);
    EXPECT_TRUE(verdict.message.contains(u"2026-12-10 09:00:00"_s)) << verdict.message.toStdString();
    EXPECT_TRUE(verdict.message.contains(QFileInfo(verdict.setAside).fileName()));

    const BackupResult restored = check.restore(verdict);
    ASSERT_TRUE(restored.ok()) << restored.error.toStdString();
    // The set-aside copy still holds the damaged bytes, and after restore both a new check and the
    // data module open the bank cleanly.
    EXPECT_EQ(BankFile::bytes(verdict.setAside), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(checkOnOpenBank().state, BankIntegrityCheck::State::Sound);
    TDM1 dm(bank.programFolder(), clock);
    EXPECT_EQ(dm.successFlag(), 1) << dm.openError().toStdString();
}

TEST_F(StartUpCheck, damageThatStopsTheBankFromOpeningIsFoundBeforeOpening)
{
    const BackupFile taken = backupAt(8);
    BankFile::damageHeader(bank.path());
    // Header damage makes opening throw, so checkFile, which needs no connection, is the only way
    // to reach a verdict.
    EXPECT_THROW(BankConnection::open(bank.path()), StoreError);
    const BankIntegrityCheck::Verdict verdict = check.checkFile();
    ASSERT_EQ(verdict.state, BankIntegrityCheck::State::Damaged);
    ASSERT_TRUE(verdict.backup.has_value());
    EXPECT_EQ(verdict.backup->path, taken.path);
    ASSERT_TRUE(check.restore(verdict).ok());
    EXPECT_EQ(check.checkFile().state, BankIntegrityCheck::State::Sound);
}

TEST_F(StartUpCheck, aBankThatCannotBeReadForAnotherReasonIsLeftToTheOpening)
{
    // A missing file is not damage. The verdict is Unchecked, the reason is in problem, and
    // nothing is created in the data folder.
    QFile::remove(bank.path());
    const BankIntegrityCheck::Verdict verdict = check.checkFile();
    EXPECT_EQ(verdict.state, BankIntegrityCheck::State::Unchecked);
    EXPECT_TRUE(verdict.problem.contains(u"文件不存在"_s)) << verdict.problem.toStdString();
    EXPECT_TRUE(dataFolderFiles().isEmpty());
}

TEST_F(StartUpCheck, aDamagedBackupIsPassedOverForAnOlderGoodOne)
{
    const BackupFile older = backupAt(8);
    const BackupFile newest = backupAt(9);
    // Damaging the 9 o'clock backup makes the check fall back to the 8 o'clock one.
    BankFile::damageTable(newest.path, "tab_exer");
    BankFile::damageTable(bank.path(), "tab_exer");
    const BankIntegrityCheck::Verdict verdict = checkOnOpenBank();
    ASSERT_TRUE(verdict.backup.has_value());
    EXPECT_EQ(verdict.backup->path, older.path);
}

TEST_F(StartUpCheck, withoutABackupItSaysSoAndTouchesNothing)
{
    BankFile::damageTable(bank.path(), "tab_exer");
    const QByteArray damaged = BankFile::bytes(bank.path());
    const BankIntegrityCheck::Verdict verdict = checkOnOpenBank();
    EXPECT_EQ(verdict.state, BankIntegrityCheck::State::Damaged);
    EXPECT_FALSE(verdict.backup.has_value());
    EXPECT_TRUE(verdict.message.contains(u"没有可用的备份"_s));
    // Without a backup, restore fails, the bank bytes stay the same and no set-aside copy appears
    // beside the bank file.
    EXPECT_FALSE(check.restore(verdict).ok());
    EXPECT_EQ(BankFile::bytes(bank.path()), damaged);
    EXPECT_EQ(dataFolderFiles(), QStringList{u"KX50418.mdb"_s});
}
