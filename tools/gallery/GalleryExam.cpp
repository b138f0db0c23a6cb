/*
 * Renders the exam and chart windows as pictures. renderExamWindows builds one paper of subject 1
 * with some answers and saves it while it is being answered. It then marks the paper, exports it
 * as .odt with page pictures, and saves it again under inspection. Finally it logs some weeks of
 * study and saves each chart type in both layouts, flat and in 3D. Each window is built with the
 * shared context's layout mode set for it and restored afterwards. The chart window gets printers
 * and file dialogs that return nothing.
 */
#include "Gallery.h"

#include "chart/ChartCanvas.h"
#include "chart/Tfrmchart.h"
#include "exam/PaperDocument.h"
#include "exam/TFrmCheck.h"
#include "exam/TFrmExam.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Printers.h"
#include "store/ExamAnswerRecorder.h"
#include "store/PaperDocumentData.h"
#include "store/PaperGenerator.h"
#include "store/PaperMarking.h"
#include "store/PaperTable.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocumentWriter>
#include <QTextFrame>

#include <cstdio>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The gallery prints nothing and saves nothing.
class NoPrinters final : public Printers
{
public:
    // A null printer stands in for a real one for every chart window built here.
    std::unique_ptr<QPrinter> defaultPrinter() override { return nullptr; }
};

class NoFileDialogs final : public FileDialogs
{
public:
    // An empty Choice is returned for every request.
    Choice saveFileName(QWidget*, const Request&) override { return {}; }
    Choice openFileName(QWidget*, const Request&) override { return {}; }
};

// A few weeks of study before today, so that the study curve has a shape.
void logSomeWeeks(GalleryContext& g)
{
    // This is a connection of its own; the busy timeout waits up to two seconds for a lock held by
    // another connection.
    SQLite::Database bank(TDM1::bankPathIn(g.ctx.dm.ProgramFolder()).toStdString(), SQLite::OPEN_READWRITE);
    bank.setBusyTimeout(2000);
    SQLite::Statement insert(bank, "INSERT OR IGNORE INTO tab_rz (A1, A2, A3, B1, B2, A4, D1)"
                                   " VALUES (?, ?, ?, ?, ?, ?, '00:30:00')");
    const QDate today = g.ctx.services.clock.today();
    // Logs days 60 back to 1, skipping back % 7 == 3 and back % 5 == 0. answers falls in 20..64
    // and wrong stays below half of it; answers / 2 is at least 10, so the modulo never divides by
    // zero. Example back = 1: 57 answers, 13 wrong, A4 "77.19". INSERT OR IGNORE keeps any row
    // already there.
    for (int back = 60; back >= 1; --back) {
        if (back % 7 == 3 || back % 5 == 0)
            continue;
        const int answers = 20 + (back * 37) % 45;
        const int wrong = (back * 13) % (answers / 2);
        insert.bind(1, today.addDays(-back).toString(Qt::ISODate).toStdString());
        insert.bind(2, answers);
        insert.bind(3, wrong);
        insert.bind(4, answers);
        insert.bind(5, wrong);
        insert.bind(6, QString::asprintf("%2.2f", (answers - wrong) * 100.0 / answers).toStdString());
        insert.exec();
        insert.reset();
    }
}

// The layout mode is set while the window is built and restored after the save. The chart type's
// radio button is found by its number in the object name, and legendSide 0 leaves the legend
// untouched. CheckBox1 is clicked only for flat pictures.
void renderChart(GalleryContext& g, const QString& layoutMode, Tfrmchart::ChartType type, bool threeD,
                 const QString& name, int legendSide = 0)
{
    const QString savedLayout = g.ctx.LayoutMode;
    g.ctx.LayoutMode = layoutMode;
    Tfrmchart window(g.ctx, std::make_unique<NoPrinters>(), std::make_unique<NoFileDialogs>());
    window.findChild<QAbstractButton*>(u"RadioGroup1Item"_s + QString::number(type))->click();
    if (legendSide != 0)
        window.findChild<QAbstractButton*>(u"RadioGroup2Item"_s + QString::number(legendSide))->click();
    if (!threeD)
        window.findChild<QAbstractButton*>(u"CheckBox1"_s)->click();
    g.save(window, name);
    g.ctx.LayoutMode = savedLayout;
}

