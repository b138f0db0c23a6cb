/*
 * The statistics dialog: a stack of four chart pages over a band of option groups and command
 * buttons. Chapter and curve data are read once when the dialog is built, and every option acts
 * only on the chart being shown. Switching charts first resets the options, which applies them to
 * the chart being left, so each hidden chart keeps the starting options the controls show when it
 * appears. The question total is shown, and moved with the legend's side, only for the
 * distribution chart.
 */
#include "Tfrmchart.h"

#include "BarChartCanvas.h"
#include "ChapterColour.h"
#include "PieChartCanvas.h"
#include "StudyCurveCanvas.h"

#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Printers.h"
#include "platform/Prompts.h"
#include "store/ChapterStatistics.h"
#include "store/StudyCurve.h"
#include "store/TDM1.h"
#include "ui/AppActions.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/ErrorPrompt.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Also compared with the chosen filter to pick the file format on saving.
const QString BmpFilter = u"Bitmaps图片 (*.bmp)"_s;
const QString PngFilter = u"PNG图片 (*.png)"_s;

// Indexed by the legend group's button id: top, bottom, left, right, in the order of its items.
const Qt::Alignment LegendSides[4] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignLeft, Qt::AlignRight};

// Where the controls go in each layout.
struct Layout
{
    QSize window;
    QRect chart;
    // Top of the band of groups and buttons under the chart.
    int bandTop;
    // Widths of the three option groups, placed left to right from the chart's left edge.
    int typeWidth, legendWidth, styleWidth;
    // Width of each of the four buttons, set two per row.
    int buttonWidth;
};
// Chart rectangles as x, y, width and height; the chart's right edge is also the band's right
// edge.
const Layout Compact{{780, 560}, {16, 44, 748, 350}, 432, 230, 170, 150, 80};
const Layout Large{{934, 600}, {16, 44, 902, 390}, 472, 260, 190, 170, 108};

constexpr int TotalGap = 6;      // the total line sits this far under the chart
constexpr int TotalLift = 30;    // and this much higher while the legend is at the bottom
constexpr int TotalReserve = 34; // room the distribution chart keeps free for it then

