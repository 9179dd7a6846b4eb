// CLegendItem stand-in: the rectangle of the selected samples' texts.
#include "items/annotation/LegendItem.h"
#include "items/core/ItemRecord.h"

CLegendItem::CLegendItem()
{
    itemType = ITEM_LEGEND;
    pathType = PATH_KIND_CLOSED;
    lightBlockingCapable = false;
}

CLegendItem::CLegendItem(const CLegendItem& source)
    : CParentItem(source)
{
    itemType = ITEM_LEGEND;
    lightBlockingCapable = false;
    selected = source.selected;
}

CLegendItem& CLegendItem::operator=(const CLegendItem& source)
{
    CParentItem::operator=(source);
    if (this != &source) {
        itemType = ITEM_LEGEND;
        lightBlockingCapable = false;
        selected = source.selected;
    }
    return *this;
}

CItem* CLegendItem::Clone()
{
    return new CLegendItem(*this);
}

void CLegendItem::AddAllSelectedItemLabelBounds(Gdiplus::RectF*)
{
    // TODO: the legend unites the text boxes of its selected samples into the rectangle when its
    // texts are shown and a sample is selected.
}

void CLegendItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
