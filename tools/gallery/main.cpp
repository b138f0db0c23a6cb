// velmarin-gallery OUTDIR: renders every window of the program offscreen to OUTDIR/<window>.png,
// on a copy of the sample bank with some progress in it.
#include "Gallery.h"
#include "GalleryBank.h"
#include "GalleryModalRunner.h"
#include "GalleryPrompts.h"
#include "GalleryScreen.h"

#include "app/TFrmStart.h"
#include "platform/DesktopShell.h"
#include "platform/FluidSynthSound.h"
#include "platform/SystemClock.h"
#include "platform/SystemRandomSource.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

void GalleryContext::save(QWidget& window, const QString& name)
{
    // Lays the window out, shows it, processes pending events and grabs it. The window is hidden
    // again only if it was hidden before, so a window the caller showed stays shown.
    const bool wasVisible = window.isVisible();
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    window.show();
    QCoreApplication::processEvents();
    save(window.grab().toImage(), name);
    if (!wasVisible)
        window.hide();
}

void GalleryContext::save(const QImage& image, const QString& name)
{
    const QString path = filePath(name + QStringLiteral(".png"));
    // A failed write is reported on stderr and the run goes on.
    if (!image.save(path))
        std::fprintf(stderr, "velmarin-gallery: cannot write %s\n", qPrintable(path));
}

QString GalleryContext::filePath(const QString& fileName) const
{
    return QDir(m_outDir).filePath(fileName);
}

int main(int argc, char** argv)
{
    // Uses offscreen unless the caller chose a platform, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::apply(app);
    // The argument count is checked after QApplication has taken its own options out of argc and
    // argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmarin-gallery OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);

    QTemporaryDir folder;
    QString error;
    // A folder that cannot be made, or a bank that cannot be prepared in it, ends the run with
    // status 1.
    if (!folder.isValid() || !GalleryBank::prepareFolder(folder.path(), &error)) {
        std::fprintf(stderr, "velmarin-gallery: %s\n", qPrintable(error));
        return 1;
    }

    SystemClock clock;
    SystemRandomSource random;
    GalleryPrompts prompts;
    FluidSynthSound sound;
    DesktopShell shell;
    GalleryScreen screen;
    GalleryModalRunner windows;
    // The bank is opened from the velmarin folder inside the temporary folder; a successFlag of 0
    // ends the run with openError.
    TDM1 dm(TDM1::programFolderOf(QDir(folder.path()).filePath(QStringLiteral("velmarin"))), clock);
    if (dm.successFlag() == 0) {
        std::fprintf(stderr, "velmarin-gallery: %s\n", qPrintable(dm.openError()));
        return 1;
    }
    AppContext ctx(dm, Services{clock, random, prompts, sound, shell, screen, windows});
    try {
        GalleryBank::recordProgress(dm);
        // The main window answers the feature windows' calls for music and settings.
        TFrmStart actions(ctx);
        // Every render call works on the same context and bank, so their order decides what
        // progress each picture shows. An exception from any of them ends the run with status 1.
        GalleryContext gallery(ctx, windows, outDir);
        renderAppWindows(gallery);
        renderPracticeWindows(gallery);
        renderKnowledgeWindows(gallery);
        renderStudyWindows(gallery);
        renderExamWindows(gallery);
        renderAuthoringWindows(gallery);
        renderUpgradeWindows(gallery);
        // Last: the run records answers the other pictures are not to show.
        renderKeyboardRun(gallery);
        renderKeyboardStudy(gallery);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmarin-gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
