#pragma once
// CKindStandInItem (test support): a plain item of any kind for tests and benchmarks that need
// children without their kinds' own looks. It keeps its kind, its path (closed area, open line or
// point box), stores the common record with its paths, draws itself as a flat fill or a 4-pixel
// line in a colour of its kind, and joins other open paths of its kind end to end when asked.
// The program never makes one: its child factory makes each kind's own class.
#include "items/landmass/StandInShape.h"

class CKindStandInItem : public CStandInShape<CItem>
{
public:
    explicit CKindStandInItem(ItemType type = ITEM_REGION);
    CKindStandInItem(const CKindStandInItem& source);
    CKindStandInItem& operator=(const CKindStandInItem& source);
    ~CKindStandInItem() override;

    // The path kind a kind is drawn with: open for the line kinds, a box for point kinds.
    static PathKind PathKindOf(ItemType type);

    // Its path, record, tool settings, drawing, hit tests and path edits are the shared stand-in
    // shape's.
    CItem* Clone() override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
};
