/*
 * Renders the study windows closed, each built on the gallery's context and saved once: the plan,
 * the log at two screen sizes, the exam settings, the settings window in two modes, and the backup
 * picker.
 */
#include "Gallery.h"

#include "platform/Clock.h"
#include "platform/ScreenInfo.h"
#include "study/TFrmBackups.h"
#include "study/TFrmConfig.h"
#include "study/TFrmEset.h"
#include "study/TFrmRz.h"
#include "study/TFrmplan.h"
#include "ui/AppContext.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The log window chooses its layout from the screen; each layout gets its picture.
class FixedScreen final : public ScreenInfo
{
public:
    // Reports the given size both as the whole screen and as its available area, at 96 dpi.
    explicit FixedScreen(QSize size) : m_size(size) {}
    QSize size() const override { return m_size; }
    int logicalDpiX() const override { return 96; }
    QRect availableGeometry() const override { return QRect(QPoint(0, 0), m_size); }

private:
    QSize m_size;
};

void renderLog(GalleryContext& g, QSize screenSize, const QString& name)
{
    FixedScreen screen(screenSize);
    const Services& s = g.ctx.services;
    // A second context copies every service except the screen, so only this window sees the fixed
    // size; it shares the bank and the actions with the gallery's context.
    AppContext ctx(g.ctx.dm, Services{s.clock, s.random, s.prompts, s.sound, s.shell, screen, s.windows});
    ctx.actions = g.ctx.actions;
    TFrmRz window(ctx);
    g.save(window, name);
}

void renderConfig(GalleryContext& g, int settingsMode, const QString& name)
{
    const int savedMode = g.ctx.SettingsMode;
    // The mode is set before the window is built and restored after the save. Mode 1 also needs
    // applyAnswerTimeLayout.
    g.ctx.SettingsMode = settingsMode;
    TFrmConfig window(g.ctx);
    if (settingsMode == 1)
        window.applyAnswerTimeLayout();
    g.save(window, name);
    g.ctx.SettingsMode = savedMode;
}

// The picker as the user sees it with a few days of backups.
void renderBackups(GalleryContext& g)
{
    const QDateTime now = g.ctx.services.clock.now();
    QVector<BackupFile> backups;
    for (int i = 0; i < 6; ++i)
        backups.append({QString(), now.addSecs(-i * 5 * 3600 - 1200)});
    TFrmBackups window(backups, g.ctx.services.screen);
    g.save(window, u"TFrmBackups"_s);
}

} // namespace

void renderStudyWindows(GalleryContext& g)
{
    {
        TFrmplan window(g.ctx);
        g.save(window, u"TFrmplan"_s);
    }
    renderLog(g, {1024, 768}, u"TFrmRz"_s);
    renderLog(g, {800, 600}, u"TFrmRz-800"_s);
    {
        TFrmEset window(g.ctx);
        g.save(window, u"TFrmEset"_s);
    }
    renderConfig(g, 0, u"TFrmConfig"_s);
    renderConfig(g, 1, u"TFrmConfig-time"_s);
    renderBackups(g);
}
