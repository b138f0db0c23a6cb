/*
 * Builds each feature window the menu opens, passing it the shared context and owner and handing
 * it back as an owned pointer. Most factories only construct their window, but a few take an extra
 * step first. The chapter browser and the upgrade window receive their own file-dialog service.
 * The settings window switches layout by SettingsMode. The chart window comes from a separately
 * loaded module whose factory is looked up once and then reused.
 */
#include "FeatureWindows.h"

#include "ChartModule.h"
#include "TFrmAbout.h"

#include "authoring/TFrmInPut.h"
#include "authoring/TfrmTedit.h"
#include "exam/TFrmCheck.h"
#include "knowledge/TfrmLawsFaGui.h"
#include "platform/QtFileDialogs.h"
#include "practice/TFrmkmmc.h"
#include "study/TFrmConfig.h"
#include "study/TFrmEset.h"
#include "study/TFrmRz.h"
#include "study/TFrmplan.h"
#include "ui/AppContext.h"
#include "ui/ErrorPrompt.h"
#include "upgrade/Tfrmstxz.h"

namespace FeatureWindows {

std::unique_ptr<QDialog> chapterBrowser(AppContext& ctx, QWidget* owner)
{
    auto browser = std::make_unique<TFrmkmmc>(ctx, owner);
    // The browser receives the dialog service by unique_ptr, so each browser owns a service of its
    // own.
    browser->setFileDialogs(std::make_unique<QtFileDialogs>());
    return browser;
}

std::unique_ptr<QDialog> catalogue(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TfrmLawsFaGui>(ctx, owner);
}

std::unique_ptr<QDialog> studyPlan(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TFrmplan>(ctx, owner);
}

std::unique_ptr<QDialog> examSettings(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TFrmEset>(ctx, owner);
}

std::unique_ptr<QDialog> studyLog(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TFrmRz>(ctx, owner);
}

std::unique_ptr<QDialog> systemSettings(AppContext& ctx, QWidget* owner)
{
    auto window = std::make_unique<TFrmConfig>(ctx, owner);
    // Any SettingsMode other than 1 leaves the layout the window built in its constructor.
    if (ctx.SettingsMode == 1)
        window->applyAnswerTimeLayout();
    return window;
}

std::unique_ptr<QDialog> chart(AppContext& ctx, QWidget* owner)
{
    // Static, so a successful load happens once per process; after a failed load it stays null, so
    // the next call tries again and shows the error again.
    static ChartModule::Factory create = nullptr;
    if (!create) {
        QString error;
        create = ChartModule::load(ChartModule::defaultPath(), &error);
        if (!create) {
            ErrorPrompt::show(ctx.services.prompts, error);
            return nullptr;
        }
    }
    // The module hands back a raw dialog; wrapping it here gives the caller ownership, as with the
    // other factories.
    return std::unique_ptr<QDialog>(create(&ctx, owner));
}

std::unique_ptr<QDialog> paperList(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TFrmCheck>(ctx, owner);
}

std::unique_ptr<QDialog> about(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<TFrmAbout>(ctx, owner);
}

std::unique_ptr<QDialog> upgrade(AppContext& ctx, QWidget* owner)
{
    return std::make_unique<Tfrmstxz>(ctx, std::make_unique<QtFileDialogs>(), owner);
}

std::unique_ptr<TFrmInPut> questionEntry(AppContext& ctx, QWidget* owner, const QString& caption,
                                         const QString& chapterCode)
{
    auto window = std::make_unique<TFrmInPut>(ctx, chapterCode, owner);
    window->setCaptionText(caption);
    return window;
}

std::unique_ptr<TfrmTedit> questionEditing(AppContext& ctx, QWidget* owner, QuestionRecord& question)
{
    return std::make_unique<TfrmTedit>(ctx, question, owner);
}

} // namespace FeatureWindows
