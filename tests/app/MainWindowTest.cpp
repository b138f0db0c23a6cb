/*
 * Checks the main menu window TFrmStart against a TestContext of fake screen, clock, bank, sound
 * and prompts: the layout mode chosen from the screen size, refusing a screen not at 96 dpi, the
 * FormShow step (screen size, music settings, answer times, the menu, the 24-hour rule), closing
 * with a bank backup, handing back the actions object, and background music volume and playback.
 * Most tests call open(), which installs the menu into the bank's program folder before the
 * context is opened; FormShow must run before the menu entries and answer times are checked. Each
 * parameterised suite gives its case type a PrintTo so failures name the case.
 */
#include "AppTestFolder.h"
#include "TestContext.h"

#include "app/BackgroundMusic.h"
#include "app/MenuPlayer.h"
#include "app/TFrmStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class MainWindow : public ::testing::Test
{
protected:
    TestContext t;
    QString today() const { return t.clock.today().toString(Qt::ISODate); }
    // installMenu comes before t.open() so the opened context finds the menu; a test that needs
    // the menu missing calls t.open() directly.
    AppContext& open()
    {
        installMenu(t.bank.programFolder());
        return t.open();
    }
};

// Layout mode and window size

struct ScreenCase
{
    QSize screen;
    QString layoutMode;
    QSize window;
};

// Prints the screen size so each parameterised case is named by it in failure output.
void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.screen.width() << "x" << c.screen.height();
}

class LayoutModeOfScreen : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(LayoutModeOfScreen, FollowsWidth800OrHeight600)
{
    TestContext t;
    t.screen.screenSize = GetParam().screen;
    AppContext& ctx = t.open();
    TFrmStart window(ctx);
    EXPECT_TRUE(window.screenAccepted());
    EXPECT_EQ(ctx.LayoutMode, GetParam().layoutMode);
    EXPECT_EQ(window.size(), GetParam().window);
    EXPECT_EQ(ctx.isCompactLayout(), GetParam().layoutMode == u"800");
}

// In these cases a screen of width 800 or height 600 gets the compact 800 mode and an 800x600
// window, while 1024x768 and larger get 1024 mode and a 1024x768 window; for example 1024x600 is
// compact because of its height.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutModeOfScreen,
                         ::testing::Values(ScreenCase{{1280, 1024}, u"1024"_s, {1024, 768}},
                                           ScreenCase{{800, 768}, u"800"_s, {800, 600}},
                                           ScreenCase{{1024, 600}, u"800"_s, {800, 600}},
                                           ScreenCase{{800, 600}, u"800"_s, {800, 600}},
                                           ScreenCase{{1024, 768}, u"1024"_s, {1024, 768}},
                                           ScreenCase{{1920, 1080}, u"1024"_s, {1024, 768}}));

TEST_F(MainWindow, AScreenNotAt96DpiIsRefusedWithItsMessage)
{
    // 144 dpi is not 96, so the window refuses the screen and shows exactly one warning message.
    t.screen.dpi = 144;
    AppContext& ctx = open();
    TFrmStart window(ctx);
    EXPECT_FALSE(window.screenAccepted());
    ASSERT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(t.prompts.last().text, u"推荐您在小字体下使用本软件，请在设置后重新运行！"_s);
    EXPECT_EQ(t.prompts.last().icon, Prompts::Icon::Warning);
}

// The show step

