#pragma once

// The one application object of a fuzz or replay process: the rich-text
// conversion of the bank builder needs a GUI application, without a screen.
class FuzzApplication
{
public:
    static void ensure();
};
