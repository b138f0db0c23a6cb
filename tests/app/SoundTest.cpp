/*
 * Checks the built-in tunes and the FluidSynth player. The tunes must render to Standard MIDI
 * Files that fluidsynth recognises, and MidiFile must write delta times in variable-length form.
 * Malformed notes and chords must be refused, and the player must report why it cannot play. The
 * player takes a list of sound fonts and, optionally, the name of the library to load. That lets
 * tests name a missing library or one without the synthesiser's functions. Actual playback is
 * tried only when one of the default sound fonts exists on the machine.
 */
#include "Tunes.h"
#include "platform/FluidSynthSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// True as soon as any default sound font exists, so a machine without one still checks the files
// but skips playing them.
bool haveSoundFont()
{
    for (const QString& font : FluidSynthSound::defaultSoundFonts()) {
        if (QFileInfo::exists(font))
            return true;
    }
    return false;
}

TEST(Tunes, AreSixStandardMidiFilesThatTheSynthesiserAccepts)
{
    QTemporaryDir dir;
    const QVector<Tune> tunes = Tunes::all();
    ASSERT_EQ(tunes.size(), 6);
    FluidSynthSound sound;
    for (int i = 0; i < tunes.size(); ++i) {
        // Tunes are numbered from 1 with two digits padded by zeros, so the first is 乐曲01.mid and
        // the sixth 乐曲06.mid.
        EXPECT_EQ(tunes[i].fileName, u"乐曲%1.mid"_s.arg(i + 1, 2, 10, QChar(u'0')));
        const QString path = dir.filePath(tunes[i].fileName);
        ASSERT_TRUE(tunes[i].render().save(path));
        EXPECT_TRUE(fluid_is_midifile(QFile::encodeName(path).constData())) << qPrintable(path);
        if (haveSoundFont()) {
            QString error;
            EXPECT_TRUE(sound.play(path, &error)) << qPrintable(error);
        }
    }
    sound.stop();
}

TEST(Tunes, MidiFileTimesAreWrittenAsVariableLengthNumbers)
{
    MidiFile midi;
    midi.addNote(0, 0, 200, 60, 90); // 200 ticks need two bytes: 0x81 0x48
    // 200 is 1 × 128 + 72, so the first byte carries 1 with the continuation bit set and the
    // second carries 72 without it.
    const QByteArray bytes = midi.toBytes();
    EXPECT_TRUE(bytes.startsWith("MThd"));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("8148"
                                                   "803c00")));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("8360"
                                                   "ff2f00"))); // a beat of silence, then the end
}

TEST(Tunes, AMalformedNoteIsRefused)
{
    Tune tune;
    // The second note H4q makes the voice invalid; after that a valid voice with the unknown chord
    // Xm must be refused the same way.
    tune.voices = {{u"C4q H4q"_s}};
    EXPECT_THROW(tune.render(), std::invalid_argument);
    tune.voices = {{u"C4q"_s}};
    tune.chords = u"C Xm"_s;
    EXPECT_THROW(tune.render(), std::invalid_argument);
}

TEST(FluidSynthSound, RefusesWhatIsNotATune)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(u"notes.mid"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a midi file");
    file.close();
    FluidSynthSound sound;
    // A missing path, a text file with a .mid name and a folder must each be refused with a
    // non-empty error.
    for (const QString& path : {dir.filePath(u"missing.mid"_s), text, dir.path()}) {
        QString error;
        EXPECT_FALSE(sound.play(path, &error)) << qPrintable(path);
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(FluidSynthSound, WithoutASoundFontNothingPlaysButTheLibraryIsThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tune.mid"_s);
    ASSERT_TRUE(Tunes::all().first().render().save(path));
    FluidSynthSound sound({dir.filePath(u"none.sf2"_s)});
    QString error;
    EXPECT_FALSE(sound.play(path, &error));
    EXPECT_FALSE(error.isEmpty());
    // A library that is present with no usable sound font gives no output but an empty
    // unavailableReason, which separates this case from a missing library.
    EXPECT_FALSE(sound.hasOutput());
    EXPECT_TRUE(sound.unavailableReason().isEmpty());
}

TEST(FluidSynthSound, WithoutItsLibraryNothingPlaysAndTheReasonNamesTheLibrary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tune.mid"_s);
    ASSERT_TRUE(Tunes::all().first().render().save(path));
    FluidSynthSound sound(FluidSynthSound::defaultSoundFonts(),
                          QByteArrayLiteral("libfluidsynth-missing.so.3"));
    sound.setGain(0.5); // only remembered: nothing is loaded for it
    EXPECT_FALSE(sound.hasOutput());
    EXPECT_TRUE(sound.unavailableReason().contains(u"libfluidsynth-missing.so.3"_s))
        << sound.unavailableReason().toStdString();
    QString error;
    EXPECT_FALSE(sound.play(path, &error));
    // With the library missing, play reports exactly the unavailable reason as its error.
    EXPECT_EQ(error, sound.unavailableReason());
    sound.stop();
}

TEST(FluidSynthSound, ALibraryWithoutTheSynthesisersFunctionsIsRefused)
{
    // The C library loads but has none of the functions.
    FluidSynthSound sound(FluidSynthSound::defaultSoundFonts(), QByteArrayLiteral("libc.so.6"));
    EXPECT_FALSE(sound.hasOutput());
    // The reason must name new_fluid_settings, a function the loaded library does not have.
    EXPECT_TRUE(sound.unavailableReason().contains(u"new_fluid_settings"_s))
        << sound.unavailableReason().toStdString();
}

TEST(FluidSynthSound, GainIsScaledOntoTheSynthesisersRangeAndClamped)
{
    // synthGainOf maps 0 to 1 linearly onto 0 to MaxSynthGain and clamps outside that range: 0.5
    // gives half of MaxSynthGain, 3.0 gives MaxSynthGain and -1.0 gives 0.
    EXPECT_DOUBLE_EQ(FluidSynthSound::synthGainOf(0.0), 0.0);
    EXPECT_DOUBLE_EQ(FluidSynthSound::synthGainOf(0.5), 0.5 * FluidSynthSound::MaxSynthGain);
    EXPECT_DOUBLE_EQ(FluidSynthSound::synthGainOf(1.0), FluidSynthSound::MaxSynthGain);
    EXPECT_DOUBLE_EQ(FluidSynthSound::synthGainOf(3.0), FluidSynthSound::MaxSynthGain);
    EXPECT_DOUBLE_EQ(FluidSynthSound::synthGainOf(-1.0), 0.0);
}

} // namespace