// A paper of subject 1 with every third question answered, some of them wrong with an option
// that is not the answer (so an inspected paper shows a wrong choice on its pad).
PaperGenerator::Paper answeredPaper(GalleryContext& g)
{
    const PaperGenerator::Paper paper = PaperGenerator(g.ctx.dm).generate(1);
    ExamAnswerRecorder recorder(g.ctx.dm, paper.A1);
    QVector<QuestionRecord> rows = PaperTable(g.ctx.dm, paper.A1).rows();
    // Rows 0, 3, 6, ... are answered, with time 600 + 20 i. Rows where i % 9 == 3 (3, 12, 21, ...)
    // get a single letter other than the answer's first, for example "B" for "AC". Row 3 is
    // question 4, the wrong one shown in the inspected pictures.
    for (int i = 0; i < rows.size(); i += 3)
        recorder.record(rows[i], i % 9 == 3 ? (rows[i].A2.startsWith(u'A') ? u"B"_s : u"A"_s) : rows[i].A2,
                        600 + i * 20);
    return paper;
}

// question is the button clicked after show. An inspected paper opens with 1:12:40, the same time
// renderExamRun passes when marking; a new paper opens with 0:00:00.
void renderExam(GalleryContext& g, const PaperGenerator::Paper& paper, const QString& layoutMode,
                ExamMode mode, const QString& name, bool pause = false, double score = 0, int question = 4)
{
    const QString savedLayout = g.ctx.LayoutMode;
    g.ctx.LayoutMode = layoutMode;
    TFrmExam window(g.ctx);
    const bool old = mode == ExamMode::Inspecting;
    window.open({paper.A1, paper.A3, 1, mode, score, old ? u"1:12:40"_s : u"0:00:00"_s, 1723});
    window.show();
    window.findChild<QAbstractButton*>(u"questionButton"_s + QString::number(question))->click();
    if (pause)
        window.findChild<QAbstractButton*>(u"btnPause"_s)->click();
    g.save(window, name);
    g.ctx.LayoutMode = savedLayout;
}

// One A4 page at 96 dpi of the document as written, on white with a thin frame.
QImage documentPage(QTextDocument& document, int page)
{
    // The painter is moved up by whole page heights and clipped to that page's rectangle; page 2,
    // for example, draws document y 2246 to 3369. The transform is then reset so the frame lies on
    // the image's own edges, one pixel in on the right and bottom.
    const QSizeF size = document.pageSize();
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -page * size.height());
    document.drawContents(&painter, QRectF(QPointF(0, page * size.height()), size));
    painter.resetTransform();
    painter.setPen(Qt::gray);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// The exported paper: the .odt as written, and its first page and its answer page as pictures.
void renderPaperDocument(GalleryContext& g, const PaperGenerator::Paper& paper)
{
    PaperDocumentData data(g.ctx.dm, paper.A1, 1);
    PaperDocument document(g.ctx.dm.ProgramFolder());
    document.build(data, paper.A3);
    // The .odt is written before the page size and margin change below, so it keeps the document
    // as built. A failed write is reported but does not stop the gallery.
    QTextDocumentWriter writer(g.filePath(u"PaperExport.odt"_s), "odf");
    if (!writer.write(&document))
        std::fprintf(stderr, "velmarin-gallery: cannot write the exported paper\n");
    document.setPageSize(QSizeF(794, 1123));
    document.rootFrame()->setFrameFormat([&] {
        QTextFrameFormat format = document.rootFrame()->frameFormat();
        format.setMargin(72);
        return format;
    }());
    g.save(documentPage(document, 0), u"PaperExport-page1"_s);
    const QTextCursor answers = document.find(u"答案："_s);
    // The answer page is the answers block's top divided by the page height, truncated: a top of
    // 2500 gives page 2, the third page.
    const int answerPage = int(document.documentLayout()->blockBoundingRect(answers.block()).top() /
                               document.pageSize().height());
    g.save(documentPage(document, answerPage), u"PaperExport-answers"_s);
}

