// The installed tree as a system-wide install leaves it: written by `cmake --install`,
// then read-only to the user who runs it. The program must start from it, put the
// user's bank in the data folder and never write into the tree.
#include "FakeClock.h"
#include "store/FilePermissionsEnforced.h"

#include "store/AnswerRecorder.h"
#include "store/BankLocation.h"
#include "store/TDM1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Time allowed for the installed program to show its window and close itself.
constexpr int ProgramTimeoutMs = 60000;
// Used only when the test runs as root, to start the program without the capability to override
// file permissions.
const QString SetPriv = u"/usr/bin/setpriv"_s;
// Root passes every permission check; without this capability it is held to the mode bits.
const QStringList WithoutOverride = {u"--inh-caps=-dac_override"_s, u"--bounding-set=-dac_override"_s};

// SHA-256 of the file's bytes, in hex. A file that cannot be opened gives an empty array, so
// callers assert that the first digest is non-empty.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

void setWritable(const QString& root, bool writable)
{
    // Hidden entries are included and subfolders are walked. The root itself goes first, since the
    // iterator does not return its start folder.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QStringList paths{root};
    while (it.hasNext())
        paths.append(it.next());
    for (const QString& path : paths) {
        // Links are skipped because setting permissions through a link changes its target. The
        // launcher under bin links into the tree, and its target is visited on its own.
        if (QFileInfo(path).isSymLink())
            continue;
        QFile::Permissions mode = QFile::permissions(path);
        const QFile::Permissions write =
            QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        // Read-only clears all four write bits. Writable adds back only the owner's write bit,
        // which is enough for the temporary folder to be removed.
        QFile::setPermissions(path, writable ? mode | QFile::WriteOwner | QFile::WriteUser : mode & ~write);
    }
}

// How the program is run so that it is held to the tree's mode bits: as root, through
// setpriv without the override; empty when that cannot be done here.
std::optional<QStringList> unprivilegedLauncher()
{
    // A non-root user is already held to the mode bits, so an empty prefix runs the program
    // directly.
    if (::geteuid() != 0)
        return QStringList{};
    if (!QFileInfo(SetPriv).isExecutable())
        return std::nullopt;
    QProcess probe;
    // Running /bin/true under the same options shows whether this system lets the capability be
    // dropped. A failure or a 10-second timeout ends in a skip.
    probe.start(SetPriv, WithoutOverride + QStringList{u"/bin/true"_s});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    // The prefix is setpriv followed by its options; the caller appends the program and its
    // arguments.
    return QStringList{SetPriv} + WithoutOverride;
}

class InstalledTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The install runs into a fresh temporary root, using the cmake binary and build folder
        // given at compile time. It has 120 seconds and must exit with 0.
        ASSERT_TRUE(root.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QString::fromUtf8(VELMARIN_CMAKE),
                      {u"--install"_s, QString::fromUtf8(VELMARIN_BUILD_DIR), u"--prefix"_s, prefix()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    // Runs after every test, so the tree is writable again and can be deleted even after the
    // read-only test.
    void TearDown() override { setWritable(prefix(), true); }

    QString prefix() const { return root.filePath(u"prefix"_s); }
    QString programFolder() const { return root.filePath(u"prefix/lib/velmarin/"_s); }
    QString installedBank() const { return programFolder() + u"data/KX50418.mdb"_s; }
    QString dataHome() const { return root.filePath(u"data"_s); }
    QString userBank() const { return dataHome() + u"/velmarin/KX50418.mdb"_s; }

    QTemporaryDir root;
};

} // namespace

