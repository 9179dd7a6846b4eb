#pragma once
// Small builders of the panels' field descriptors: a flag bit of a flag word read as the field's
// "same for all" state.
#include <functional>

template <class Word>
std::function<bool()> FlagBit(const Word& flags, unsigned int bit)
{
    return [&flags, bit] { return (flags & bit) != 0; };
}
