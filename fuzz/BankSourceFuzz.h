#pragma once

#include <cstddef>
#include <cstdint>

// Arbitrary bytes as one source file of velmarin-bank, through the whole check
// and, when the check passes, the write of a bank. A refusal is the expected
// outcome; a crash, a hang, any other exception, or a checked source whose
// write then fails (the check let through what the bank cannot hold) is a fault.
class BankSourceFuzz
{
public:
    static void run(const std::uint8_t* data, std::size_t size);
};
