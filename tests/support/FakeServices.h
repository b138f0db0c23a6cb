/*
 * Test doubles for the platform services. Each overrides one interface and exposes public fields
 * that a test sets to choose the answers, or reads to see what was asked.
 */
#pragma once

#include "platform/MenuPlayerCheck.h"
#include "platform/RandomSource.h"
#include "platform/ScreenInfo.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/SoundDevice.h"

#include <QStringList>

class FakeRandom final : public RandomSource
{
public:
    // The k-th counted call, with k starting at 1, gives k * 7919 mod bound; bound 10 gives 9, 8,
    // 7. Bound 0 returns 0 without dividing and without advancing the state.
    std::uint32_t next(std::uint32_t bound) override { return bound == 0 ? 0 : (m_state++ * 7919u) % bound; }

private:
    std::uint32_t m_state = 1;
};

class FakeSound final : public SoundDevice
{
public:
    bool hasOutput() override { return output; }
    QString unavailableReason() const override { return unavailable; }
    bool play(const QString& midiFile, QString* error) override
    {
        // When playable is false, nothing is recorded and playing keeps its value.
        if (!playable) {
            if (error)
                *error = QStringLiteral("cannot play");
            return false;
        }
        played.append(midiFile);
        playing = true;
        return true;
    }
    void stop() override { playing = false; }
    void setGain(double value) override { gain = value; }

    bool output = true;
    QString unavailable;
    bool playable = true;
    bool playing = false;
    // Stays -1 until setGain is called.
    double gain = -1;
    QStringList played;
};

class FakeShell final : public Shell
{
public:
    bool open(const QString& path) override
    {
        opened.append(path);
        return opens;
    }
    void showDesktop() override { ++desktopShown; }
    QStringList opened;
    bool opens = true;
    int desktopShown = 0;
};

class FakeScreen final : public ScreenInfo
{
public:
    QSize size() const override { return screenSize; }
    int logicalDpiX() const override { return dpi; }
    QRect availableGeometry() const override
    {
        // An invalid available rectangle falls back to the whole screen placed at the origin.
        return available.isValid() ? available : QRect({0, 0}, screenSize);
    }
    QSize screenSize{1024, 768};
    int dpi = 96;
    QRect available; // invalid: the whole screen
};

class FakeMenuPlayerCheck final : public MenuPlayerCheck
{
public:
    bool available() const override { return isAvailable; }
    bool isAvailable = true;
};

class FakeSingleInstance final : public SingleInstance
{
public:
    bool findEarlierInstance() override { return earlier; }
    // Keeps the callback so that a test can invoke raise itself.
    void listen(std::function<void()> onRaise) override { raise = std::move(onRaise); }
    bool earlier = false;
    std::function<void()> raise;
};
