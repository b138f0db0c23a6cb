#pragma once

#include <QString>

class AppContext;
class GalleryModalRunner;
class QImage;
class QWidget;

// What a feature's part of the gallery gets: a context on a copy of the sample
// bank with some progress in it, and where to write the pictures.
class GalleryContext
{
public:
    GalleryContext(AppContext& context, GalleryModalRunner& runner, const QString& outDir)
        : ctx(context), windows(runner), m_outDir(outDir)
    {}

    AppContext& ctx;
    // Runs the windows a script is given for; the others are only painted.
    GalleryModalRunner& windows;
    // Lays the window out, renders it offscreen and writes OUTDIR/<name>.png.
    void save(QWidget& window, const QString& name);
    // Writes OUTDIR/<name>.png.
    void save(const QImage& image, const QString& name);
    QString filePath(const QString& fileName) const;

private:
    QString m_outDir;
};

// Each feature renders its own windows.
void renderAppWindows(GalleryContext& gallery);
void renderPracticeWindows(GalleryContext& gallery);
void renderKnowledgeWindows(GalleryContext& gallery);
void renderStudyWindows(GalleryContext& gallery);
void renderExamWindows(GalleryContext& gallery);
void renderAuthoringWindows(GalleryContext& gallery);
// Last: it merges the sample upgrade into the gallery's bank.
void renderUpgradeWindows(GalleryContext& gallery);
// A practice run from the menu by keyboard alone, a picture at each step: keyboard-NN-*.png.
void renderKeyboardRun(GalleryContext& gallery);
// The study windows by keyboard alone, the focus in each picture: keyboard-study-*.png.
void renderKeyboardStudy(GalleryContext& gallery);
