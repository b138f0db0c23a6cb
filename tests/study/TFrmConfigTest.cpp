/*
 * Drives TFrmConfig through its two faces, chosen by ctx.SettingsMode. Mode 1 shows one
 * answer-time box per type of the current subject, and mode 0 shows the music switch, the tune
 * list and the backup restore button. ConfigContext seeds three types for subject 1 and two for
 * subject 3, and its open() sets mode and subject before any window is built. Widgets are reached
 * by object name through small helpers. Closing the window saves the answer times and rebuilds
 * ctx.AnswerTimeTypes and ctx.AnswerTimeIntervals. The context's fakes record prompts, tune
 * actions and the dialogs that are run.
 */
#include "TabRound.h"
#include "TestContext.h"

#include "store/AutoBackup.h"
#include "study/TFrmBackups.h"
#include "study/TFrmConfig.h"
#include "study/ToggleSwitch.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Three types of subject 1, and subject 3 with types of its own.
struct ConfigContext : TestContext
{
    ConfigContext()
    {
        bank.type(1, 61, u"单选题 "_s, 30, 1, 1)
            .type(1, 65, u"多选题"_s, 20, 2, 2)
            .type(1, 66, u"不定项"_s, 10, 2, 3);
        bank.type(3, 80, u"简答题"_s, 5, 10, 5).type(3, 81, u"计算题"_s, 2, 15, 8);
    }
    // Mode and subject are written after the base open, so the window constructor sees them. The
    // subject defaults to 0, which the window reads as 1.
    AppContext& open(int settingsMode, int subject = 0)
    {
        AppContext& ctx = TestContext::open();
        ctx.SettingsMode = settingsMode;
        ctx.CurrentSubject = subject;
        return ctx;
    }
    // Builds the full path that the window is expected to store in ctx.TuneFile and pass to the
    // tune actions for a tune list entry.
    QString tune(const QString& name) const { return bank.programFolder() + u"sound/"_s + name + u".mid"_s; }
};

QDoubleSpinBox* timeBox(TFrmConfig& window, int line)
{
    // Boxes are numbered from 1 in type order, and a null result means the face has no such line.
    return window.findChild<QDoubleSpinBox*>(u"Currencyedit%1"_s.arg(line));
}

ToggleSwitch* musicSwitch(TFrmConfig& window)
{
    return window.findChild<ToggleSwitch*>(u"RxSwitch1"_s);
}

QComboBox* tuneList(TFrmConfig& window)
{
    return window.findChild<QComboBox*>(u"FlatComboBox1"_s);
}

} // namespace

TEST(TFrmConfigTest, AnswerTimesAreSavedAndBecomeTheTimerIntervalsOnClose)
{
    ConfigContext t;
    AppContext& ctx = t.open(1);
    TFrmConfig window(ctx);
    // Called before show in the answer-time tests; a later test shows that it leaves the music
    // face as it is.
    window.applyAnswerTimeLayout();
    window.show();

    ASSERT_TRUE(timeBox(window, 3));
    EXPECT_FALSE(timeBox(window, 4));
    EXPECT_EQ(timeBox(window, 1)->value(), 1.0);
    // The stored name carries a trailing space, which the label trims.
    EXPECT_EQ(window.findChild<QLabel*>(u"TypeName1"_s)->text(), u"单选题"_s);
    timeBox(window, 1)->setValue(1.5);
    timeBox(window, 2)->setValue(0.1);
    timeBox(window, 3)->setValue(30);
    // Clicking the close button hides the window and saves each box. The values 1.5, 0.1 and 30
    // minutes become 900, 60 and 18000 by the times-600 rule.
    QTest::mouseClick(window.findChild<QPushButton*>(u"epFocusButton3"_s), Qt::LeftButton);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ctx.AnswerTimeTypes, (QVector<int>{61, 65, 66}));
    EXPECT_EQ(ctx.AnswerTimeIntervals, (QVector<int>{900, 60, 18000}));
    // Ordering by rowid ties each stored time to its line, so the joined string reads in box
    // order.
    EXPECT_EQ(t.bank.text(u"SELECT group_concat(time, ' ') FROM (SELECT time FROM tab_tx1 ORDER BY rowid)"_s),
              u"1.5 0.1 30"_s);
    EXPECT_TRUE(t.prompts.messages.isEmpty());
}

