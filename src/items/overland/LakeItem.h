#pragma once
// CLakeItem: a body of water drawn as a closed area on a landmass. A parent sets its river-update
// flag around the one re-render of a lake that the transform tool moved or that a moved river
// touched, and clears it right after.
//
// TODO: the full water item (outline and shrunk paths, shoreline rings, river list, drawing,
// storage) replaces this stand-in. It keeps only the river-update flag; it has no outline and
// draws nothing.
#include "items/core/Item.h"

class CLakeItem : public CItem
{
public:
    // A water item (kind 5, closed) with the flag clear.
    CLakeItem();
    // A copy starts with the flag clear.
    CLakeItem(const CLakeItem& source);
    CLakeItem& operator=(const CLakeItem& source);
    ~CLakeItem() override = default;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // While set, the lake's drawing leaves out the part of its region work that depends on its
    // rivers.
    void SetRiverUpdate(bool on) { riverUpdate = on; }
    bool GetRiverUpdate() const { return riverUpdate; }

    bool riverUpdate;
};
