/*
 * A frameless message box with a picture, a text and three fixed buttons whose visibility,
 * captions and order change from message to message. MessageDialog first calls prepare to set the
 * title, text, button set, picture page and caption variant. It then runs the dialog through the
 * given ModalRunner and returns 1, 2 or 3 for the button pressed. Long text grows the dialog
 * downward and pushes the buttons below it. Leaving without a button gives the value backOutResult
 * picks from the visible buttons.
 */
#include "TFrmDlg.h"

#include "platform/ModalRunner.h"
#include "ui/FocusOrder.h"
#include "ui/PictureFile.h"
#include "ui/Theme.h"
#include "ui/WindowPlacement.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TitleBarHeight = 26;
constexpr int TextLeft = 56;
constexpr int TextTop = 40;
constexpr int TextRightMargin = 16;
constexpr int ButtonTop = 80;
constexpr int ButtonGap = 8; // between the text and the buttons
constexpr QSize ButtonSize(73, 25);
// Indexed by button, not by position; when cancel goes last, orderButtons swaps the second and
// third entries.
constexpr int ButtonLefts[3] = {64, 256, 160}; // fcShapeBtn1, fcShapeBtn2, fcShapeBtn3
// 5 px of space below the buttons, as 110 - 80 - 25.
constexpr int BottomMargin = 110 - 80 - 25;

struct PictureInfo
{
    const char16_t* name;
    const char16_t* file;
    QStyle::StandardPixmap fallback;
};
// The page index is int(Prompts::Picture), so entry n here is the picture shown for value n.
constexpr PictureInfo Pictures[3] = {
    {u"提示", u"dlg_info.png", QStyle::SP_MessageBoxInformation},
    {u"警告", u"dlg_warning.png", QStyle::SP_MessageBoxWarning},
    {u"错误", u"dlg_error.png", QStyle::SP_MessageBoxCritical},
};

} // namespace

TFrmDlg::TFrmDlg(const ScreenInfo& screen, const QString& pictureFolder, QWidget* parent)
    : FramelessDialog(screen, parent)
{
    FormCreate(pictureFolder);
}

void TFrmDlg::FormCreate(const QString& pictureFolder)
{
    setObjectName(u"TFrmDlg"_s);
    setWindowTitle(u"提示框"_s);
    // Closing a message must not end the program by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);
    setFixedSize(DesignedWidth, DesignedHeight);
    const QDir folder(pictureFolder);
    m_background = PictureFile::load(folder.filePath(u"dlg_back.png"_s));
    m_titleBar = PictureFile::load(folder.filePath(u"dlg_title.png"_s));

    m_title = new QLabel(u"提示"_s, this);
    m_title->setObjectName(u"Label1"_s);
    m_title->setProperty("role", u"dialogTitle"_s);
    m_title->setGeometry(12, 0, DesignedWidth - 24, TitleBarHeight);

    m_text = new QLabel(u"提示"_s, this);
    m_text->setObjectName(u"fcLabel1"_s);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    createPictures(pictureFolder);
    createButtons();
    // Saved before any button set can narrow the dialog; prepare restores it for each message.
    m_designedWidth = width(); // every message starts from the designed width
    layoutForText();
}

void TFrmDlg::createPictures(const QString& pictureFolder)
{
    m_pictures = new QStackedWidget(this);
    m_pictures->setObjectName(u"epNoteBook1"_s);
    m_pictures->setGeometry(8, 32, 32, 32);
    for (const PictureInfo& info : Pictures) {
        auto* page = new QLabel(m_pictures);
        const QString name = QString::fromUtf16(info.name);
        page->setObjectName(name);
        page->setAccessibleName(name);
        QPixmap picture = PictureFile::load(QDir(pictureFolder).filePath(QString::fromUtf16(info.file)));
        if (picture.isNull())
            picture = style()->standardIcon(info.fallback).pixmap(32, 32);
        page->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_pictures->addWidget(page);
    }
    // Page 1 is shown until prepare picks one.
    m_pictures->setCurrentIndex(1);
}

void TFrmDlg::createButtons()
{
    const QString captions[3] = {u"确定"_s, u"取消"_s, u"确定"_s};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(u"fcShapeBtn%1"_s.arg(i + 1));
        button->setFixedSize(ButtonSize);
        button->setAutoDefault(true);
        // Button i ends the dialog with i + 1, so results 1 to 3 name fcShapeBtn1 to fcShapeBtn3.
        connect(button, &QPushButton::clicked, this, [this, i] { done(i + 1); });
        m_buttons[i] = button;
    }
    orderButtons();
}

void TFrmDlg::orderButtons()
{
    // Tab goes left to right; the third button stands between the first two, except where
    // "取消" goes last.
    if (m_cancelLast)
        FocusOrder::chain({m_buttons[0], m_buttons[1], m_buttons[2]});
    else
        FocusOrder::chain({m_buttons[0], m_buttons[2], m_buttons[1]});
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->move(ButtonLefts[m_cancelLast && i > 0 ? 3 - i : i], m_buttons[i]->y());
}