void renderExamRun(GalleryContext& g)
{
    const PaperGenerator::Paper paper = answeredPaper(g);
    for (const QString& layout : {u"1024"_s, u"800"_s}) {
        const QString suffix = layout == u"800" ? u"-800"_s : QString();
        renderExam(g, paper, layout, ExamMode::Answering, u"TFrmExam-new"_s + suffix);
        renderExam(g, paper, layout, ExamMode::Answering, u"TFrmExam-paused"_s + suffix, true);
    }
    // The paper is marked after the answering pictures and before the inspected ones, which open
    // with this score.
    const double score = PaperMarking(g.ctx.dm).MarkPaper(paper.A1, 1, u"1:12:40"_s).score;
    renderPaperDocument(g, paper);
    for (const QString& layout : {u"1024"_s, u"800"_s})
        renderExam(g, paper, layout, ExamMode::Inspecting,
                   u"TFrmExam-old"_s + (layout == u"800" ? u"-800"_s : QString()), false, score);
    // The inspected paper on a question answered rightly (question 4 above was answered wrongly).
    renderExam(g, paper, u"1024"_s, ExamMode::Inspecting, u"TFrmExam-old-right"_s, false, score, 1);
    // The exam list is saved in both layouts, with the layout mode restored after each.
    for (const QString& layout : {u"1024"_s, u"800"_s}) {
        const QString savedLayout = g.ctx.LayoutMode;
        g.ctx.LayoutMode = layout;
        TFrmCheck list(g.ctx);
        list.show();
        g.save(list, u"TFrmCheck"_s + (layout == u"800" ? u"-800"_s : QString()));
        g.ctx.LayoutMode = savedLayout;
    }
}

} // namespace

void renderExamWindows(GalleryContext& g)
{
    const struct
    {
        Tfrmchart::ChartType type;
        QString name;
    } charts[] = {
        {Tfrmchart::Frequency, u"frequency"_s},
        {Tfrmchart::Distribution, u"distribution"_s},
        {Tfrmchart::Progress, u"progress"_s},
        {Tfrmchart::Curve, u"curve"_s},
    };
    // The exam run comes first, and logSomeWeeks adds past study days before any chart is drawn.
    renderExamRun(g);
    logSomeWeeks(g);
    // Four types, two layouts, 3D and flat give 16 pictures, then four more with the legend moved;
    // the picture names pair 1 with bottom, 2 with left and 3 with right.
    for (const auto& chart : charts) {
        for (const QString& layout : {u"1024"_s, u"800"_s}) {
            const QString suffix = layout == u"800" ? u"-800"_s : QString();
            renderChart(g, layout, chart.type, true, u"Tfrmchart-"_s + chart.name + suffix);
            renderChart(g, layout, chart.type, false, u"Tfrmchart-"_s + chart.name + u"-flat"_s + suffix);
        }
    }
    // The legend's other places, with the total line that follows a legend at the bottom.
    renderChart(g, u"800"_s, Tfrmchart::Distribution, true, u"Tfrmchart-distribution-legend-bottom-800"_s, 1);
    renderChart(g, u"1024"_s, Tfrmchart::Distribution, false, u"Tfrmchart-distribution-legend-left"_s, 2);
    renderChart(g, u"1024"_s, Tfrmchart::Progress, true, u"Tfrmchart-progress-legend-right"_s, 3);
    renderChart(g, u"800"_s, Tfrmchart::Frequency, true, u"Tfrmchart-frequency-legend-bottom-800"_s, 1);
}