QFont pixelFont(int size, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace

Tfrmchart::Tfrmchart(AppContext& ctx, std::unique_ptr<Printers> printers, std::unique_ptr<FileDialogs> files,
                     QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_printers(std::move(printers)),
      m_files(std::move(files)), m_compact(ctx.isCompactLayout())
{
    setObjectName(u"Tfrmchart"_s);
    setWindowTitle(u"成绩统计图"_s);
    // Controls must exist before FormShow places them and fills the charts.
    buildControls();
    FormShow();
}

Tfrmchart::~Tfrmchart() = default;

// Example: 2 of 3 gives 200 / 3 = 66; no questions gives 0 rather than a division by zero.
int Tfrmchart::progressOf(qint64 done, qint64 questions)
{
    // In whole numbers: the truncated percentage without a floating-point rounding below it.
    return questions == 0 ? 0 : int(done * 100 / questions);
}

ChartCanvas* Tfrmchart::chart(ChartType type) const
{
    // The page index doubles as a ChartType, as do the type group's button ids, so the page order
    // below and the order of the type items must match.
    return qobject_cast<ChartCanvas*>(m_pages->widget(type));
}

ChartCanvas* Tfrmchart::shownChart() const
{
    return qobject_cast<ChartCanvas*>(m_pages->currentWidget());
}

void Tfrmchart::buildControls()
{
    m_title = new QLabel(u"成绩统计图"_s, this);
    m_title->setObjectName(u"Title"_s);
    m_title->setFont(pixelFont(20, true));

    // The canvases start without a parent; the stack takes them over when they are added.
    m_distribution = new PieChartCanvas(u"习题分布统计图"_s, u"习题分布"_s);
    m_distribution->setObjectName(u"DistributionChart"_s);
    m_frequency = new BarChartCanvas(u"频 度 统 计 图"_s, u"题  次"_s, u"章    节"_s);
    m_frequency->setObjectName(u"FrequencyChart"_s);
    m_progress = new BarChartCanvas(u"进度统计图"_s, u"进度(%)"_s, u"章   节"_s);
    m_progress->setObjectName(u"ProgressChart"_s);
    // Progress values are percentages, so the axis stays at 100 whatever the data.
    m_progress->setValueMaximum(100);
    m_curve = new StudyCurveCanvas;
    m_curve->setObjectName(u"StudyCurveChart"_s);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(u"DBChart"_s);
    for (ChartCanvas* page :
         {static_cast<ChartCanvas*>(m_distribution), static_cast<ChartCanvas*>(m_frequency),
          static_cast<ChartCanvas*>(m_progress), static_cast<ChartCanvas*>(m_curve)})
        m_pages->addWidget(page);

    m_totalCaption = new QLabel(u"习题总数:"_s, this);
    m_totalCaption->setObjectName(u"TotalCaption"_s);
    m_totalValue = new QLabel(this);
    m_totalValue->setObjectName(u"TotalValue"_s);
    for (QLabel* label : {m_totalCaption, m_totalValue}) {
        label->setFont(pixelFont(14, true));
        // Hidden until the distribution chart is chosen.
        label->hide();
    }

    m_typeBox = radioGroup(u"统计图类型"_s, u"RadioGroup1"_s,
                           {u"习题分布"_s, u"频度统计"_s, u"进度统计"_s, u"学习曲线"_s}, &m_types);
    m_legendBox = radioGroup(u"图例位置"_s, u"RadioGroup2"_s, {u"上方"_s, u"下方"_s, u"左侧"_s, u"右侧"_s},
                             &m_legendSides);
    m_styleBox = new QGroupBox(u"显示风格"_s, this);
    m_styleBox->setObjectName(u"StyleGroup"_s);
    new QVBoxLayout(m_styleBox);
    m_threeD = styleBox(m_styleBox, u"立体显示"_s, u"CheckBox1"_s);
    m_showLegend = styleBox(m_styleBox, u"显示图例"_s, u"CheckBox2"_s);
    m_showMarks = styleBox(m_styleBox, u"显示标签"_s, u"CheckBox3"_s);

    // Initial choices are set before the signals are connected, so they run no click handler; the
    // frequency chart is also the page FormShow shows.
    m_types->button(Frequency)->setChecked(true);
    m_legendSides->button(0)->setChecked(true);
    // idToggled fires for the button going off as well; only the one coming on acts.
    connect(m_types, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            RadioGroup1Click(id);
    });
    connect(m_legendSides, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            RadioGroup2Click(id);
    });
    connect(m_threeD, &QCheckBox::toggled, this, &Tfrmchart::CheckBox1Click);
    connect(m_showLegend, &QCheckBox::toggled, this, &Tfrmchart::CheckBox2Click);
    connect(m_showMarks, &QCheckBox::toggled, this, &Tfrmchart::CheckBox3Click);

    m_settingsButton = CommandButton::make(this, u"设置"_s, u"SettingsButton"_s);
    m_printButton = CommandButton::make(this, u"打印"_s, u"PrintButton"_s);
    m_saveButton = CommandButton::make(this, u"存为..."_s, u"SaveButton"_s);
    m_closeButton = CommandButton::make(this, u"关闭"_s, u"CloseButton"_s);
    connect(m_settingsButton, &QPushButton::clicked, this, &Tfrmchart::SettingsButtonClick);
    connect(m_printButton, &QPushButton::clicked, this, &Tfrmchart::PrintButtonClick);
    connect(m_saveButton, &QPushButton::clicked, this, &Tfrmchart::SaveButtonClick);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox* Tfrmchart::radioGroup(const QString& title, const QString& name, const QStringList& items,
                                 QButtonGroup** group)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    box->setAccessibleName(title);
    auto* grid = new QGridLayout(box);
    *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        radio->setObjectName(name + u"Item"_s + QString::number(i));
        radio->setAccessibleName(items[i]);
        // Two buttons per row; each button's id is its item index.
        grid->addWidget(radio, i / 2, i % 2);
        (*group)->addButton(radio, i);
    }
    return box;
}

QCheckBox* Tfrmchart::styleBox(QGroupBox* box, const QString& text, const QString& name)
{
    auto* check = new QCheckBox(text, box);
    check->setObjectName(name);
    check->setAccessibleName(text);
    // Checked like the canvases' own starting options, so controls and charts agree from the
    // start.
    check->setChecked(true);
    box->layout()->addWidget(check);
    return check;
}

void Tfrmchart::FormShow()
{
    // Busy cursor while the controls are placed and the data read.
    BusyCursor busy;
    placeControls();
    loadChapters();
    loadCurve();
    m_pages->setCurrentIndex(Frequency);
}

