// libFuzzer's entry for MoodleXml question files.
#include "QuestionFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuestionFileFuzz::run(data, size, QStringLiteral("fuzz.xml"));
    return 0;
}