void TFrmDlg::prepare(const QString& title, const QString& text, Prompts::ButtonSet buttonSet,
                      Prompts::Picture page, Prompts::Variant variant)
{
    // The width is restored first, since the previous message may have narrowed it and
    // layoutForText uses width().
    setFixedWidth(m_designedWidth);
    setWindowTitle(title);
    m_text->setText(text);
    setButtonSet(buttonSet);
    m_pictures->setCurrentIndex(int(page));
    m_title->setText(title);
    setCaptions(variant);
    // Laid out after the button set and captions, because both the width and the text decide the
    // height.
    layoutForText();
    // Checked in the order first, third, second; the first visible one becomes the default and
    // takes focus.
    if (QPushButton* first = firstVisibleButton()) {
        first->setDefault(true);
        first->setFocus();
    }
}

int TFrmDlg::MessageDialog(ModalRunner& runner, const QString& title, const QString& text,
                           Prompts::ButtonSet buttonSet, Prompts::Picture page, Prompts::Variant variant)
{
    prepare(title, text, buttonSet, page, variant);
    const int result = runner.run(*this);
    // Any value outside 1 to 3, such as 0, is mapped to the back-out result.
    return result >= 1 && result <= 3 ? result : backOutResult();
}

void TFrmDlg::setButtonSet(Prompts::ButtonSet buttonSet)
{
    // Visibility of fcShapeBtn1, fcShapeBtn2, fcShapeBtn3 by button set.
    static constexpr bool Shown[4][3] = {
        {true, true, false}, {false, false, true}, {true, true, true}, {true, false, false}};
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setVisible(Shown[int(buttonSet)][i]);
    // NarrowOk narrows the dialog after prepare has restored the designed width.
    if (buttonSet == Prompts::ButtonSet::NarrowOk)
        setFixedWidth(NarrowWidth);
}

void TFrmDlg::setCaptions(Prompts::Variant variant)
{
    // The three-way questions go back with their third button, "取消".
    m_examCaptions = variant != Prompts::Variant::Plain;
    const bool resume = variant == Prompts::Variant::Resume;
    m_buttons[0]->setText(resume ? u"继续答卷"_s : u"确定"_s);
    m_buttons[1]->setText(resume ? u"重新出卷"_s : m_examCaptions ? u"作废"_s : u"取消"_s);
    m_buttons[2]->setText(m_examCaptions ? u"取消"_s : u"确定"_s);
    // Only Resume puts cancel last; orderButtons then reapplies both the tab chain and the
    // positions.
    m_cancelLast = resume;
    orderButtons();
}

void TFrmDlg::layoutForText()
{
    // The widths are fixed by the button set; a long text makes the dialog taller instead of being cut.
    const int textWidth = width() - TextLeft - TextRightMargin;
    // At least one text line tall, so empty text still keeps its row.
    const int textHeight = qMax(m_text->heightForWidth(textWidth), m_text->fontMetrics().height());
    m_text->setGeometry(TextLeft, TextTop, textWidth, textHeight);
    // With one 16 px line, 40 + 16 + 8 = 64 stays above 80, so extra is 0; a 60 px text gives 108
    // - 80 = 28 and the buttons move down to 108.
    const int extra = qMax(0, TextTop + textHeight + ButtonGap - ButtonTop);
    for (QPushButton* button : m_buttons)
        button->move(button->x(), ButtonTop + extra);
    m_title->setGeometry(12, 0, width() - 24, TitleBarHeight);
    // With no extra this is 80 + 25 + 5 = 110.
    setFixedHeight(ButtonTop + extra + ButtonSize.height() + BottomMargin);
}

QPushButton* TFrmDlg::firstVisibleButton() const
{
    // The same first, third, second order as the tab chain when cancel is not last.
    for (QPushButton* button : {m_buttons[0], m_buttons[2], m_buttons[1]}) {
        if (!button->isHidden())
            return button;
    }
    return nullptr;
}

int TFrmDlg::page() const
{
    return m_pictures->currentIndex();
}

int TFrmDlg::backOutResult() const
{
    // The exam's question goes back to the paper (3); OK/Cancel cancels (2); a notice is acknowledged.
    if (m_examCaptions && !m_buttons[2]->isHidden())
        return 3;
    if (!m_buttons[1]->isHidden())
        return 2;
    if (!m_buttons[2]->isHidden())
        return 3;
    return 1;
}

void TFrmDlg::reject()
{
    // A reject, such as from Escape, ends with the same value MessageDialog gives for results
    // outside 1 to 3.
    done(backOutResult());
}

void TFrmDlg::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    // The size changes from message to message: centre every time.
    WindowPlacement::centre(*this, screenInfo());
}

void TFrmDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect titleBar(0, 0, width(), TitleBarHeight);
    // Uses the loaded pictures when present and falls back to theme drawing otherwise.
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    else
        Theme::paintPanel(painter, rect());
    if (!m_titleBar.isNull())
        painter.drawPixmap(titleBar, m_titleBar);
    else
        painter.fillRect(titleBar, Theme::Accent);
    painter.setPen(Theme::Accent.darker(130));
    // Adjusted by -1 so the right and bottom lines of the border fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