TEST(TFrmConfigTest, AnswerTimesStayWithinTheirRangeWithOneDecimal)
{
    ConfigContext t;
    AppContext& ctx = t.open(1);
    TFrmConfig window(ctx);
    // The box range holds without the window being shown: 45 clamps to the upper bound 30, and 0
    // clamps to the lower bound 0.1, shown with one decimal.
    QDoubleSpinBox* box = timeBox(window, 1);
    EXPECT_EQ(box->decimals(), 1);
    box->setValue(45);
    EXPECT_EQ(box->value(), 30.0);
    box->setValue(0);
    EXPECT_EQ(box->value(), 0.1);
    EXPECT_EQ(box->text(), u"0.1"_s);
}

TEST(TFrmConfigTest, EditsTheTypesOfTheCurrentSubjectAndLeavesTheModuleBoundToThem)
{
    ConfigContext t;
    AppContext& ctx = t.open(1, 3);
    // Values for subject 1 are preset so the test can show that they are replaced as a whole, not
    // merged.
    ctx.AnswerTimeTypes = {61, 65, 66};
    ctx.AnswerTimeIntervals = {600, 1200, 1800};
    {
        // The window lives in its own scope so the checks after it run once it has been destroyed,
        // showing that the bound type table outlives it.
        TFrmConfig window(ctx);
        window.applyAnswerTimeLayout();
        window.show();
        EXPECT_EQ(ctx.dm.typeTable(), u"tab_tx3"_s);
        ASSERT_TRUE(timeBox(window, 2));
        EXPECT_FALSE(timeBox(window, 3));
        timeBox(window, 2)->setValue(2.5);
        window.close();
    }
    EXPECT_EQ(ctx.AnswerTimeTypes, (QVector<int>{80, 81}));
    // The values 5 and 2.5 minutes give 3000 and 1500, and subject 1's table keeps its times 1 2
    // 3.
    EXPECT_EQ(ctx.AnswerTimeIntervals, (QVector<int>{3000, 1500}));
    EXPECT_EQ(t.bank.text(u"SELECT time FROM tab_tx3 WHERE A1 = 81"_s), u"2.5"_s);
    EXPECT_EQ(t.bank.text(u"SELECT group_concat(time, ' ') FROM tab_tx1"_s), u"1 2 3"_s);
    EXPECT_EQ(ctx.dm.typeTable(), u"tab_tx3"_s);
}

TEST(TFrmConfigTest, SubjectZeroIsReadAsOneInEitherMode)
{
    for (int mode : {0, 1}) {
        ConfigContext t;
        AppContext& ctx = t.open(mode, 0);
        // Building the window alone rewrites CurrentSubject from 0 to 1, whichever face is chosen.
        TFrmConfig window(ctx);
        EXPECT_EQ(ctx.CurrentSubject, 1) << mode;
    }
}

TEST(TFrmConfigTest, AFailedSaveKeepsTheLinesSavedBeforeIt)
{
    ConfigContext t;
    // The trigger makes only the update of type 65, the second line, fail.
    t.bank.exec(u"CREATE TRIGGER tx1_read_only BEFORE UPDATE ON tab_tx1 WHEN NEW.A1 = 65"
                u" BEGIN SELECT RAISE(ABORT, 'read-only'); END"_s);
    AppContext& ctx = t.open(1);
    TFrmConfig window(ctx);
    timeBox(window, 1)->setValue(1.5);
    timeBox(window, 2)->setValue(4);
    timeBox(window, 3)->setValue(6);
    window.show();

    window.close();

    ASSERT_EQ(t.prompts.messages.size(), 1);
    const FakePrompts::Message& message = t.prompts.last();
    EXPECT_FALSE(message.system);
    EXPECT_EQ(message.title, u"错误"_s);
    EXPECT_TRUE(message.text.startsWith(u"保存设置失败！\n"_s)) << qPrintable(message.text);
    EXPECT_GT(message.text.size(), qsizetype(u"保存设置失败！\n"_s.size()));
    EXPECT_EQ(message.buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(message.page, Prompts::Picture::Error);
    EXPECT_EQ(message.variant, Prompts::Variant::Plain);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(t.bank.text(u"SELECT group_concat(time, ' ') FROM (SELECT time FROM tab_tx1 ORDER BY rowid)"_s),
              u"1.5 2 3"_s);
    ASSERT_EQ(ctx.AnswerTimeTypes.size(), 3);
    EXPECT_EQ(ctx.AnswerTimeTypes[0], 61);
    // The first type's interval, 1.5 minutes or 900, is still handed to the context.
    EXPECT_EQ(ctx.AnswerTimeIntervals[0], 900);
}

TEST(TFrmConfigTest, MusicModeClosesWithoutTouchingTheAnswerTimes)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    ctx.AnswerTimeTypes = {61};
    ctx.AnswerTimeIntervals = {600};
    TFrmConfig window(ctx);
    // The music face builds no time boxes, so closing it writes no times and keeps the preset
    // intervals.
    EXPECT_FALSE(timeBox(window, 1));
    window.show();
    window.close();
    EXPECT_EQ(ctx.AnswerTimeIntervals, QVector<int>{600});
    EXPECT_EQ(t.bank.text(u"SELECT group_concat(time, ' ') FROM tab_tx1"_s), u"1 2 3"_s);
}

