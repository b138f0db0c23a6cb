#pragma once

#include <QString>

#include <fluidsynth.h>

#include <memory>

// The FluidSynth functions the background music uses, loaded from the shared library
// the first time music is played, so that the program starts without it.
class FluidSynthLibrary
{
public:
    // Null, with a message the user can read in *error, when the library or one of its
    // functions cannot be loaded.
    static std::unique_ptr<FluidSynthLibrary> load(const char* file, QString* error);
    ~FluidSynthLibrary();
    FluidSynthLibrary(const FluidSynthLibrary&) = delete;
    FluidSynthLibrary& operator=(const FluidSynthLibrary&) = delete;

    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setstr) settingsSetStr = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) synthSfLoad = nullptr;
    decltype(&::fluid_synth_set_gain) synthSetGain = nullptr;
    decltype(&::fluid_synth_all_sounds_off) synthAllSoundsOff = nullptr;
    decltype(&::new_fluid_audio_driver) newAudioDriver = nullptr;
    decltype(&::delete_fluid_audio_driver) deleteAudioDriver = nullptr;
    decltype(&::new_fluid_player) newPlayer = nullptr;
    decltype(&::delete_fluid_player) deletePlayer = nullptr;
    decltype(&::fluid_player_add) playerAdd = nullptr;
    decltype(&::fluid_player_play) playerPlay = nullptr;
    decltype(&::fluid_player_stop) playerStop = nullptr;
    decltype(&::fluid_is_midifile) isMidiFile = nullptr;
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;

private:
    explicit FluidSynthLibrary(void* handle) : m_handle(handle) {}
    bool resolveAll(QString* missing);

    void* m_handle;
};
