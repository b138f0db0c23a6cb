// libFuzzer's entry for the upgrade files.
#include "UpgradeFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UpgradeFileFuzz::run(data, size);
    return 0;
}