TEST_F(MainWindow, ShowFillsTheScreenSetsTheMusicAndStartsTheMenu)
{
    t.screen.screenSize = QSize(1280, 1024);
    AppContext& ctx = open();
    // Starting from MusicOn 0 and VolumeLevel 3, FormShow sets them to 1 and 10, and level 10
    // gives the synth a gain of 9/15.
    ctx.MusicOn = 0;
    ctx.VolumeLevel = 3;
    TFrmStart window(ctx);
    window.FormShow();
    EXPECT_EQ(window.size(), QSize(1280, 1024));
    EXPECT_EQ(ctx.MusicOn, 1);
    EXPECT_EQ(ctx.VolumeLevel, 10);
    EXPECT_DOUBLE_EQ(t.sound.gain, 9.0 / 15.0);
    EXPECT_TRUE(t.sound.played.isEmpty()); // no tune until the user asks for one
    // The menu gets one entry for each command in its description.
    EXPECT_EQ(window.menu()->entries().size(), window.menu()->description().commands().size());
    EXPECT_TRUE(t.prompts.messages.isEmpty());
}

TEST_F(MainWindow, ShowLoadsTheAnswerTimesOfTheFirstSubjectInRowOrder)
{
    // Only subject 1's three types are loaded, in the order they were added; their minutes 1.5,
    // 1.0 and 0.35 become 900, 600 and 210 by the minutes-times-600 rule, and the subject 3 type
    // is left out.
    t.bank.type(1, 65, u"多项选择题"_s, 20, 2, 1.5)
        .type(1, 61, u"单项选择题"_s, 30, 1, 1.0)
        .type(1, 62, u"判断题"_s, 20, 1, 0.35)
        .type(3, 64, u"主观题"_s, 5, 10, 4.0);
    AppContext& ctx = open();
    TFrmStart window(ctx);
    window.FormShow();
    EXPECT_EQ(ctx.CurrentSubject, 1); // 0 is read as 1
    EXPECT_EQ(ctx.AnswerTimeTypes, (QVector<int>{65, 61, 62}));
    EXPECT_EQ(ctx.AnswerTimeIntervals, (QVector<int>{900, 600, 210}));
}

TEST_F(MainWindow, AnEmptyTypeTableLeavesTheAnswerTimesAsTheyWere)
{
    AppContext& ctx = open();
    // Subject 4 has no types in the bank, so FormShow finds nothing to load and the earlier values
    // survive.
    ctx.CurrentSubject = 4;
    ctx.AnswerTimeTypes = {61};
    ctx.AnswerTimeIntervals = {1234};
    TFrmStart window(ctx);
    window.FormShow();
    EXPECT_EQ(ctx.AnswerTimeTypes, QVector<int>{61});
    EXPECT_EQ(ctx.AnswerTimeIntervals, QVector<int>{1234});
}

TEST_F(MainWindow, AnAnswerTimeIsItsMinutesTimes600Truncated)
{
    AppContext& ctx = open();
    // Each interval is minutes times 600 with the fraction dropped: 1.2345 gives 740.7 and so 740,
    // and 4.1 gives 2460.
    const std::pair<double, int> cases[] = {{1.0, 600}, {0.5, 300}, {1.2345, 740}, {4.1, 2460}};
    // One slot is made first; setAnswerTime writes slot 0 for type 61, which answerTimeInterval
    // then reads back.
    ctx.resizeAnswerTimeTable(1);
    for (const auto& [minutes, interval] : cases) {
        ctx.setAnswerTime(0, 61, minutes);
        EXPECT_EQ(ctx.answerTimeInterval(61), interval) << minutes; // 740.7 drops its fraction
    }
}

struct DayCase
{
    const char* name;
    int dayOffset;
    QString logged;
    bool ends;
};

void PrintTo(const DayCase& c, std::ostream* out)
{
    *out << c.name;
}

class TwentyFourHourRule : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(TwentyFourHourRule, EndsTheProgramAfterTheShowStep)
{
    TestContext t;
    installMenu(t.bank.programFolder());
    // Logs today, or yesterday for one case, with the given time; only a time of 24:00:00 or more
    // logged today makes FormShow emit terminateRequested.
    t.bank.logDay(t.clock.today().addDays(GetParam().dayOffset).toString(Qt::ISODate), 3, 0, 3, 0,
                  GetParam().logged);
    AppContext& ctx = t.open();
    TFrmStart window(ctx);
    QSignalSpy ending(&window, &TFrmStart::terminateRequested);
    window.FormShow();
    EXPECT_EQ(ending.count(), GetParam().ends ? 1 : 0);
    // The rest of the step runs either way.
    EXPECT_EQ(ctx.VolumeLevel, 10);
    EXPECT_FALSE(window.menu()->entries().isEmpty());
    EXPECT_TRUE(t.prompts.messages.isEmpty());
}

