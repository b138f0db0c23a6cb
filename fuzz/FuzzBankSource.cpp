// libFuzzer's entry for the bank sources.
#include "BankSourceFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BankSourceFuzz::run(data, size);
    return 0;
}