TEST(TFrmConfigTest, OpensWithMusicOnAndNoTuneChosenWithoutPlaying)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    TFrmConfig window(ctx);
    EXPECT_TRUE(musicSwitch(window)->isChecked());
    // No tune is selected at start, so opening the window plays nothing even though music is on.
    EXPECT_EQ(tuneList(window)->currentIndex(), -1);
    QStringList tunes;
    for (int i = 0; i < tuneList(window)->count(); ++i)
        tunes.append(tuneList(window)->itemText(i));
    EXPECT_EQ(tunes,
              (QStringList{u"乐曲01"_s, u"乐曲02"_s, u"乐曲03"_s, u"乐曲04"_s, u"乐曲05"_s, u"乐曲06"_s}));
    EXPECT_TRUE(t.actions.tunes.isEmpty());
}

TEST(TFrmConfigTest, ATuneChosenWithMusicOffPlaysWhenMusicIsSwitchedOn)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    TFrmConfig window(ctx);
    window.show();

    // Music is switched off first, so picking the third entry records an off action with the new
    // path instead of starting it.
    QTest::mouseClick(musicSwitch(window), Qt::LeftButton);
    EXPECT_EQ(ctx.MusicOn, 0);
    tuneList(window)->setCurrentIndex(2);
    EXPECT_EQ(ctx.TuneFile, t.tune(u"乐曲03"_s));
    EXPECT_EQ(t.actions.tunes.last(), u"off "_s + t.tune(u"乐曲03"_s));

    QTest::mouseClick(musicSwitch(window), Qt::LeftButton);
    EXPECT_EQ(ctx.MusicOn, 1);
    EXPECT_EQ(t.actions.tunes.last(), u"on "_s + t.tune(u"乐曲03"_s));
    // Only one on action is recorded across the whole run: the one from switching back on.
    EXPECT_FALSE(t.actions.tunes.filter(u"on "_s).size() > 1);
}

TEST(TFrmConfigTest, ATuneChosenWithMusicOnStartsAtOnce)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    TFrmConfig window(ctx);
    // Without showing the window, picking the fifth entry while music is on records exactly one on
    // action.
    tuneList(window)->setCurrentIndex(4);
    EXPECT_EQ(t.actions.tunes, QStringList{u"on "_s + t.tune(u"乐曲05"_s)});
}

TEST(TFrmConfigTest, SwitchingMusicOnWithoutATunePlaysTheFirstTune)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    TFrmConfig window(ctx);
    window.show();
    musicSwitch(window)->setFocus();
    // Two presses of Space turn the switch off and then on. With no tune chosen, the first entry
    // is taken as the tune and played.
    QTest::keyClick(musicSwitch(window), Qt::Key_Space);
    QTest::keyClick(musicSwitch(window), Qt::Key_Space);
    EXPECT_EQ(ctx.MusicOn, 1);
    EXPECT_EQ(ctx.TuneFile, t.tune(u"乐曲01"_s));
    EXPECT_EQ(t.actions.tunes.last(), u"on "_s + t.tune(u"乐曲01"_s));
}

