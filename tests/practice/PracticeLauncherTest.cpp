/*
 * Tests PracticeLauncher::run, which hides the owning window while a practice window runs over the
 * launch's statement, then reports an outcome. Four outcomes are covered: a practised set, an
 * empty set told by the default message or by the launch's own callback, a missing picture that
 * ends the program, and a failing statement shown as an error. Windows run through the context's
 * fakes, so a handler registered by window name acts as the user inside the practice dialog.
 */
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "practice/PracticeLauncher.h"
#include "practice/TFrmLxxt.h"
#include "store/PracticeQueries.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window a practice run is launched from: shown, as the browser, the catalogue or the search is.
class LaunchFromOwner : public ::testing::Test
{
protected:
    PracticeLauncher::Outcome launch(const PracticeLauncher::Launch& launch)
    {
        // The owner is shown first, so the tests can check whether run hides it and shows it
        // again.
        owner.show();
        return PracticeLauncher::run(*c.app, owner, launch);
    }
    PracticeLauncher::Launch chapterSet(const QString& chapter = u"100101"_s)
    {
        PracticeLauncher::Launch l;
        // The new-question set of one chapter.
        l.statement = PracticeQueries::chapterSet(PracticeMode::NewQuestions, chapter);
        return l;
    }

    PracticeContext c;
    QDialog owner;
};

} // namespace

TEST_F(LaunchFromOwner, aSetRunsWithTheOwnerHiddenAndShowsItAgain)
{
    c.chapters().singleChoices(2);
    c.open();
    bool ownerHidden = false;
    QString hint;
    // The handler runs while the practice dialog is open, so the owner's visibility seen here is
    // its state during the run.
    c.windows.on(u"TFrmLxxt"_s, [&](QDialog& dialog) {
        ownerHidden = !owner.isVisible();
        hint = textOf(dialog, u"hintBoard"_s);
        EXPECT_EQ(static_cast<TFrmLxxt&>(dialog).practiceSet().allRows().size(), 2);
        // Rejecting ends the run, as a user closing the window would.
        dialog.reject();
    });
    PracticeLauncher::Launch l = chapterSet();
    l.hint = u"今日复习"_s;
    EXPECT_EQ(launch(l), PracticeLauncher::Outcome::Practised);
    EXPECT_TRUE(ownerHidden);
    EXPECT_EQ(hint, u"今日复习"_s);
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(c.prompts.messages.isEmpty()) << c.prompts.texts().join(u'|').toStdString();
}

TEST_F(LaunchFromOwner, anEmptySetIsToldAndTheOwnerStays)
{
    c.chapters();
    c.open();
    EXPECT_EQ(launch(chapterSet()), PracticeLauncher::Outcome::EmptySet);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().text, u"恭喜你，习题已做完！"_s);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Information);

    bool told = false;
    PracticeLauncher::Launch own = chapterSet();
    // With its own emptySet callback, the launch shows no message; the count stays at the one from
    // the first launch.
    own.emptySet = [&] {
        told = true;
    };
    EXPECT_EQ(launch(own), PracticeLauncher::Outcome::EmptySet);
    EXPECT_TRUE(told);
    EXPECT_EQ(c.prompts.messages.size(), 1);
    EXPECT_TRUE(c.windows.shown.isEmpty());
    EXPECT_TRUE(owner.isVisible());
}

TEST_F(LaunchFromOwner, aMissingPictureEndsTheProgramAndClosesTheOwner)
{
    c.chapters().singleChoices(1);
    // Removes a picture file the practice needs, so the launch has to stop.
    c.removePicture(u"voskdw_w.bmp"_s);
    c.open();
    EXPECT_EQ(launch(chapterSet()), PracticeLauncher::Outcome::Quitting);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().text, u"无法提取资源文件！"_s);
    EXPECT_FALSE(owner.isVisible());
    // The owner is closed with a rejected result, not just hidden.
    EXPECT_EQ(owner.result(), QDialog::Rejected);
    EXPECT_TRUE(c.windows.shown.isEmpty());
    // The program's end was asked for; an event loop run to its end undoes that for the next tests.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(LaunchFromOwner, aFailureIsShownAndTheOwnerComesBack)
{
    c.chapters().singleChoices(1);
    c.open();
    PracticeLauncher::Launch broken;
    // A query on a table that does not exist makes the statement fail.
    broken.statement = {u"SELECT * FROM no_such_table"_s, {}};
    EXPECT_EQ(launch(broken), PracticeLauncher::Outcome::Failed);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().title, u"错误"_s);
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(c.windows.shown.isEmpty());
}