void Tfrmchart::loadChapters()
{
    QVector<ChapterStatistics::Chapter> rows;
    try {
        // On failure the error is shown and the charts are filled from no rows.
        rows = ChapterStatistics(m_ctx.dm).chapters();
    } catch (const std::exception& error) {
        ErrorPrompt::show(m_ctx.services.prompts, error);
    }
    QVector<PieChartCanvas::Slice> slices;
    BarChartCanvas::Series done{u"已做题次"_s, Theme::Chart::Done, {}};
    BarChartCanvas::Series wrong{u"做错题次"_s, Theme::Chart::WrongOnes, {}};
    BarChartCanvas::Series progress{u"进度"_s, Theme::Chart::Progress, {}};
    for (int i = 0; i < rows.size(); ++i) {
        const ChapterStatistics::Chapter& row = rows[i];
        // Pie slices and progress bars take their colour from the row's position, so one chapter
        // has one colour in both charts.
        slices.append({row.C2, double(row.C3), ChapterColour(i)});
        // An invalid colour makes these bars take their series' colour.
        done.bars.append({row.C2, double(row.D1), {}});
        wrong.bars.append({row.C2, double(row.D2), {}});
        // Rows whose C3 is zero get no progress bar, so the progress series can hold fewer bars
        // than there are rows.
        if (row.C3 != 0)
            progress.bars.append({row.C2, double(progressOf(row.C4, row.C3)), ChapterColour(i)});
    }
    m_distribution->setSlices(slices);
    m_frequency->setSeries({done, wrong});
    m_progress->setSeries({progress});
}

void Tfrmchart::loadCurve()
{
    try {
        // On failure the error is shown and the canvas keeps the curve it had.
        m_curve->setCurve(StudyCurve(m_ctx.dm).lastDays(m_ctx.services.clock.today()));
    } catch (const std::exception& error) {
        ErrorPrompt::show(m_ctx.services.prompts, error);
    }
}

void Tfrmchart::showTotal()
{
    qint64 total = 0;
    try {
        // Read anew each time the distribution chart is shown; a failure shows 0.
        total = ChapterStatistics(m_ctx.dm).questionTotal();
    } catch (const std::exception& error) {
        ErrorPrompt::show(m_ctx.services.prompts, error);
    }
    m_totalValue->setText(QString::number(total));
    m_totalValue->setAccessibleName(m_totalValue->text());
}

void Tfrmchart::placeControls()
{
    const Layout& l = m_compact ? Compact : Large;
    setFixedSize(l.window);
    m_title->setGeometry(20, 8, 300, 32);
    m_pages->setGeometry(l.chart);
    // Groups run from the band's top to 12 pixels above the window's bottom; example Compact: 560
    // − 432 − 12 = 116.
    const int height = l.window.height() - l.bandTop - 12;
    m_typeBox->setGeometry(l.chart.left(), l.bandTop, l.typeWidth, height);
    m_legendBox->setGeometry(m_typeBox->geometry().right() + 11, l.bandTop, l.legendWidth, height);
    m_styleBox->setGeometry(m_legendBox->geometry().right() + 11, l.bandTop, l.styleWidth, height);
    // Buttons form a 2 × 2 grid ending at the chart's right edge; example Compact: 763 + 1 − 160 −
    // 8 = 596, so the columns start at 596 and 684.
    const int left = l.chart.right() + 1 - 2 * l.buttonWidth - 8;
    QPushButton* const buttons[4] = {m_settingsButton, m_printButton, m_saveButton, m_closeButton};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(left + (i % 2) * (l.buttonWidth + 8), l.bandTop + 12 + (i / 2) * 48,
                                l.buttonWidth, 36);
    placeTotal(totalTop());
}

int Tfrmchart::totalTop() const
{
    // Example Compact: chart bottom 44 + 350 − 1 = 393, so the total sits at 400.
    return (m_compact ? Compact : Large).chart.bottom() + 1 + TotalGap;
}

void Tfrmchart::placeTotal(int top)
{
    const int left = m_pages->x() + 8;
    const int captionWidth = m_totalCaption->fontMetrics().horizontalAdvance(m_totalCaption->text()) + 6;
    m_totalCaption->setGeometry(left, top, captionWidth, 24);
    m_totalValue->setGeometry(left + captionWidth, top, 160, 24);
    // Raised so the labels stay visible where, lifted, they overlap the chart page.
    m_totalCaption->raise();
    m_totalValue->raise();
}