TEST_F(InstalledTree, HoldsTheProgramItsTreeTheLauncherAndTheDesktopEntry)
{
    // Each path is relative to the install prefix and must be a regular file.
    for (const char* file :
         {"lib/velmarin/velmarin", "lib/velmarin/data/KX50418.mdb", "lib/velmarin/pic/menu.json",
          "lib/velmarin/pic/main_back.png", "lib/velmarin/sound/乐曲01.mid",
          "lib/velmarin/modules/velmarin_chart_module.so", "share/applications/org.velmarin.velmarin.desktop",
          "share/metainfo/org.velmarin.velmarin.metainfo.xml", "share/man/man1/velmarin.1.gz",
          "share/doc/velmarin/copyright", "share/doc/velmarin/changelog.gz",
          "share/icons/hicolor/48x48/apps/velmarin.png", "share/icons/hicolor/256x256/apps/velmarin.png"})
        EXPECT_TRUE(QFileInfo(prefix() + u'/' + QString::fromUtf8(file)).isFile()) << file;
    EXPECT_FALSE(QDir(programFolder() + u"htm"_s).isEmpty());
    const QFileInfo launcher(prefix() + u"/bin/velmarin"_s);
    EXPECT_TRUE(launcher.isSymLink());
    // The launcher under bin must resolve to the program in the program folder.
    EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(programFolder() + u"velmarin"_s).canonicalFilePath());

    QFile entry(prefix() + u"/share/applications/org.velmarin.velmarin.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // Each line must match a whole line of the desktop entry; a line with extra text does not
    // count.
    for (const QString& line : {u"Exec=velmarin"_s, u"Icon=velmarin"_s, u"Type=Application"_s})
        EXPECT_TRUE(text.split(u'\n').contains(line)) << line.toStdString();
}

TEST_F(InstalledTree, ReadOnlyStartsWithTheBankCopiedToTheDataFolderAndRecordsAnswersThere)
{
    const std::optional<QStringList> launcher = unprivilegedLauncher();
    if (!launcher)
        GTEST_SKIP()
            << "running as root and setpriv cannot drop CAP_DAC_OVERRIDE here: a read-only tree would "
               "still be writable to the program";
    // The tree is made read-only before the digest is taken, and the digest is compared again at
    // the end.
    setWritable(prefix(), false);
    const QByteArray shipped = digestOf(installedBank());
    ASSERT_FALSE(shipped.isEmpty());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // The user's data folder is pointed into the temporary root, so the bank copy lands in
    // dataHome and nowhere else.
    env.insert(u"XDG_DATA_HOME"_s, dataHome());
    env.insert(u"XDG_RUNTIME_DIR"_s, root.path()); // a single-instance claim of its own
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // takeFirst splits the command into a program and its arguments. When not running as root, the
    // program is the launcher link itself.
    QStringList command = *launcher + QStringList{prefix() + u"/bin/velmarin"_s, u"--quit-when-shown"_s};
    program.start(command.takeFirst(), command);
    // On a timeout the process is killed and reaped, and the test fails with the program's output.
    if (!program.waitForFinished(ProgramTimeoutMs)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the installed program did not close by itself: " << program.readAll().toStdString();
    }
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAll().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << program.readAll().toStdString();

    ASSERT_TRUE(QFileInfo(userBank()).isFile()) << "no bank in the data folder";
    EXPECT_FALSE(QDir(dataHome() + u"/velmarin/backup"_s).isEmpty())
        << "no backup beside the user's bank at close";
    {
        FilePermissionsEnforced enforced;
        // After the run, the bank choice must be the non-portable copy in the data folder.
        const BankLocation::Choice choice = BankLocation(programFolder(), dataHome()).choose();
        ASSERT_TRUE(choice.ok()) << choice.error.toStdString();
        EXPECT_FALSE(choice.portable);
        ASSERT_EQ(choice.bankPath, userBank());

        FakeClock clock;
        TDM1 dm(programFolder(), choice.bankPath, clock);
        // A successFlag of 1 means the bank opened; otherwise the open error is printed.
        ASSERT_EQ(dm.successFlag(), 1) << dm.openError().toStdString();
        const PracticeStatement first{u"SELECT * FROM tab_answ ORDER BY A1 LIMIT 1"_s, {}};
        QVector<QuestionRecord> questions = dm.readQuestions(first);
        ASSERT_EQ(questions.size(), 1);
        const int answeredBefore = questions[0].E3;
        EXPECT_TRUE(AnswerRecorder(dm).record(questions[0], u"B"_s).counted);
        // Reading the same row again after recording must show the field one higher, which proves
        // the user's copy is written.
        EXPECT_EQ(dm.readQuestions(first).value(0).E3, answeredBefore + 1);
    }

    // The shipped bank is unchanged, and the tree's data folder holds only that file, hidden files
    // included.
    EXPECT_EQ(digestOf(installedBank()), shipped) << "the installed bank was written";
    const QStringList left = QDir(programFolder() + u"data"_s).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{u"KX50418.mdb"_s}) << left.join(u", "_s).toStdString();
}
