#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a question file named like suffix ("x.xlsx", "x.gift" ...)
// and checks that whatever comes back is what the bank can take: a refusal of the
// whole file, or questions whose types, options and answers fit, each with its line.
class QuestionFileFuzz
{
public:
    static void run(const std::uint8_t* data, std::size_t size, const QString& fileName);
};