TEST(TFrmConfigTest, EachFaceShowsOnlyItsPartAndNothingLiesOutsideTheWindow)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ConfigContext t;
        AppContext& ctx = t.open(mode);
        TFrmConfig window(ctx);
        if (mode == 1)
            window.applyAnswerTimeLayout();
        window.show();

        // Heights come from TFrmConfig::scaled: 170 for the answer-time face and 100 for the music
        // face.
        EXPECT_EQ(window.height(), TFrmConfig::scaled(mode == 1 ? 170 : 100));
        EXPECT_EQ(musicSwitch(window)->isVisible(), mode == 0);
        EXPECT_EQ(tuneList(window)->isVisible(), mode == 0);
        EXPECT_EQ(window.findChild<QScrollArea*>(u"ScrollBox1"_s)->isVisible(), mode == 1);
        // Only visible direct children are checked, so hidden parts of the other face are not held
        // to the window's bounds.
        for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                EXPECT_TRUE(window.rect().contains(child->geometry())) << qPrintable(child->objectName());
            }
        }
        const QWidget* close = window.findChild<QPushButton*>(u"epFocusButton3"_s);
        EXPECT_TRUE(close->isVisible());
        if (mode == 1) {
            // In the answer-time face, the close button must sit below the scroll area rather than
            // over it.
            EXPECT_GT(close->y(), window.findChild<QScrollArea*>(u"ScrollBox1"_s)->geometry().bottom());
        }
    }
}

TEST(TFrmConfigTest, OpenMusicSettingsRunsTheMusicFace)
{
    ConfigContext t;
    AppContext& ctx = t.open(1);
    bool musicMode = false;
    // The hook stands in for running the dialog: it notes which face was built and rejects the
    // dialog so the call returns.
    t.windows.on(u"TFrmConfig"_s, [&](QDialog& dialog) {
        musicMode = !static_cast<TFrmConfig&>(dialog).isAnswerTimeMode();
        dialog.reject();
    });
    TFrmConfig::openMusicSettings(ctx, nullptr);
    EXPECT_EQ(t.windows.shown, QStringList{u"TFrmConfig"_s});
    EXPECT_TRUE(musicMode);
    // openMusicSettings leaves SettingsMode at 0, although the context was opened in mode 1.
    EXPECT_EQ(ctx.SettingsMode, 0);
}

TEST(TFrmConfigTest, ATypeTableThatCannotBeReadIsReportedAndLeavesTheTimesAlone)
{
    ConfigContext t;
    // With subject 1's table dropped, reading the types fails by the time the window is shown and
    // gives one error message.
    t.bank.exec(u"DROP TABLE tab_tx1"_s);
    AppContext& ctx = t.open(1);
    ctx.AnswerTimeTypes = {61};
    ctx.AnswerTimeIntervals = {900};
    TFrmConfig window(ctx);
    window.show();
    ASSERT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(t.prompts.last().title, u"错误"_s);

    window.close();
    // Closing adds no second message and leaves the preset intervals as they were.
    EXPECT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(ctx.AnswerTimeIntervals, QVector<int>{900});
}

TEST(TFrmConfigTest, TheAnswerTimeLayoutLeavesTheMusicFaceAlone)
{
    ConfigContext t;
    AppContext& ctx = t.open(0);
    TFrmConfig window(ctx);
    window.applyAnswerTimeLayout();
    window.show();
    EXPECT_TRUE(musicSwitch(window)->isVisible());
    EXPECT_TRUE(window.rect().contains(window.findChild<QPushButton*>(u"epFocusButton3"_s)->geometry()));
}

TEST(TFrmConfigTest, ARestoredBackupReplacesTheBankOnlyAfterTheConfirmationNamingIt)
{
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        ConfigContext t;
        AppContext& ctx = t.open(0);
        // The seeded subject 1 types give a paper total of 90, that is 30×1 + 20×2 + 10×2.
        ASSERT_EQ(ctx.dm.TotalPaperScore(), 90);
        ASSERT_TRUE(ctx.dm.autoBackup().atClose().ok());
        // The backup is taken while the total is 90, and B2 is zeroed afterwards so that a restore
        // shows in the total.
        t.bank.exec(u"UPDATE tab_tx1 SET B2 = 0"_s);
        ASSERT_EQ(ctx.dm.TotalPaperScore(), 0);
        const BackupFile backup = ctx.dm.autoBackup().backups().list().first();
        t.windows.on(u"TFrmBackups"_s, [](QDialog& picker) { picker.accept(); });
        // The picker is accepted at once, and the confirmation is answered with 1 to confirm or 2
        // to cancel.
        t.prompts.answer(confirmed ? 1 : 2);
        TFrmConfig window(ctx);

        QTest::mouseClick(window.findChild<QPushButton*>(u"restoreBackupButton"_s), Qt::LeftButton);

        ASSERT_GE(t.prompts.messages.size(), 1);
        // The first message is the confirmation, and it names both the backup's time and the bank
        // path.
        EXPECT_TRUE(t.prompts.messages.first().text.contains(backup.takenText()));
        EXPECT_TRUE(t.prompts.messages.first().text.contains(ctx.dm.bankPath()));
        EXPECT_EQ(ctx.dm.successFlag(), 1);
        // Only a confirmed restore brings the total back to 90. Cancelling leaves 0 and shows no
        // second message.
        EXPECT_EQ(ctx.dm.TotalPaperScore(), confirmed ? 90 : 0);
        if (confirmed) {
            ASSERT_EQ(t.prompts.messages.size(), 2);
            EXPECT_EQ(t.prompts.last().text, u"已恢复 "_s + backup.takenText() + u" 的备份。"_s);
        } else {
            EXPECT_EQ(t.prompts.messages.size(), 1);
        }
    }
}

