/*
 * Plays background MIDI through FluidSynth, which is loaded only when first needed. ensureSynth
 * loads the library, quiets its logs, creates settings and a synthesiser and loads the first
 * usable sound font; it keeps the result in Engine only when every step worked. hasOutput opens an
 * audio driver on that synthesiser, and play replaces any running player with a new one for the
 * given file. The gain is kept in m_gain, so a value set before the engine exists is applied when
 * the engine is created.
 */
#include "FluidSynthSound.h"

#include "FluidSynthLibrary.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Has the signature of ALSA's error handler and drops every message it receives.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The program has no console: FluidSynth's messages would only clutter a terminal, and ALSA
// reports a missing card there by itself. libasound comes in with FluidSynth, when it is there.
void quietLibraries(const FluidSynthLibrary& fluid)
{
    // Setting a null function for each level from FLUID_PANIC up to LAST_LOG_LEVEL turns off
    // logging at that level.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid.setLogFunction(level, nullptr, nullptr);
    // RTLD_NOLOAD returns a handle only when libasound is already loaded in the process, so
    // nothing new is loaded. dlclose then drops the extra reference this call took.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa)
        return;
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaError);
    dlclose(alsa);
}

// Drivers that need no server of their own; "file" would write a WAV file and
// JACK might start a sound server.
const char* const AudioDrivers[] = {"pulseaudio", "pipewire", "alsa", "sdl2", "oss"};

} // namespace

// Owns the loaded library and the FluidSynth objects created from it. A null member was either
// never created or has already been freed.
struct FluidSynthSound::Engine
{
    std::unique_ptr<FluidSynthLibrary> fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;

    explicit Engine(std::unique_ptr<FluidSynthLibrary> library) : fluid(std::move(library)) {}

    // Frees the objects in reverse order of creation: player, driver, synth, then settings. fluid
    // is the first member, so it is destroyed last and the library stays loaded through these
    // calls.
    ~Engine()
    {
        stopPlayer();
        if (driver)
            fluid->deleteAudioDriver(driver);
        if (synth)
            fluid->deleteSynth(synth);
        if (settings)
            fluid->deleteSettings(settings);
    }

    void stopPlayer()
    {
        if (player) {
            fluid->playerStop(player);
            fluid->deletePlayer(player);
            player = nullptr;
        }
        // Channel -1 silences every channel, so notes held when the player stopped do not keep
        // sounding.
        if (synth)
            fluid->synthAllSoundsOff(synth, -1);
    }

    bool openDriver()
    {
        // Tries the names in AudioDrivers order and skips any name the settings reject. The first
        // driver that opens is kept; a false result leaves driver null.
        for (const char* name : AudioDrivers) {
            if (fluid->settingsSetStr(settings, "audio.driver", name) != FLUID_OK)
                continue;
            driver = fluid->newAudioDriver(settings, synth);
            if (driver)
                return true;
        }
        return false;
    }

    // For example, a gain of 0.6 sets the synthesiser to 0.48.
    void setGain(double gain) { fluid->synthSetGain(synth, float(synthGainOf(gain))); }
};

FluidSynthSound::FluidSynthSound(QStringList soundFonts, QByteArray libraryFile)
    : m_soundFonts(std::move(soundFonts)), m_libraryFile(std::move(libraryFile))
{}

FluidSynthSound::~FluidSynthSound() = default;

QStringList FluidSynthSound::defaultSoundFonts()
{
    return {u"/usr/share/sounds/sf2/default-GM.sf2"_s, u"/usr/share/sounds/sf2/TimGM6mb.sf2"_s,
            u"/usr/share/sounds/sf2/FluidR3_GM.sf2"_s};
}

double FluidSynthSound::synthGainOf(double gain)
{
    // For example, 1.5 is clamped to 1.0 and gives 0.8, and -0.2 gives 0.0.
    return std::clamp(gain, 0.0, 1.0) * MaxSynthGain;
}

bool FluidSynthSound::ensureSynth(QString* error)
{
    if (m_engine)
        return true;
    QString problem;
    auto library = FluidSynthLibrary::load(m_libraryFile.constData(), &problem);
    if (!library) {
        // Only a library that failed to load is recorded for unavailableReason; a synthesiser or
        // sound-font failure leaves m_unavailable unchanged.
        m_unavailable = problem;
        if (error)
            *error = problem;
        return false;
    }
    quietLibraries(*library);
    auto engine = std::make_unique<Engine>(std::move(library));
    engine->settings = engine->fluid->newSettings();
    if (engine->settings)
        engine->synth = engine->fluid->newSynth(engine->settings);
    // On this or any later failure, the local engine is destroyed, which frees what it created and
    // closes the library. The next call therefore starts over from the beginning.
    if (!engine->synth) {
        if (error)
            *error = u"无法启动合成器。"_s;
        return false;
    }
    // any_of stops at the first font that exists and loads. The final argument asks FluidSynth to
    // reset the presets.
    const bool loaded = std::any_of(m_soundFonts.cbegin(), m_soundFonts.cend(), [&](const QString& font) {
        return QFileInfo::exists(font) &&
               engine->fluid->synthSfLoad(engine->synth, QFile::encodeName(font).constData(), 1) !=
                   FLUID_FAILED;
    });
    if (!loaded) {
        if (error)
            *error = u"找不到可用的音色库。"_s;
        return false;
    }
    engine->setGain(m_gain);
    m_engine = std::move(engine);
    return true;
}

QString FluidSynthSound::unavailableReason() const
{
    return m_unavailable;
}

bool FluidSynthSound::hasOutput()
{
    if (!ensureSynth(nullptr))
        return false;
    // A device plugged in later is found on the next call.
    return m_engine->driver || m_engine->openDriver();
}

bool FluidSynthSound::play(const QString& midiFile, QString* error)
{
    if (!ensureSynth(error))
        return false;
    // The running tune is stopped first, so a failed play leaves nothing playing.
    m_engine->stopPlayer();
    const QByteArray path = QFile::encodeName(midiFile);
    if (!QFileInfo(midiFile).isFile() || !m_engine->fluid->isMidiFile(path.constData())) {
        if (error)
            *error = u"“%1”不是可播放的乐曲文件。"_s.arg(midiFile);
        return false;
    }
    const FluidSynthLibrary& fluid = *m_engine->fluid;
    fluid_player_t* player = fluid.newPlayer(m_engine->synth);
    // A player that fails to take or start the file is deleted here and is never stored in the
    // engine.
    if (!player || fluid.playerAdd(player, path.constData()) != FLUID_OK ||
        fluid.playerPlay(player) != FLUID_OK) {
        if (player)
            fluid.deletePlayer(player);
        if (error)
            *error = u"无法播放“%1”。"_s.arg(midiFile);
        return false;
    }
    m_engine->player = player;
    return true;
}

void FluidSynthSound::stop()
{
    if (m_engine)
        m_engine->stopPlayer();
}

void FluidSynthSound::setGain(double gain)
{
    // The gain is stored clamped, so ensureSynth can apply it when the engine is created later.
    m_gain = std::clamp(gain, 0.0, 1.0);
    if (m_engine)
        m_engine->setGain(m_gain);
}
