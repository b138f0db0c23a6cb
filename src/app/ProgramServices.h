#pragma once

#include "StartUp.h"
#include "StartUpServices.h"
#include "platform/DesktopShell.h"
#include "platform/DialogModalRunner.h"
#include "platform/FluidSynthSound.h"
#include "platform/LocalSingleInstance.h"
#include "platform/MenuPlayerAvailability.h"
#include "platform/QtScreenInfo.h"
#include "platform/SystemClock.h"
#include "platform/SystemRandomSource.h"

// The real platform services the program starts on, in one place for the program
// and for the benchmark that times its start.
struct ProgramServices
{
    LocalSingleInstance singleInstance{StartUp::Title};
    MenuPlayerAvailability menuPlayer;
    SystemClock clock;
    SystemRandomSource random;
    FluidSynthSound sound;
    DesktopShell shell;
    QtScreenInfo screen;
    DialogModalRunner windows;

    StartUpServices forStartUp()
    {
        return {singleInstance, menuPlayer, clock, random, sound, shell, screen, windows};
    }
};
