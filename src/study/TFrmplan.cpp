/*
 * A study-plan dialog that holds an exam date with a day countdown, a daily plan either by number
 * of answers or by minutes, and a review summary. It switches between a view mode, with inputs
 * disabled, and an edit mode through one button. Leaving edit mode saves only when a date is set,
 * then refreshes the countdown and the review. The date box treats its minimum date, NoDate, as
 * "no date" and shows it blank. The two number boxes are window children placed by font metrics
 * over the blanks in the radio texts, which is why the constructor polishes before placing them.
 */
#include "TFrmplan.h"

#include "StudyBackgrounds.h"
#include "StudyWidgets.h"

#include "platform/Clock.h"
#include "store/ReviewPlanSource.h"
#include "store/SettingsRecord.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/CommandButton.h"
#include "ui/GuardedSlot.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The runs of spaces in these texts are the blanks that the number boxes cover.
const QString ItemTexts[2] = {u"按作题数量制定学习计划      每天                   道题"_s,
                              u"按作题时间制定学习计划      每天                   分钟"_s};
// The part of an item text in front of the blank that holds its number box.
const QString TextBeforeBox = u"按作题数量制定学习计划      每天 "_s;
// The blank's width in spaces; placePlanBoxes measures it in the item font to size the boxes.
const int BlankSpaces = 19;

// The date box cannot be empty; its lowest date stands for "no date" and shows blank.
const QDate NoDate(1900, 1, 1);

// Up to three digits, possibly empty; empty text saves as 0 through toInt.
QLineEdit* numberBox(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setMaxLength(3);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), box));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    // The application style sheet sets every text colour, so a palette alone would not show.
    label->setStyleSheet(u"color: %1;"_s.arg(colour.name()));
}

// Keeps the calendar on this month while the box shows no date, instead of on the year 1900.
class CalendarPageKeeper : public QObject
{
public:
    // Parented to the date box so it is deleted with it. It keeps a reference to the clock, which
    // must outlive the box.
    CalendarPageKeeper(QDateEdit* box, const Clock& clock) : QObject(box), m_box(box), m_clock(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The calendar popup is moved to today's month only, and the date stays NoDate until the
        // user picks one.
        if (event->type() == QEvent::Show && m_box->date() == NoDate) {
            const QDate today = m_clock.today();
            m_box->calendarWidget()->setCurrentPage(today.year(), today.month());
        }
        // The event is never consumed, so the calendar still shows normally.
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit* m_box;
    const Clock& m_clock;
};

} // namespace

