#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The practice window's timer card: the gauge of the time left for the question
// shown, filled in GaugeSteps ticks, and the clock of the whole run.
class PracticeTimerCard : public QFrame
{
    Q_OBJECT

public:
    static constexpr int GaugeSteps = 100;

    PracticeTimerCard(bool compact, QLabel* clock, QWidget* parent);

    void emptyGauge();
    // One tick; false when the gauge was already full.
    bool fillGauge();
    int gaugeValue() const;

private:
    QProgressBar* m_gauge = nullptr;
};
