// The upgrade window, and every message it shows, from real merges of the sample
// upgrade file and of hand-made hostile copies of it into the gallery's bank; then an
// import of the shipped question template with some refused rows, its preview, its
// message and the chapter browser with the imported chapters.
#include "Gallery.h"

#include "app/TFrmDlg.h"
#include "import/QuestionFileReader.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "practice/ChapterTableModel.h"
#include "practice/TFrmkmmc.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "upgrade/TFrmImportPreview.h"
#include "upgrade/Tfrmstxz.h"

#include "GalleryModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps the last message so that it can be rendered in the message dialog.
class RecordingPrompts final : public Prompts
{
public:
    // Records the last message and answers 3 to every call. render later replays the recorded
    // title, text, buttons and picture.
    int MessageDialog(const QString& title, const QString& text, ButtonSet buttonSet, Picture page,
                      Variant) override
    {
        m_title = title;
        m_text = text;
        m_buttons = buttonSet;
        m_page = page;
        return 3;
    }
    // System messages are not recorded and always answer true.
    bool systemMessage(Icon, const QString&, const QString&, Buttons) override { return true; }

    void render(GalleryContext& g, const QString& name) const
    {
        // The dialog takes its pictures from the pic/ folder under the program folder.
        TFrmDlg dialog(g.ctx.services.screen, g.ctx.dm.ProgramFolder() + u"pic/"_s);
        dialog.prepare(m_title, m_text, m_buttons, m_page);
        g.save(dialog, name);
    }

private:
    QString m_title;
    QString m_text;
    // Until a message arrives, render shows an empty title and text with Ok and Warning.
    ButtonSet m_buttons = ButtonSet::Ok;
    Picture m_page = Picture::Warning;
};

class NoFileDialogs final : public FileDialogs
{
public:
    // Both file requests answer with an empty Choice instead of showing a chooser.
    Choice saveFileName(QWidget*, const Request&) override { return {}; }
    Choice openFileName(QWidget*, const Request&) override { return {}; }
};

QString hostileCopy(const QString& folder, const QString& name, const char* sql)
{
    const QString path = folder + u'/' + name;
    QFile::copy(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), path);
    // The copy is made readable and writable by its owner so that it can be opened read-write. Its
    // path is returned even when a step fails.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(sql);
    return path;
}

// The shipped template with two rows the bank cannot take.
QString questionFile(const QString& folder)
{
    QFile in(QStringLiteral(VELMARIN_GALLERY_IMPORT_TEMPLATE));
    const QString path = folder + u"/我的题库.csv"_s;
    QFile out(path);
    // If either file cannot be opened, the path is returned without the added rows.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return path;
    out.write(in.readAll());
    // Adds a single-choice row whose answer E is not among its four options, and a true/false row
    // with no answer.
    out.write(u"单选,答案不在选项之中的题,甲,乙,丙,丁,,,E,,示例导入/第一节 百分数,\n"
              u"判断,缺少答案的判断题,,,,,,,,,示例导入,\n"_s.toUtf8());
    return path;
}

void renderImport(GalleryContext& g, AppContext& ctx, RecordingPrompts& prompts)
{
    // The folder lives until the end of the function, past the import that reads the file.
    QTemporaryDir folder;
    const QString file = questionFile(folder.path());
    Tfrmstxz window(ctx, std::make_unique<NoFileDialogs>());
    // Shown first: showing the window selects 本地升级 again.
    window.show();
    // The radio button and the path are set after show, so that showing the window does not undo
    // them.
    window.findChild<QRadioButton*>(u"RadioButton2"_s)->setChecked(true);
    window.findChild<QLineEdit*>(u"Edit1"_s)->setText(file);
    g.save(window, u"Tfrmstxz-import"_s);

    for (const QString& layout : {u"1024"_s, u"800"_s}) {
        ctx.LayoutMode = layout;
        // Each layout gets its own preview, read fresh from the file. Afterwards the layout mode
        // is set to 1024 rather than back to its earlier value.
        TFrmImportPreview preview(ctx, QuestionFileReader::read(file), file);
        preview.show();
        g.save(preview, layout == u"800"_s ? u"TFrmImportPreview-800"_s : u"TFrmImportPreview"_s);
    }
    ctx.LayoutMode = u"1024"_s;

    // During the import, a TFrmImportPreview opened by the window is driven to click importButton.
    // The script is cleared afterwards so that later windows of that class are not clicked.
    g.windows.on(u"TFrmImportPreview"_s,
                 [](QDialog& dialog) { dialog.findChild<QPushButton*>(u"importButton"_s)->click(); });
    // The message the import leaves in prompts is pictured next.
    window.fcShapeBtn1Click();
    g.windows.clear();
    prompts.render(g, u"Tfrmstxz-msg-imported"_s);

    TFrmkmmc browser(g.ctx);
    browser.show();
    ChapterTableModel* chapters = browser.chapters();
    // Every row whose C2 is that section gets selected in turn, so the last one stays selected.
    for (int row = 0; row < chapters->rowCount(); ++row) {
        if (chapters->chapter(row).C2 == u"第一节 百分数"_s)
            browser.grid()->selectRow(row);
    }
    g.save(browser, u"TFrmkmmc-imported"_s);
}

} // namespace

void renderUpgradeWindows(GalleryContext& g)
{
    RecordingPrompts prompts;
    const Services& s = g.ctx.services;
    // A context like the gallery's but with the recording prompts, so every message of the upgrade
    // window is caught; the actions are shared.
    AppContext ctx(g.ctx.dm, Services{s.clock, s.random, prompts, s.sound, s.shell, s.screen, s.windows});
    ctx.actions = g.ctx.actions;
    Tfrmstxz window(ctx, std::make_unique<NoFileDialogs>());
    g.save(window, u"Tfrmstxz-empty"_s);
    QLineEdit* path = window.findChild<QLineEdit*>(u"Edit1"_s);
    // Each merge sets the path, presses the same button a user would, and pictures the last
    // recorded message. The order matters: a merge that leaves no message would repeat the
    // previous picture.
    const auto mergeAndRender = [&](const QString& file, const QString& name) {
        path->setText(file);
        window.fcShapeBtn1Click();
        prompts.render(g, name);
    };

    // An empty path comes first.
    mergeAndRender({}, u"Tfrmstxz-msg-nopath"_s);
    QTemporaryDir folder;
    // A path under the new temporary folder, where no such file exists.
    mergeAndRender(folder.path() + u"/下载/题库升级包.mdb"_s, u"Tfrmstxz-msg-cannotopen"_s);
    // A copy in which every row of tab_sj carries a different cpbs value.
    mergeAndRender(hostileCopy(folder.path(), u"other.mdb"_s, "UPDATE tab_sj SET cpbs = 'OTHER-PRODUCT'"),
                   u"Tfrmstxz-msg-foreign"_s);
    // A copy in which every explanation in tab_exer holds an image tag pointing at a file outside
    // the bank.
    mergeAndRender(hostileCopy(folder.path(), u"picture.mdb"_s,
                               "UPDATE tab_exer SET jx = '<img src=\"/home/user/.ssh/id_rsa\">'"),
                   u"Tfrmstxz-msg-failed"_s);
    // The sample is merged for real and the window is pictured after it; the same file is then
    // merged a second time for msg-already.
    mergeAndRender(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), u"Tfrmstxz-msg-merged"_s);
    g.save(window, u"Tfrmstxz"_s);
    mergeAndRender(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), u"Tfrmstxz-msg-already"_s);
    // The import shares ctx and prompts, so its message is recorded in the same place.
    renderImport(g, ctx, prompts);
}