TFrmplan::TFrmplan(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{
    setObjectName(u"TFrmplan"_s);
    setWindowTitle(u"学习计划"_s);
    setFixedSize(460, 300);
    setBackgroundFile(StudyWidgets::picturePath(ctx, StudyBackgrounds::plan()));
    buildControls();
    // Style and fonts must be in place before placePlanBoxes measures the item text and the style
    // rectangles.
    ensurePolished();
    placePlanBoxes();
    FormShow();
}

std::optional<qint64> TFrmplan::daysLeft(const QDate& today, const QDate& examDate)
{
    // An invalid date on either side gives no value, which hides the countdown.
    if (!today.isValid() || !examDate.isValid())
        return std::nullopt;
    // An exam three days away gives 3, and yesterday gives -1.
    return today.daysTo(examDate);
}

QDate TFrmplan::parseDate(const QString& text)
{
    // A date kept with a time of day still names its day.
    const QString day = text.trimmed().section(u' ', 0, 0).section(u'T', 0, 0);
    // The formats are tried in order and the first valid one wins; text matching none gives an
    // invalid QDate.
    for (const QString& format : {u"yyyy-MM-dd"_s, u"yyyy-M-d"_s, u"yyyy/M/d"_s}) {
        const QDate date = QDate::fromString(day, format);
        if (date.isValid())
            return date;
    }
    return {};
}

void TFrmplan::buildControls()
{
    m_countdownCaption = StudyWidgets::caption(this, u"距离考试还有"_s, u"epLabel1"_s);
    m_countdownCaption->setFont(StudyWidgets::font(18));
    m_countdownCaption->setGeometry(24, 34, 160, 40);
    m_countdownCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_dayCount = StudyWidgets::caption(this, {}, u"Label1"_s);
    m_dayCount->setFont(StudyWidgets::font(46, true));
    m_dayCount->setGeometry(188, 18, 124, 70);
    m_dayCount->setAlignment(Qt::AlignCenter);

    m_dayUnit = StudyWidgets::caption(this, u"天"_s, u"epLabel2"_s);
    m_dayUnit->setFont(StudyWidgets::font(18));
    m_dayUnit->setGeometry(314, 34, 40, 40);
    m_dayUnit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* dateCaption = StudyWidgets::caption(this, u"考试日："_s);
    dateCaption->setGeometry(96, 96, 72, 28);
    dateCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dateBox = new QDateEdit(this);
    m_dateBox->setObjectName(u"DateEdit1"_s);
    m_dateBox->setAccessibleName(u"考试日"_s);
    m_dateBox->setToolTip(u"点击右侧按钮-->"_s);
    m_dateBox->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_dateBox->setCalendarPopup(true);
    m_dateBox->calendarWidget()->setToolTip(u"点击设置日期"_s);
    // The filter watches the calendar popup's Show events.
    m_dateBox->calendarWidget()->installEventFilter(new CalendarPageKeeper(m_dateBox, m_ctx.services.clock));
    // With the minimum date as the special value, the box can show "no date". The text is a space
    // because an empty special value text turns the special value off.
    m_dateBox->setMinimumDate(NoDate);
    m_dateBox->setSpecialValueText(u" "_s);
    m_dateBox->setGeometry(170, 96, 150, 28);
    dateCaption->setBuddy(m_dateBox);

    m_planGroup = new QGroupBox(u"学习计划"_s, this);
    m_planGroup->setObjectName(u"SeSkinRadioGroup1"_s);
    m_planGroup->setAccessibleName(u"学习计划"_s);
    m_planGroup->setGeometry(20, 130, 420, 80);
    m_planGroup->setProperty("role", u"choiceGroup"_s);
    m_planChoice = new QButtonGroup(this);
    m_planChoice->setObjectName(u"SeSkinRadioGroup1Items"_s);
    for (int i = 0; i < 2; ++i) {
        m_planItems[i] = new QRadioButton(ItemTexts[i], m_planGroup);
        m_planItems[i]->setObjectName(u"SeSkinRadioGroup1Item%1"_s.arg(i));
        m_planItems[i]->setAccessibleName(ItemTexts[i].simplified());
        m_planItems[i]->setGeometry(16, 18 + i * 28, 390, 28);
        // The button ids 0 and 1 match the stored PlanMark values.
        m_planChoice->addButton(m_planItems[i], i);
    }
    // idClicked fires on user clicks only; FormShow calls the slot itself after setChecked.
    connect(m_planChoice, &QButtonGroup::idClicked, this, &TFrmplan::SeSkinRadioGroup1Click);

    // The boxes sit in the blanks of the item texts but belong to the window, so that
    // a disabled plan choice leaves the chosen box usable.
    m_amountBox = numberBox(this, u"suiNumberEdit1"_s, ItemTexts[0].simplified());
    m_minutesBox = numberBox(this, u"suiNumberEdit2"_s, ItemTexts[1].simplified());

    m_modeButton = CommandButton::make(this, u"设定"_s, u"SpeedButton1"_s);
    m_review = StudyWidgets::caption(this, {}, u"reviewForecast"_s);
    m_review->setGeometry(20, 216, 420, 44);
    m_review->setWordWrap(true);
    m_review->setProperty("role", u"reviewSummary"_s);

    m_modeButton->setGeometry(262, 266, 84, 28);
    connect(m_modeButton, &QPushButton::clicked, this, &TFrmplan::SpeedButton1Click);
    m_closeButton = CommandButton::make(this, u"关闭"_s, u"SpeedButton2"_s);
    m_closeButton->setGeometry(356, 266, 84, 28);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmplan::placePlanBoxes()
{
    QLineEdit* boxes[2] = {m_amountBox, m_minutesBox};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* item = m_planItems[i];
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        // The rectangle where the item text begins, just after the radio indicator.
        const QRect text = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        const QFontMetrics metrics = item->fontMetrics();
        const int blank = metrics.horizontalAdvance(QString(BlankSpaces, u' '));
        const QPoint origin = m_planGroup->pos() + item->pos();
        // The box's left edge is the item's offset in the window, plus the text start, plus the
        // width of the text in front of the blank.
        const int left = origin.x() + text.left() + metrics.horizontalAdvance(TextBeforeBox);
        const int height = qMax(22, metrics.height() + 4);
        // The box is centred vertically on its item, one space in from each side of the blank, and
        // at least 32×22 px.
        boxes[i]->setGeometry(left, origin.y() + (item->height() - height) / 2,
                              qMax(32, blank - 2 * metrics.horizontalAdvance(u' ')), height);
        // Raised to keep each box above the group box that it overlaps.
        boxes[i]->raise();
    }
}

void TFrmplan::FormShow()
{
    SettingsRecord::Values values;
    GuardedSlot::run(m_ctx.services.prompts, [&] { values = SettingsRecord(m_ctx.dm).read(); });
    m_amountBox->setText(QString::number(values.PlanAmount));
    m_minutesBox->setText(QString::number(values.PlanTime));
    const QDate examDate = parseDate(values.ExamDate);
    setDateBox(examDate);
    m_storedPlanMark = values.PlanMark;
    // Only a stored mark of 0 or 1 ticks an item. With any other mark none is ticked, checkedId
    // gives -1, and enableChosenBox then enables the minutes box.
    if (values.PlanMark == 0 || values.PlanMark == 1) {
        m_planItems[values.PlanMark]->setChecked(true);
        // Calling the slot here also moves focus to the chosen box.
        SeSkinRadioGroup1Click(values.PlanMark);
    } else {
        enableChosenBox();
    }
    showCountdown(daysLeft(m_ctx.services.clock.today(), examDate));
    // The window opens in view mode, with the date and plan choice disabled.
    enterViewMode();
    showReview();
}

void TFrmplan::showReview()
{
    GuardedSlot::run(m_ctx.services.prompts, [&] {
        ReviewPlanSource source(m_ctx.dm);
        const ReviewPlan plan = source.plan();
        // Counts the keys in today's review.
        QString text = u"今日复习：%1 题"_s.arg(plan.todaysKeys().size());
        // Without an exam aim a note is shown; otherwise a forecast, when one exists, is shown
        // rounded to whole percents (0.834 becomes 83).
        if (!plan.aimsAtExam())
            text += u"\n未设考试日或考试日已过：按 90% 记忆保持率安排复习"_s;
        else if (const auto forecast = source.forecast(plan))
            text += u"\n考试日预计记得：按计划复习 %1%，停止复习 %2%"_s.arg(qRound(forecast->followed * 100))
                        .arg(qRound(forecast->stopped * 100));
        m_review->setText(text);
        m_review->setAccessibleName(text);
    });
}

void TFrmplan::showCountdown(std::optional<qint64> days)
{
    // Without an examination date there is nothing to count down to.
    if (!days) {
        m_countdownCaption->hide();
        m_dayCount->hide();
        m_dayUnit->hide();
        return;
    }
    const qint64 left = *days;
    // 1000 days or more shows as 999.
    m_dayCount->setText(left < 1000 ? QString::number(left) : u"999"_s);
    m_countdownCaption->show();
    // 0 days left shows 祝考试成功！, and a negative count shows 考试已结束！; both hide the number.
    if (left > 0) {
        m_countdownCaption->setText(u"距离考试还有"_s);
        m_countdownCaption->setGeometry(24, 34, 160, 40);
        m_countdownCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // 8 days or more uses one colour, and 1 to 7 days the other.
        setTextColour(m_dayCount, left > 7 ? Theme::ManyDaysLeft : Theme::FewDaysLeft);
        m_dayCount->show();
        m_dayUnit->show();
    } else {
        m_countdownCaption->setText(left < 0 ? u"考试已结束！"_s : u"祝考试成功！"_s);
        // Alone, the caption takes the whole width of the countdown.
        m_countdownCaption->setGeometry(20, 30, width() - 40, 48);
        m_countdownCaption->setAlignment(Qt::AlignCenter);
        m_dayCount->hide();
        m_dayUnit->hide();
    }
    m_countdownCaption->setAccessibleName(m_countdownCaption->text());
    m_dayCount->setAccessibleName(m_dayCount->text());
}

void TFrmplan::setDateBox(const QDate& date)
{
    // An invalid date, or one not after NoDate, is stored as NoDate and shows blank.
    m_dateBox->setDate(date.isValid() && date > NoDate ? date : NoDate);
}

QDate TFrmplan::enteredDate() const
{
    const QDate date = m_dateBox->date();
    // Maps NoDate back to an invalid date for callers.
    return date == NoDate ? QDate() : date;
}

void TFrmplan::SeSkinRadioGroup1Click(int index)
{
    // Any index other than 0 selects the minutes box.
    QLineEdit* chosen = index == 0 ? m_amountBox : m_minutesBox;
    QLineEdit* other = index == 0 ? m_minutesBox : m_amountBox;
    chosen->setEnabled(true);
    chosen->setFocus();
    other->setEnabled(false);
}

void TFrmplan::SpeedButton1Click()
{
    // The first click unlocks the inputs, and the next click leaves edit mode and saves.
    if (!m_editing) {
        m_editing = true;
        m_modeButton->setText(u"保存"_s);
        m_modeButton->setAccessibleName(u"保存"_s);
        m_dateBox->setEnabled(true);
        m_planGroup->setEnabled(true);
        enableChosenBox();
        return;
    }
    // Returns to view mode before saving, so the inputs lock even when nothing is saved or saving
    // fails.
    enterViewMode();
    const QDate examDate = enteredDate();
    // A box without a date saves nothing; the entries stay as they were typed.
    if (!examDate.isValid())
        return;
    // When the save does not succeed, the countdown and review keep their old values.
    if (!GuardedSlot::run(m_ctx.services.prompts, [&] { savePlan(examDate); }))
        return;
    showCountdown(daysLeft(m_ctx.services.clock.today(), examDate));
    showReview();
}

void TFrmplan::enterViewMode()
{
    m_editing = false;
    m_modeButton->setText(u"设定"_s);
    m_modeButton->setAccessibleName(u"设定"_s);
    m_dateBox->setEnabled(false);
    m_planGroup->setEnabled(false);
    enableChosenBox();
}

void TFrmplan::enableChosenBox()
{
    // With no item ticked (-1), the minutes box is the enabled one.
    const bool byAmount = chosenItem() == 0;
    m_amountBox->setEnabled(byAmount);
    m_minutesBox->setEnabled(!byAmount);
}

int TFrmplan::chosenItem() const
{
    return m_planChoice->checkedId();
}

void TFrmplan::savePlan(const QDate& examDate)
{
    // With no item ticked the stored mark is kept: a stored 5 saves as 5 again.
    const int planMark = chosenItem() >= 0 ? chosenItem() : m_storedPlanMark;
    // The date is saved as yyyy-MM-dd, a format parseDate reads back.
    SettingsRecord(m_ctx.dm).savePlan(planMark, m_amountBox->text().toInt(), m_minutesBox->text().toInt(),
                                      examDate.toString(Qt::ISODate));
    // Kept in step so that a later save with no item ticked reuses this mark.
    m_storedPlanMark = planMark;
}
