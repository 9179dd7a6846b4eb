#pragma once
// The sizes that apply to a whole item (a river's start and end width): shown and sent only for
// the tool's defaults or where the record says its sizes are to be shown (a preset's values, the
// document's tool record); for a selection their bits are cleared, so a size reaches the items
// only when the user types one.
#include "panels/common/PropertyChangeSource.h"

// The main flag word a panel keeps of the record: the size bits cleared unless shown.
inline unsigned long long WholeItemSizeFlags(unsigned long long flags, bool shown, unsigned long long sizeBits)
{
    return shown ? flags : flags & ~sizeBits;
}

// The reload of a panel with such a size: a preset's values make the record one of one size, the
// panel's kept flag word replaces the record's (the size bits cleared where the size does not
// show), and the controls show the record.
template <class Panel>
void ShowWholeItemSize(Panel& panel, PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        panel.m_properties.m_uniformSize = true;
    panel.m_properties.m_flags = panel.KeptFlags(panel.m_properties, panel.m_bToolDefaults);
    panel.GetCore().Display();
}
