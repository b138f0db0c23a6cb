// The study windows by keyboard alone: each picture shows the focus where the keys left it.
#include "Gallery.h"
#include "GalleryKeys.h"

#include "study/TFrmConfig.h"
#include "study/TFrmEset.h"
#include "study/TFrmRz.h"
#include "study/TFrmplan.h"
#include "ui/AppContext.h"

#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace GalleryKeys;

namespace {

// Tabs to the named control and pictures the window as keyboard-study-<name>.png.
void shotAt(GalleryContext& g, QWidget& window, const QString& control, const QString& name)
{
    tabTo(window, window.findChild<QWidget*>(control));
    g.save(window, u"keyboard-study-"_s + name);
}

// Opens the window for keys: shown, active, and the first Tab stop reached.
void open(QWidget& window)
{
    window.show();
    activate(window);
    press(window, Qt::Key_Tab);
}

void renderPlan(GalleryContext& g)
{
    TFrmplan window(g.ctx);
    open(window);
    shotAt(g, window, u"SpeedButton1"_s, u"plan-1-set"_s);
    // Enter on 设定 opens the plan for editing; nothing is saved, the window is only closed.
    press(window, Qt::Key_Return);
    shotAt(g, window, u"DateEdit1"_s, u"plan-2-date"_s);
    // Tab goes through the date's parts before it leaves the box.
    shotAt(g, window, u"SeSkinRadioGroup1Item0"_s, u"plan-3-choice"_s);
    shotAt(g, window, u"SpeedButton2"_s, u"plan-4-close"_s);
}

void renderLog(GalleryContext& g)
{
    TFrmRz window(g.ctx);
    open(window);
    tabTo(window, window.findChild<QTableView*>(u"DBGrid1"_s));
    press(window, Qt::Key_Down);
    g.save(window, u"keyboard-study-log-1-day"_s);
    shotAt(g, window, u"SettingsButton"_s, u"log-2-settings"_s);
}

void renderExamSettings(GalleryContext& g)
{
    TFrmEset window(g.ctx);
    open(window);
    shotAt(g, window, u"suiCheckBox1"_s, u"eset-1-check"_s);
    shotAt(g, window, u"suiNumberEdit2"_s, u"eset-2-minutes"_s);
    shotAt(g, window, u"suiButton2"_s, u"eset-3-close"_s);
}

void renderConfig(GalleryContext& g, int settingsMode)
{
    const int savedMode = g.ctx.SettingsMode;
    g.ctx.SettingsMode = settingsMode;
    {
        TFrmConfig window(g.ctx);
        open(window);
        if (settingsMode == 0) {
            shotAt(g, window, u"RxSwitch1"_s, u"config-1-music"_s);
            shotAt(g, window, u"FlatComboBox1"_s, u"config-2-tunes"_s);
            shotAt(g, window, u"restoreBackupButton"_s, u"config-3-restore"_s);
        } else {
            shotAt(g, window, u"Currencyedit2"_s, u"config-4-time"_s);
            shotAt(g, window, u"epFocusButton3"_s, u"config-5-close"_s);
        }
    }
    g.ctx.SettingsMode = savedMode;
}

} // namespace

void renderKeyboardStudy(GalleryContext& g)
{
    renderPlan(g);
    renderLog(g);
    renderExamSettings(g);
    renderConfig(g, 0);
    renderConfig(g, 1);
}
