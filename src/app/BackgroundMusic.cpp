/*
 * Plays or stops a background tune on the sound device and sets its volume, showing a warning
 * dialog when there is no output or the tune cannot be played.
 */
#include "BackgroundMusic.h"

#include "platform/Prompts.h"
#include "platform/SoundDevice.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

BackgroundMusic::BackgroundMusic(SoundDevice& sound, Prompts& prompts) : m_sound(sound), m_prompts(prompts) {}

void BackgroundMusic::PlayTune(const QString& path, bool on)
{
    // Without output nothing is stopped, and the dialog shows the device's own reason, or a
    // default text when the device gives none.
    if (!m_sound.hasOutput()) {
        const QString reason = m_sound.unavailableReason();
        notice(reason.isEmpty() ? u"没发现声卡！"_s : reason);
        return;
    }
    m_sound.stop();
    // The stop comes first, so a call with on false only stops the tune.
    if (!on)
        return;
    QString reason;
    if (!m_sound.play(path, &reason))
        notice(u"无法播放背景音乐！"_s);
}

void BackgroundMusic::SetVolumeLevel(int level)
{
    m_sound.setGain(gainOfVolume(volumeValueOf(level)));
}

int BackgroundMusic::clampVolumeLevel(int level)
{
    return std::clamp(level, 1, 16);
}

quint32 BackgroundMusic::volumeValueOf(int level)
{
    // Levels clamp to 1..16 and step by 0x11111111, so level 1 gives 0 and level 16 gives 15 ×
    // 0x11111111 = 0xFFFFFFFF, a gain of 1.0; level 9 gives 8/15.
    return quint32(clampVolumeLevel(level) - 1) * 0x11111111u;
}

double BackgroundMusic::gainOfVolume(quint32 value)
{
    return double(value) / double(0xFFFFFFFFu);
}

void BackgroundMusic::notice(const QString& text)
{
    m_prompts.MessageDialog(u"提示"_s, text, Prompts::ButtonSet::Ok, Prompts::Picture::Warning);
}
