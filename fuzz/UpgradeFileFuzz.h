#pragma once

#include <cstddef>
#include <cstdint>

// Arbitrary bytes as an upgrade file, merged into a fresh copy of a small bank
// through the program's own merge. Whatever the outcome, the bank must be either
// exactly as it was, or (when the merge says so) hold exactly its old rows plus
// the file's rows of the five content tables and the file's identity in tab_sj.
// Anything else, a crash or a hang is a fault.
class UpgradeFileFuzz
{
public:
    static void run(const std::uint8_t* data, std::size_t size);
};