// 23:59:59 stays below the limit, an empty time never ends the program, and a large time logged
// yesterday does not count for today.
INSTANTIATE_TEST_SUITE_P(LoggedToday, TwentyFourHourRule,
                         ::testing::Values(DayCase{"JustUnder", 0, u"23:59:59"_s, false},
                                           DayCase{"Exactly", 0, u"24:00:00"_s, true},
                                           DayCase{"Beyond", 0, u"30:15:00"_s, true},
                                           DayCase{"NoTime", 0, QString(), false},
                                           DayCase{"Yesterday", -1, u"30:00:00"_s, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainWindow, AMissingMenuIsAnErrorThatEndsTheProgram)
{
    // No menu file exists, so FormShow shows one error message with an Ok button and asks to end
    // the program.
    AppContext& ctx = t.open(); // no pic/menu.json
    TFrmStart window(ctx);
    QSignalSpy ending(&window, &TFrmStart::terminateRequested);
    window.FormShow();
    EXPECT_EQ(ending.count(), 1);
    ASSERT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(t.prompts.last().title, u"错误"_s);
    EXPECT_EQ(t.prompts.last().buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(t.prompts.last().page, Prompts::Picture::Error);
}

// Closing backs the bank up; a backup that cannot be made is told and closing goes on.
TEST_F(MainWindow, ClosingBacksUpTheBankThenClosesTheConnection)
{
    // Each pass uses a fresh context so the backup made in one pass cannot count in the other.
    for (const bool backupFolderBlocked : {false, true}) {
        SCOPED_TRACE(backupFolderBlocked ? "blocked" : "free");
        TestContext fresh;
        installMenu(fresh.bank.programFolder());
        AppContext& ctx = fresh.open();
        const QDir backups(QFileInfo(fresh.bank.bankPath()).absolutePath() + u"/backup"_s);
        if (backupFolderBlocked) {
            // A plain file at the backup folder's path keeps the folder from being created, so the
            // backup fails and an error message is expected.
            QFile blocker(backups.path());
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        TFrmStart window(ctx);
        QSignalSpy closed(&window, &TFrmStart::closed);
        window.close();
        EXPECT_EQ(closed.count(), 1);
        // The connection is closed in both passes, so closing carries on after a failed backup.
        EXPECT_EQ(ctx.dm.successFlag(), 0);
        if (backupFolderBlocked) {
            ASSERT_EQ(fresh.prompts.messages.size(), 1);
            EXPECT_EQ(fresh.prompts.last().title, u"错误"_s);
        } else {
            EXPECT_TRUE(fresh.prompts.messages.isEmpty());
            // A successful backup leaves exactly one file in the folder matching the pattern.
            EXPECT_EQ(backups.entryList({u"KX50418-*.mdb"_s}, QDir::Files).size(), 1);
        }
    }
}

TEST_F(MainWindow, GivesBackTheActionsItReplacedWhenItGoes)
{
    AppContext& ctx = open();
    {
        // The window puts itself in ctx.actions while it exists and restores the previous object
        // when destroyed at the end of this block.
        TFrmStart window(ctx);
        EXPECT_EQ(ctx.actions, &window);
    }
    EXPECT_EQ(ctx.actions, &t.actions);
}

// Background music

struct VolumeCase
{
    int level;
    quint32 value;
    double gain;
};

void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << "level " << c.level;
}

class VolumeLevels : public ::testing::TestWithParam<VolumeCase>
{
};

TEST_P(VolumeLevels, AreClampedAndBecomeTheSynthGain)
{
    TestContext t;
    AppContext& ctx = t.open();
    TFrmStart window(ctx);
    window.SetVolumeLevel(GetParam().level);
    EXPECT_EQ(BackgroundMusic::volumeValueOf(GetParam().level), GetParam().value);
    EXPECT_DOUBLE_EQ(t.sound.gain, GetParam().gain);
}

// Levels below 2 give value 0 and gain 0; levels of 16 and above are clamped to all ones and gain
// 1.0.
INSTANTIATE_TEST_SUITE_P(Levels, VolumeLevels,
                         ::testing::Values(VolumeCase{-5, 0u, 0.0}, VolumeCase{0, 0u, 0.0},
                                           VolumeCase{1, 0u, 0.0}, VolumeCase{2, 0x11111111u, 1.0 / 15.0},
                                           VolumeCase{10, 0x99999999u, 9.0 / 15.0},
                                           VolumeCase{16, 0xFFFFFFFFu, 1.0},
                                           VolumeCase{20, 0xFFFFFFFFu, 1.0}));

TEST_F(MainWindow, PlayTunePlaysTheFileOnceOrStopsIt)
{
    AppContext& ctx = open();
    TFrmStart window(ctx);
    // The second call, with false, stops the tune without playing the file again, so played keeps
    // its single entry.
    window.PlayTune(u"/x/sound/乐曲02.mid"_s, true);
    EXPECT_EQ(t.sound.played, QStringList{u"/x/sound/乐曲02.mid"_s});
    EXPECT_TRUE(t.sound.playing);
    window.PlayTune(u"/x/sound/乐曲02.mid"_s, false);
    EXPECT_FALSE(t.sound.playing);
    EXPECT_EQ(t.sound.played.size(), 1);
    EXPECT_TRUE(t.prompts.messages.isEmpty());
}

struct TuneFailure
{
    const char* name;
    bool output;
    bool playable;
    bool on;
    QString text;
    QString unavailable = {};
};

void PrintTo(const TuneFailure& c, std::ostream* out)
{
    *out << c.name;
}

class PlayTuneFailures : public ::testing::TestWithParam<TuneFailure>
{
};

TEST_P(PlayTuneFailures, ShowTheirNoticeAndTheProgramGoesOn)
{
    TestContext t;
    AppContext& ctx = t.open();
    t.sound.output = GetParam().output;
    t.sound.playable = GetParam().playable;
    // Set only in the NoSynthesiser case; its text then replaces the usual no-sound-card notice
    // even though output is false.
    t.sound.unavailable = GetParam().unavailable;
    TFrmStart window(ctx);
    window.PlayTune(u"/x/sound/乐曲01.mid"_s, GetParam().on);
    ASSERT_EQ(t.prompts.messages.size(), 1);
    const FakePrompts::Message& m = t.prompts.last();
    EXPECT_FALSE(m.system);
    EXPECT_EQ(m.title, u"提示"_s);
    EXPECT_EQ(m.text, GetParam().text);
    EXPECT_EQ(m.buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(m.page, Prompts::Picture::Warning);
    EXPECT_EQ(m.variant, Prompts::Variant::Plain);
    // Each failure shows one plain warning notice with an Ok button and plays nothing; a missing
    // output gives the notice whether the call asked to play or to stop.
    EXPECT_TRUE(t.sound.played.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTuneFailures,
                         ::testing::Values(TuneFailure{"NoOutputOn", false, true, true, u"没发现声卡！"_s},
                                           TuneFailure{"NoOutputOff", false, true, false, u"没发现声卡！"_s},
                                           TuneFailure{"Unplayable", true, false, true,
                                                       u"无法播放背景音乐！"_s},
                                           // The synthesiser's library is not installed: its own reason.
                                           TuneFailure{"NoSynthesiser", false, true, true,
                                                       u"找不到合成器库"_s, u"找不到合成器库"_s}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
