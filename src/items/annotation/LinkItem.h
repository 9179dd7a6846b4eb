#pragma once
// CLinkItem: a file placed on the map, drawn as a symbol. Parents read its record, whose file
// name is the link's display name.
//
// TODO: the full link item (its symbol, opening the file) replaces this stand-in. It keeps only
// the record.
#include "items/core/Item.h"
#include "properties/LinkProperties.h"

class CLinkItem : public CItem
{
public:
    // A link (kind 35, box item) with the link defaults.
    CLinkItem();
    CLinkItem(const CLinkItem& source);
    CLinkItem& operator=(const CLinkItem& source) = default;
    ~CLinkItem() override = default;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CItemProperties* GetProperties() override;

    CLinkProperties properties;
};
