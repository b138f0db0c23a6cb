#pragma once

#include "SoundDevice.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// Background music through a FluidSynth synthesiser and a General MIDI sound font. The
// synthesiser's library is loaded when music is first played, not when the program starts.
class FluidSynthSound final : public SoundDevice
{
public:
    // The highest synthesiser gain, reached at gain 1.0; louder distorts the tunes.
    static constexpr double MaxSynthGain = 0.8;

    // soundFonts: candidates in order of preference; the first that loads is used.
    explicit FluidSynthSound(QStringList soundFonts = defaultSoundFonts(),
                             QByteArray libraryFile = QByteArrayLiteral("libfluidsynth.so.3"));
    ~FluidSynthSound() override;
    FluidSynthSound(const FluidSynthSound&) = delete;
    FluidSynthSound& operator=(const FluidSynthSound&) = delete;

    static QStringList defaultSoundFonts();
    static double synthGainOf(double gain);

    bool hasOutput() override;
    QString unavailableReason() const override;
    bool play(const QString& midiFile, QString* error) override;
    void stop() override;
    void setGain(double gain) override;

private:
    struct Engine;
    bool ensureSynth(QString* error);

    QStringList m_soundFonts;
    QByteArray m_libraryFile;
    QString m_unavailable;
    double m_gain = 0.6;
    std::unique_ptr<Engine> m_engine;
};
