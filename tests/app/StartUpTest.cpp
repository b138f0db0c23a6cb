/*
 * Drives StartUp::prepare and exec against fakes for every outside service and a real bank that
 * BankFixture builds in a temporary folder. StartUpRig owns the fakes and builds a StartUp whose
 * data-module factory counts its calls, so tests can tell whether the bank was ever opened. Failed
 * start checks form a parameter table. Each one arranges a single failure, then expects an exit
 * code, at most one system message and a count of data modules made. A second table damages the
 * bank's header or a table, with or without a backup. It checks that the bank is restored only
 * when the user agrees.
 */
#include "AppTestFolder.h"
#include "BankFixture.h"
#include "FakeClock.h"
#include "FakeModalRunner.h"
#include "FakePrompts.h"
#include "FakeServices.h"
#include "store/BankFile.h"

#include "app/MenuPlayer.h"
#include "app/StartUp.h"
#include "app/TFrmDlg.h"
#include "app/TFrmProgress.h"
#include "app/TFrmStart.h"
#include "store/AutoBackup.h"
#include "store/BankConnection.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The factory built in make captures this, so a StartUp must not be used after its rig is gone.
struct StartUpRig
{
    BankFixture bank;
    QTemporaryDir noBank;
    QTemporaryDir dataHome;
    FakeSingleInstance singleInstance;
    FakeMenuPlayerCheck menuPlayer;
    FakeClock clock;
    FakeRandom random;
    FakeSound sound;
    FakeShell shell;
    FakeScreen screen;
    FakeModalRunner windows;
    FakePrompts prompts;
    // When false, make points StartUp at the empty noBank folder instead of the fixture's program
    // folder.
    bool bankReachable = true;
    int dataModulesMade = 0;

    StartUpRig() { installMenu(bank.programFolder()); }

    std::unique_ptr<StartUp> make(bool ownPrompts = false)
    {
        StartUpServices services{singleInstance, menuPlayer, clock, random, sound, shell, screen, windows};
        // With ownPrompts the services carry no prompts, and StartUp then shows messages through
        // its shared message dialog, as OwnPromptsShowTheSharedMessageDialog checks.
        if (!ownPrompts)
            services.prompts = &prompts;
        const QString programFolder = bankReachable ? bank.programFolder() : noBank.path();
        return std::make_unique<StartUp>(
            services, BankLocation(programFolder, dataHome.path()),
            [this, programFolder](const QString& bankPath, const Clock& bankClock) {
                ++dataModulesMade;
                return std::make_unique<TDM1>(programFolder, bankPath, bankClock);
            });
    }
};

// One failing start-up check: arrange spoils a fresh rig, and the rest is what prepare must leave
// behind; icon, caption and text are compared only when messageShown is true.
struct FailedCheck
{
    const char* name;
    std::function<void(StartUpRig&)> arrange;
    int exitCode;
    bool messageShown;
    Prompts::Icon icon;
    QString caption;
    QString text;
    int dataModulesMade;
};

// Prints the case name so gtest output names the case instead of dumping the struct's bytes.
void PrintTo(const FailedCheck& check, std::ostream* out)
{
    *out << check.name;
}

class StartUpChecks : public ::testing::TestWithParam<FailedCheck>
{
};

