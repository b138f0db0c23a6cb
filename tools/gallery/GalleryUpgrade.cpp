// The upgrade window, and every message it shows, from real merges of the sample
// upgrade file and of hand-made hostile copies of it into the gallery's bank.
#include "Gallery.h"

#include "app/TFrmDlg.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "upgrade/Tfrmstxz.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps the last message so that it can be rendered in the message dialog.
class RecordingPrompts final : public Prompts
{
public:
    int MessageDialog(const QString& title, const QString& text, ButtonSet buttonSet, Picture page,
                      Variant) override
    {
        m_title = title;
        m_text = text;
        m_buttons = buttonSet;
        m_page = page;
        return 3;
    }
    bool systemMessage(Icon, const QString&, const QString&, Buttons) override { return true; }

    void render(GalleryContext& g, const QString& name) const
    {
        TFrmDlg dialog(g.ctx.services.screen, g.ctx.dm.ProgramFolder() + u"pic/"_s);
        dialog.prepare(m_title, m_text, m_buttons, m_page);
        g.save(dialog, name);
    }

private:
    QString m_title;
    QString m_text;
    ButtonSet m_buttons = ButtonSet::Ok;
    Picture m_page = Picture::Warning;
};

class NoFileDialogs final : public FileDialogs
{
public:
    Choice saveFileName(QWidget*, const Request&) override { return {}; }
    Choice openFileName(QWidget*, const Request&) override { return {}; }
};

QString hostileCopy(const QString& folder, const QString& name, const char* sql)
{
    const QString path = folder + u'/' + name;
    QFile::copy(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(sql);
    return path;
}

} // namespace

void renderUpgradeWindows(GalleryContext& g)
{
    RecordingPrompts prompts;
    const Services& s = g.ctx.services;
    AppContext ctx(g.ctx.dm, Services{s.clock, s.random, prompts, s.sound, s.shell, s.screen, s.windows});
    ctx.actions = g.ctx.actions;
    Tfrmstxz window(ctx, std::make_unique<NoFileDialogs>());
    g.save(window, u"Tfrmstxz-empty"_s);
    QLineEdit* path = window.findChild<QLineEdit*>(u"Edit1"_s);
    const auto mergeAndRender = [&](const QString& file, const QString& name) {
        path->setText(file);
        window.fcShapeBtn1Click();
        prompts.render(g, name);
    };

    mergeAndRender({}, u"Tfrmstxz-msg-nopath"_s);
    QTemporaryDir folder;
    mergeAndRender(folder.path() + u"/下载/题库升级包.mdb"_s, u"Tfrmstxz-msg-cannotopen"_s);
    mergeAndRender(hostileCopy(folder.path(), u"other.mdb"_s, "UPDATE tab_sj SET cpbs = 'OTHER-PRODUCT'"),
                   u"Tfrmstxz-msg-foreign"_s);
    mergeAndRender(hostileCopy(folder.path(), u"picture.mdb"_s,
                               "UPDATE tab_exer SET jx = '<img src=\"/home/user/.ssh/id_rsa\">'"),
                   u"Tfrmstxz-msg-failed"_s);
    mergeAndRender(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), u"Tfrmstxz-msg-merged"_s);
    g.save(window, u"Tfrmstxz"_s);
    mergeAndRender(QStringLiteral(VELMARIN_GALLERY_SAMPLE_UPGRADE), u"Tfrmstxz-msg-already"_s);
}
