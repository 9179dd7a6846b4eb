#pragma once
// Small helpers the panels share: a flag bit of a flag word read as the field's "same for all"
// state, and the guard of the panel's own writing into its controls.
#include <functional>

template <class Word>
std::function<bool()> FlagBit(const Word& flags, unsigned int bit)
{
    return [&flags, bit] { return (flags & bit) != 0; };
}

// Sets the flag while the panel writes its own controls (their text is never taken as typing),
// and puts it back as it was after.
class WritingGuard
{
public:
    explicit WritingGuard(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~WritingGuard() { m_flag = m_before; }

private:
    bool& m_flag;
    bool m_before;
};
