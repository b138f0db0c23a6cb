// The upgrade window from the user's side: choosing the file, the messages, and a
// merged question practised afterwards.
#include "BankCommand.h"
#include "FakeFileDialogs.h"
#include "PracticeContext.h"
#include "SourceFolder.h"
#include "WindowDriver.h"

#include "practice/TFrmLxxt.h"
#include "question/AnswerPad.h"
#include "question/QuestionView.h"
#include "store/PracticeQueries.h"
#include "store/QuestionRecord.h"
#include "upgrade/Tfrmstxz.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two questions in a new leaf chapter under the fixture's section 1001.
const char16_t* const Upgrade = uR"json({
  "product": { "cpbs": "PRODUCT", "sjbs": "PRODUCT-UP1" },
  "chapters": [ { "C1": "100102", "C2": "升级章节", "C7": "0", "bh": "05" } ],
  "questions": [
    { "A1": "N1", "A10": "100102", "A13": 61, "xx": 1, "stem": "升级后的第一题", "options": ["甲", "乙", "丙", "丁"],
      "A2": "C" },
    { "A1": "N2", "A10": "100102", "A13": 61, "xx": 2, "stem": "升级后的第二题", "options": ["甲", "乙", "丙", "丁"],
      "A2": "A" }
  ]
})json";

class UpgradeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.chapters().singleChoices(1);
        source.file(u"upgrade.json"_s, QString::fromUtf16(Upgrade));
        file = source.outPath(u"升级 文件.mdb"_s);
        QString errors;
        QTextStream stream(&errors);
        ASSERT_EQ(
            BankCommand::run({u"upgrade"_s, source.path(), file, u"--base"_s, c.bank.bankPath()}, stream),
            BankCommand::Success)
            << errors.toStdString();
        auto dialogs = std::make_unique<FakeFileDialogs>();
        files = dialogs.get();
        window = std::make_unique<Tfrmstxz>(c.open(), std::move(dialogs));
        window->show();
    }

    QLineEdit& pathBox() { return *window->findChild<QLineEdit*>(u"Edit1"_s); }
    void press(const QString& name) { click(*window, name); }

    PracticeContext c;
    SourceFolder source;
    QString file;
    FakeFileDialogs* files = nullptr;
    std::unique_ptr<Tfrmstxz> window;
};

TEST_F(UpgradeWindow, aWholeMergeThroughTheWindowThenTheNewQuestionsArePractised)
{
    EXPECT_TRUE(window->findChild<QRadioButton*>(u"RadioButton1"_s)->isChecked());

    // No path yet: a notice, nothing merged.
    press(u"fcShapeBtn1"_s);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().title, u"提示"_s);
    EXPECT_EQ(c.prompts.last().text, u"请点击文件夹按钮选择升级文件！"_s);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Warning);

    // The dialog cancelled leaves the box; a chosen file goes into it.
    pathBox().setText(u"/nowhere/upgrade.mdb"_s);
    press(u"SpeedButton1"_s);
    EXPECT_EQ(pathBox().text(), u"/nowhere/upgrade.mdb"_s);
    ASSERT_EQ(files->requests.size(), 1);
    EXPECT_EQ(files->requests[0].filters, (QStringList{u"升级文件(*.mdb)"_s, u"所有文件(*.*)"_s}));

    // A file that is not there is an error, shown as one.
    press(u"fcShapeBtn1"_s);
    EXPECT_TRUE(c.prompts.last().text.startsWith(u"无法打开升级文件！"_s));
    EXPECT_EQ(c.prompts.last().title, u"错误"_s);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Error);

    files->path = file;
    press(u"SpeedButton1"_s);
    EXPECT_EQ(pathBox().text(), file);
    // Blanks around the path are not part of it.
    pathBox().setText(u"  "_s + file + u" "_s);
    c.progress.statuses.clear();
    press(u"fcShapeBtn1"_s);
    EXPECT_EQ(c.progress.statuses, QStringList{Tfrmstxz::mergeStatus()});
    EXPECT_FALSE(c.progress.shown);
    EXPECT_TRUE(c.prompts.last().text.startsWith(u"升级成功！\n"_s)) << c.prompts.last().text.toStdString();
    EXPECT_TRUE(c.prompts.last().text.contains(u"backup"_s));
    EXPECT_EQ(c.prompts.last().title, u"提示"_s);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Information);

    press(u"fcShapeBtn1"_s);
    EXPECT_EQ(c.prompts.last().text, u"您已升级过了！"_s);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Warning);

    // Escape does what 关闭 does.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window.reset();

    // The new chapter's questions come up as new questions and are answered like any other.
    c.app->PracticeQuery = PracticeQueries::chapterSet(PracticeMode::NewQuestions, u"100102"_s);
    TFrmLxxt practice(*c.app);
    ASSERT_TRUE(practice.LoadPracticeSet());
    practice.show();
    ASSERT_EQ(practice.practiceSet().record(practice.CurrentRecNo()).A1, u"N1"_s);
    AnswerPad& pad = *practice.questionView()->pad();
    pad.option(pad.page(), 2)->click();
    click(practice, u"btnFinish"_s);
    EXPECT_EQ(c.bank.text(u"SELECT E2 || '|' || E3 || '|' || E4 FROM tab_answ WHERE A1 = 'N1'"_s),
              u"C|1|0"_s);
    EXPECT_EQ(c.bank.text(u"SELECT C4 || ',' || D1 || ',' || D2 FROM tab_kmmc WHERE C1 = '100102'"_s),
              u"1,1,0"_s);
}

} // namespace
