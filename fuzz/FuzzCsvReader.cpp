// libFuzzer's entry for Csv question files.
#include "QuestionFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuestionFileFuzz::run(data, size, QStringLiteral("fuzz.csv"));
    return 0;
}