// Tab follows each face as it is drawn, 关闭 last; in the answer-time face it goes from box to
// box, not to the list around them.
TEST(TFrmConfigTest, TabFollowsEachFaceAsItIsDrawn)
{
    const struct
    {
        int mode;
        QStringList round;
    } faces[] = {
        {0, {u"RxSwitch1"_s, u"FlatComboBox1"_s, u"restoreBackupButton"_s, u"epFocusButton3"_s}},
        {1, {u"Currencyedit1"_s, u"Currencyedit2"_s, u"Currencyedit3"_s, u"epFocusButton3"_s}},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.mode);
        ConfigContext t;
        TFrmConfig window(t.open(face.mode));
        window.show();
        // Focus starts on the first name of the round so that the walk from it can be compared in
        // order.
        window.findChild<QWidget*>(face.round.first())->setFocus();
        EXPECT_EQ(tabRound(window), face.round);
    }
}

// By keyboard alone: a time typed into a box reached by Tab, and Enter on 关闭 saves it.
TEST(TFrmConfigTest, AnswerTimesAreTypedAndSavedByKeyboardAlone)
{
    ConfigContext t;
    AppContext& ctx = t.open(1);
    TFrmConfig window(ctx);
    window.show();
    // The window must be active before key clicks will move focus between its widgets.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Tab);
    // Tab is pressed until box 2 has the focus, or until no widget has it, which ends the loop.
    while (window.focusWidget() != timeBox(window, 2) && window.focusWidget())
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    // Ctrl+A selects the box text so that the typed value replaces it.
    QTest::keyClick(window.focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.focusWidget(), u"2.5"_s);
    // Two Tabs pass box 3 and reach the close button, and Return on it closes and saves, giving 1
    // 2.5 3.
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), window.findChild<QPushButton*>(u"epFocusButton3"_s));
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(t.bank.text(u"SELECT group_concat(time, ' ') FROM (SELECT time FROM tab_tx1 ORDER BY rowid)"_s),
              u"1 2.5 3"_s);
}

// The backup picker by keyboard alone: the list has the focus, the arrows choose, Enter on the
// row restores that backup, and Escape is 取消.
TEST(TFrmBackupsTest, ABackupIsChosenByTheArrowsAndEnterOrCancelledByEscape)
{
    // The list is given newest first, so Down moves from the new backup to the old one.
    const QVector<BackupFile> backups = {{u"/b/new.db"_s, QDateTime(QDate(2026, 12, 10), QTime(9, 0))},
                                         {u"/b/old.db"_s, QDateTime(QDate(2026, 12, 9), QTime(9, 0))}};
    // In the second case, Up returns to the new row and Tab leaves the list, yet Return still
    // accepts with that row. Escape rejects, while chosen still reports the highlighted old row.
    const struct
    {
        QList<Qt::Key> keys;
        int result;
        QString chosen;
    } cases[] = {
        {{Qt::Key_Down, Qt::Key_Return}, QDialog::Accepted, u"/b/old.db"_s},
        {{Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Return}, QDialog::Accepted, u"/b/new.db"_s},
        {{Qt::Key_Down, Qt::Key_Escape}, QDialog::Rejected, u"/b/old.db"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString() + " " + std::to_string(c.result));
        FakeScreen screen;
        TFrmBackups picker(backups, screen);
        picker.show();
        for (Qt::Key key : c.keys)
            QTest::keyClick(picker.focusWidget() ? picker.focusWidget() : &picker, key);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.result(), c.result);
        EXPECT_EQ(picker.chosen().path, c.chosen);
    }
}