void Tfrmchart::RadioGroup1Click(int item)
{
    // The options go back to their start on the chart being left, then the chosen one shows.
    m_legendSides->button(0)->setChecked(true);
    m_threeD->setChecked(true);
    m_showLegend->setChecked(true);
    m_showMarks->setChecked(true);
    // The page changes only after the resets, so the toggled handlers still reach the chart being
    // left; resetting the side to top also puts the total back under the chart whenever the side
    // was not top already.
    m_pages->setCurrentIndex(item);
    const bool distribution = item == Distribution;
    if (distribution)
        showTotal();
    m_totalCaption->setVisible(distribution);
    m_totalValue->setVisible(distribution);
}

void Tfrmchart::RadioGroup2Click(int item)
{
    shownChart()->setLegendAlignment(LegendSides[item]);
    // Only the distribution chart keeps room at its bottom, and only while its legend is there.
    m_distribution->setBottomReserve(m_distribution->legendAlignment() == Qt::AlignBottom ? TotalReserve : 0);
    // Bottom lifts the total from where it stands; any other side puts it back under the chart.
    // The group reports only the side coming on, so bottom cannot lift it twice in a row.
    placeTotal(item == 1 ? m_totalCaption->y() - TotalLift : totalTop());
}

void Tfrmchart::CheckBox1Click()
{
    shownChart()->setThreeD(m_threeD->isChecked());
}

void Tfrmchart::CheckBox2Click()
{
    // The legend's side cannot be chosen while the legend is hidden.
    m_legendBox->setEnabled(m_showLegend->isChecked());
    shownChart()->setLegendVisible(m_showLegend->isChecked());
}

void Tfrmchart::CheckBox3Click()
{
    shownChart()->setMarksVisible(m_showMarks->isChecked());
}

void Tfrmchart::SettingsButtonClick()
{
    m_ctx.SettingsMode = 0;
    try {
        // Without actions nothing opens.
        if (m_ctx.actions)
            m_ctx.actions->openSystemSettings(this);
    } catch (const std::exception& error) {
        ErrorPrompt::show(m_ctx.services.prompts, error);
    }
}

void Tfrmchart::PrintButtonClick()
{
    const std::unique_ptr<QPrinter> printer = m_printers->defaultPrinter();
    if (!printer) {
        m_ctx.services.prompts.MessageDialog(u"提示"_s, u"没有发现打印机！"_s, Prompts::ButtonSet::Ok,
                                             Prompts::Picture::Warning);
        return;
    }
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(shownChart()->title());
    // print reports false when the painter cannot begin or end on the printer.
    if (!shownChart()->print(*printer))
        m_ctx.services.prompts.MessageDialog(u"错误"_s, u"打印时发生错误！"_s, Prompts::ButtonSet::Ok,
                                             Prompts::Picture::Error);
}

void Tfrmchart::SaveButtonClick()
{
    FileDialogs::Request request;
    request.caption = u"存为..."_s;
    request.directory = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    request.filters = {BmpFilter, PngFilter};
    request.selectedFilter = BmpFilter;
    request.confirmOverwrite = true;
    const FileDialogs::Choice choice = m_files->saveFileName(this, request);
    if (choice.cancelled())
        return;
    const QString suffix = QFileInfo(choice.path).suffix().toLower();
    // The typed suffix decides first, then the filter; example: chart.png under the BMP filter
    // saves PNG, chart under the PNG filter saves PNG, chart.jpg under the BMP filter saves BMP,
    // each under the path as typed.
    const bool png = suffix == u"png" || (suffix != u"bmp" && choice.filter == PngFilter);
    const QImage image = shownChart()->toImage();
    // Written beside the target and renamed over it, so a failure leaves any earlier file whole.
    QSaveFile file(choice.path);
    // Each step runs only if the one before succeeded, so commit happens only after the whole
    // image is written.
    const bool saved =
        file.open(QIODevice::WriteOnly) && image.save(&file, png ? "PNG" : "BMP") && file.commit();
    if (!saved)
        m_ctx.services.prompts.MessageDialog(u"错误"_s, u"无法保存文件！"_s, Prompts::ButtonSet::Ok,
                                             Prompts::Picture::Error);
}
