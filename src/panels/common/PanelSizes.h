#pragma once
// The sizes that apply to a whole item (a river's start and end width): shown and sent only for
// the tool's defaults or where the record says its sizes are to be shown (a preset's values, the
// document's tool record); for a selection their bits are cleared, so a size reaches the items
// only when the user types one.

// The main flag word a panel keeps of the record: the size bits cleared unless shown.
inline unsigned long long WholeItemSizeFlags(unsigned long long flags, bool shown, unsigned long long sizeBits)
{
    return shown ? flags : flags & ~sizeBits;
}
