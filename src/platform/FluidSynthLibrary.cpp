/*
 * Opens the FluidSynth shared library at run time with dlopen and fills the class's function
 * pointers by name with dlsym. load returns an object only when the library opened and every name
 * resolved. Otherwise *error holds a readable message and the caller gets null. The handle stays
 * open for the object's lifetime, so the pointers are valid only while the object lives.
 */
#include "FluidSynthLibrary.h"

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, QString* missing)
{
    // The symbol's address is cast to the exact pointer type declared in the header. Only the
    // first missing name is kept, because later failures find *missing already set.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && missing->isEmpty())
        *missing = QString::fromLatin1(name);
    return function != nullptr;
}

} // namespace

std::unique_ptr<FluidSynthLibrary> FluidSynthLibrary::load(const char* file, QString* error)
{
    // RTLD_NOW binds every symbol at once, so a broken library fails here rather than at a later
    // call. RTLD_LOCAL keeps the library's symbols out of the global namespace.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = u"找不到合成器库 %1，无法播放背景音乐。请安装软件包 libfluidsynth3。"_s.arg(
            QString::fromLocal8Bit(file));
        return nullptr;
    }
    // From here the unique_ptr owns the handle. Returning null on a missing function destroys the
    // object, and its destructor closes the handle.
    std::unique_ptr<FluidSynthLibrary> library(new FluidSynthLibrary(handle));
    QString missing;
    if (!library->resolveAll(&missing)) {
        *error = u"合成器库 %1 缺少函数 %2，无法播放背景音乐。"_s.arg(QString::fromLocal8Bit(file), missing);
        return nullptr;
    }
    return library;
}

FluidSynthLibrary::~FluidSynthLibrary()
{
    // m_handle is never null here, because the constructor is reached only after dlopen has
    // succeeded.
    dlclose(m_handle);
}

bool FluidSynthLibrary::resolveAll(QString* missing)
{
    // Every lookup runs, so that the first missing name is the one reported.
    bool all = resolve(m_handle, "new_fluid_settings", newSettings, missing);
    all &= resolve(m_handle, "delete_fluid_settings", deleteSettings, missing);
    all &= resolve(m_handle, "fluid_settings_setstr", settingsSetStr, missing);
    all &= resolve(m_handle, "new_fluid_synth", newSynth, missing);
    all &= resolve(m_handle, "delete_fluid_synth", deleteSynth, missing);
    all &= resolve(m_handle, "fluid_synth_sfload", synthSfLoad, missing);
    all &= resolve(m_handle, "fluid_synth_set_gain", synthSetGain, missing);
    all &= resolve(m_handle, "fluid_synth_all_sounds_off", synthAllSoundsOff, missing);
    all &= resolve(m_handle, "new_fluid_audio_driver", newAudioDriver, missing);
    all &= resolve(m_handle, "delete_fluid_audio_driver", deleteAudioDriver, missing);
    all &= resolve(m_handle, "new_fluid_player", newPlayer, missing);
    all &= resolve(m_handle, "delete_fluid_player", deletePlayer, missing);
    all &= resolve(m_handle, "fluid_player_add", playerAdd, missing);
    all &= resolve(m_handle, "fluid_player_play", playerPlay, missing);
    all &= resolve(m_handle, "fluid_player_stop", playerStop, missing);
    all &= resolve(m_handle, "fluid_is_midifile", isMidiFile, missing);
    all &= resolve(m_handle, "fluid_set_log_function", setLogFunction, missing);
    return all;
}
