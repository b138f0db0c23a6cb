/*
 * A framed card with a vertical gauge of GaugeSteps steps beside the "本题时间" and "时钟" labels. The
 * caller keeps updating the clock label's text and drives the gauge with emptyGauge and repeated
 * calls to fillGauge.
 */
#include "PracticeTimerCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PracticeTimerCard::PracticeTimerCard(bool compact, QLabel* clock, QWidget* parent) : QFrame(parent)
{
    setObjectName(u"timerCard"_s);
    setProperty("role", u"card"_s);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(u"timeGauge"_s);
    m_gauge->setAccessibleName(u"答题时间"_s);
    m_gauge->setOrientation(Qt::Vertical);
    // Range 0..100: from empty, fillGauge succeeds 100 times and the 101st call returns false.
    m_gauge->setRange(0, GaugeSteps);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setFixedSize(14, compact ? 58 : 76);
    m_gauge->setProperty("role", u"timeGauge"_s);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new QLabel(u"本题时间"_s, this));
    texts->addStretch(1);
    texts->addWidget(new QLabel(u"时钟"_s, this));
    // The label comes from the caller and becomes a child of this card through the layout.
    texts->addWidget(clock);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    row->addWidget(m_gauge);
    row->addLayout(texts, 1);
}

void PracticeTimerCard::emptyGauge()
{
    m_gauge->setValue(0);
}

bool PracticeTimerCard::fillGauge()
{
    // Stops at the top, so calls made after the gauge is full never push the value past
    // GaugeSteps.
    if (m_gauge->value() >= GaugeSteps)
        return false;
    m_gauge->setValue(m_gauge->value() + 1);
    return true;
}

int PracticeTimerCard::gaugeValue() const
{
    return m_gauge->value();
}