TEST_P(StartUpChecks, EndStartUpWithTheirOneMessage)
{
    const FailedCheck& check = GetParam();
    StartUpRig rig;
    check.arrange(rig);
    auto startUp = rig.make();

    EXPECT_FALSE(startUp->prepare());
    EXPECT_EQ(startUp->exitCode(), check.exitCode);
    if (check.messageShown) {
        ASSERT_EQ(rig.prompts.messages.size(), 1);
        const FakePrompts::Message& message = rig.prompts.last();
        EXPECT_TRUE(message.system);
        EXPECT_EQ(message.icon, check.icon);
        EXPECT_EQ(message.title, check.caption);
        // Only the first line is compared, because some messages add a second line of detail such
        // as the bank path.
        EXPECT_EQ(message.text.section(u'\n', 0, 0), check.text);
        EXPECT_EQ(message.buttons, Prompts::Buttons::Ok);
    } else {
        EXPECT_TRUE(rig.prompts.messages.isEmpty());
    }
    // The earlier-instance and menu-player checks stop before any data module is made (0). The
    // database and screen checks fail after one was made (1).
    EXPECT_EQ(rig.dataModulesMade, check.dataModulesMade);
    // Nothing else opens: no main window, no shared windows, no feature window.
    EXPECT_EQ(startUp->mainWindow(), nullptr);
    EXPECT_EQ(startUp->progressWindow(), nullptr);
    EXPECT_EQ(startUp->messageDialog(), nullptr);
    EXPECT_TRUE(rig.windows.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EachCheck, StartUpChecks,
    ::testing::Values(FailedCheck{"EarlierInstance",
                                  [](StartUpRig& r) { r.singleInstance.earlier = true; },
                                  StartUp::Finished,
                                  false,
                                  Prompts::Icon::Information,
                                  {},
                                  {},
                                  0},
                      FailedCheck{"NoMenuPlayer", [](StartUpRig& r) { r.menuPlayer.isAvailable = false; },
                                  StartUp::CheckFailed, true, Prompts::Icon::Warning, u"提示"_s,
                                  u"请安装Flash6插件文件！"_s, 0},
                      FailedCheck{"NoDatabase",
                                  [](StartUpRig& r) {
                                      // The data folder exists but holds no bank file, so the
                                      // connection attempt fails with the database message.
                                      r.bankReachable = false;
                                      QDir(r.noBank.path()).mkpath(u"data"_s);
                                  },
                                  StartUp::CheckFailed, true, Prompts::Icon::Critical, u"错误"_s,
                                  u"无法连接数据库！"_s, 1},
                      FailedCheck{"ScreenNotAt96Dpi", [](StartUpRig& r) { r.screen.dpi = 120; },
                                  StartUp::CheckFailed, true, Prompts::Icon::Warning, u"提示"_s,
                                  u"推荐您在小字体下使用本软件，请在设置后重新运行！"_s, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Reads a whole file, or gives an empty array when it cannot be opened, so an unreadable file
// compares like an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Garbage over the header, with no journal to repair it: SQLite refuses the file as damaged.
void damage(const QString& bank)
{
    QFile::remove(bank + u"-wal"_s);
    QFile::remove(bank + u"-shm"_s);
    QFile file(bank);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The 100 overwritten bytes are the whole SQLite database header.
    file.write(QByteArray(100, '\x5a'));
}

TEST(StartUp, ABankThatCannotOpenShowsItsPathAndReasonOnASecondLine)
{
    StartUpRig rig;
    rig.bankReachable = false;
    // As in the NoDatabase check, an existing but empty data folder makes the connection fail.
    QDir(rig.noBank.path()).mkpath(u"data"_s);
    auto startUp = rig.make();
    EXPECT_FALSE(startUp->prepare());
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    const QStringList lines = rig.prompts.last().text.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"无法连接数据库！"_s);
    // The second line must hold the bank path in native separators, built the same way TDM1 builds
    // it from the folder.
    EXPECT_TRUE(lines[1].contains(QDir::toNativeSeparators(TDM1::bankPathIn(rig.noBank.path()))))
        << lines[1].toStdString();
}

// Damage inside a table lets the bank open; only the check finds it.
void damageTable(const QString& bank)
{
    BankFile::damageTable(bank, "tab_rule");
}

// One damage case: damage spoils the bank file, withBackup makes a backup before that, answer is
// the reply the fake prompts give, and starts is what prepare must return.
struct DamagedStart
{
    const char* name;
    void (*damage)(const QString& bank);
    bool withBackup;
    int answer; // 1 restores, 0 declines
    bool starts;
};

void PrintTo(const DamagedStart& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedBankAtStart : public ::testing::TestWithParam<DamagedStart>
{
};

TEST_P(DamagedBankAtStart, IsFoundBeforeItOpensAndRestoredOnlyWithConsent)
{
    const DamagedStart& c = GetParam();
    StartUpRig rig;
    const QString bank = rig.bank.bankPath();
    if (c.withBackup) {
        // A separate data module makes its close-time backup before the damage, so the newest
        // backup holds a sound bank to restore from.
        TDM1 dm(rig.bank.programFolder(), rig.clock);
        ASSERT_TRUE(dm.autoBackup().atClose().ok());
    }
    c.damage(bank);
    // The damaged bytes are kept to check later that they are saved beside a restored bank, or
    // left untouched when nothing is restored.
    const QByteArray damaged = bytesOf(bank);
    rig.prompts.answer(c.answer);
    auto startUp = rig.make();

    EXPECT_EQ(startUp->prepare(), c.starts);
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_TRUE(rig.prompts.last().text.startsWith(u"题库文件已损坏"_s));
    // Only with a backup is there a choice, so the message offers OK and Cancel; without one it
    // offers only OK.
    EXPECT_EQ(rig.prompts.last().buttons, c.withBackup ? Prompts::Buttons::OkCancel : Prompts::Buttons::Ok);
    if (c.starts) {
        EXPECT_EQ(startUp->context()->dm.successFlag(), 1);
        EXPECT_EQ(BankConnection::checkFile(bank).state, BankConnection::FileState::Sound);
        // Looks for any other file in the bank's folder whose bytes equal the damaged file's
        // bytes.
        bool kept = false;
        for (const QString& name : QFileInfo(bank).dir().entryList(QDir::Files))
            kept = kept || (name != QFileInfo(bank).fileName() &&
                            bytesOf(QFileInfo(bank).dir().filePath(name)) == damaged);
        EXPECT_TRUE(kept) << "the damaged file is kept beside the bank";
    } else {
        EXPECT_EQ(startUp->exitCode(), StartUp::CheckFailed);
        EXPECT_EQ(rig.dataModulesMade, 0) << "a damaged bank is never opened for writing";
        // Destroying StartUp runs its shutdown, so the bank is compared again after whatever
        // happens then.
        startUp.reset();
        EXPECT_EQ(bytesOf(bank), damaged) << "nothing is touched, also once the program has ended";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBankAtStart,
    ::testing::Values(DamagedStart{"HeaderRestoredFromTheNewestBackup", damage, true, 1, true},
                      DamagedStart{"HeaderRestoreDeclined", damage, true, 0, false},
                      DamagedStart{"HeaderNoBackup", damage, false, 1, false},
                      DamagedStart{"TableRestoredFromTheNewestBackup", damageTable, true, 1, true},
                      DamagedStart{"TableRestoreDeclined", damageTable, true, 0, false},
                      DamagedStart{"TableNoBackup", damageTable, false, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StartUp, AnEarlierInstanceIsAskedBeforeAnythingElseAndNotListenedFor)
{
    StartUpRig rig;
    // Both failures are set, yet Finished with no message comes back, which shows the instance
    // check runs first. raise stays unset because nothing is installed to listen for later starts.
    rig.singleInstance.earlier = true;
    rig.menuPlayer.isAvailable = false;
    auto startUp = rig.make();
    EXPECT_FALSE(startUp->prepare());
    EXPECT_EQ(startUp->exitCode(), StartUp::Finished);
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    EXPECT_FALSE(rig.singleInstance.raise);
}

TEST(StartUp, CreatesTheMainWindowAndTheSharedWindowsHidden)
{
    StartUpRig rig;
    // On a 1280 by 1024 screen the layout mode must be 1024 and the main window 1024 by 768.
    rig.screen.screenSize = QSize(1280, 1024);
    auto startUp = rig.make();

    ASSERT_TRUE(startUp->prepare());
    EXPECT_EQ(QCoreApplication::applicationName(), u"Velmarin"_s);
    ASSERT_NE(startUp->mainWindow(), nullptr);
    ASSERT_NE(startUp->progressWindow(), nullptr);
    ASSERT_NE(startUp->messageDialog(), nullptr);
    EXPECT_FALSE(startUp->progressWindow()->isVisible());
    EXPECT_FALSE(startUp->messageDialog()->isVisible());
    AppContext* ctx = startUp->context();
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->actions, startUp->mainWindow());
    EXPECT_EQ(ctx->LayoutMode, u"1024"_s);
    EXPECT_EQ(startUp->mainWindow()->size(), QSize(1024, 768));
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    // raise is the callback StartUp installs for later starts; it must be set once prepare
    // succeeds.
    EXPECT_TRUE(bool(rig.singleInstance.raise));
}

TEST(StartUp, ALaterStartRaisesTheMinimisedMainWindow)
{
    StartUpRig rig;
    auto startUp = rig.make();
    ASSERT_TRUE(startUp->prepare());
    TFrmStart* main = startUp->mainWindow();
    main->showMinimized();
    ASSERT_TRUE(main->isMinimized());

    // Calling the installed callback acts as a later start asking this instance to come forward.
    rig.singleInstance.raise();

    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->isVisible());
    main->hide();
}

TEST(StartUp, OwnPromptsShowTheSharedMessageDialog)
{
    StartUpRig rig;
    auto startUp = rig.make(true);
    ASSERT_TRUE(startUp->prepare());
    // The fake runner closes the shared TFrmDlg with result 2 when it is shown, and MessageDialog
    // must return that result.
    rig.windows.on(u"TFrmDlg"_s, [](QDialog& dialog) { dialog.done(2); });

    EXPECT_EQ(startUp->prompts().MessageDialog(u"提示"_s, u"要退出吗？"_s, Prompts::ButtonSet::OkCancel,
                                               Prompts::Picture::Warning),
              2);
    EXPECT_EQ(rig.windows.shown, QStringList{u"TFrmDlg"_s});
    EXPECT_EQ(startUp->messageDialog()->windowTitle(), u"提示"_s);
}

TEST(StartUp, ADayOfStudyAlreadyLoggedEndsTheProgramOnceItIsShown)
{
    StartUpRig rig;
    // Today's study is logged as already done, so exec must finish once the main window has been
    // shown.
    rig.bank.logDay(rig.clock.today().toString(Qt::ISODate), 10, 1, 10, 1, u"24:00:05"_s);
    auto startUp = rig.make();
    ASSERT_TRUE(startUp->prepare());

    EXPECT_EQ(startUp->exec(), StartUp::Finished);

    // The show step ran to its end (the menu started), then the window closed and the connection with it.
    EXPECT_FALSE(startUp->mainWindow()->isVisible());
    EXPECT_FALSE(startUp->mainWindow()->menu()->entries().isEmpty());
    EXPECT_EQ(startUp->context()->dm.successFlag(), 0);
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
}

} // namespace
