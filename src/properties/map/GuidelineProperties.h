#pragma once
// Property record of guidelines (item kind 31): the line style only. Guidelines have no display
// label, so the record's storage group is "Prop".
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"

class CGuidelineProperties : public CItemProperties {
public:
    // The guideline defaults with every flag set.
    CGuidelineProperties();
    CGuidelineProperties(const CGuidelineProperties&) = default;  // memberwise
    ~CGuidelineProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, line and line texture flag words.
    void ResetFlags() override;
    // True when the other record's line equals this one; names play no part. A record of another
    // kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "Prop": name, "LightBlocking", the line's "OutlineProp".
    void Serialize(CXMLArchive& ar) override;

    // The line from the guideline defaults (shown, empty texture name and category); no flag
    // word changes.
    void SetProperties(const CDefaults& defaults);

    // The main flag word and the line's guarded copy; the name is not copied.
    CGuidelineProperties& operator=(const CGuidelineProperties& source);
    // The lines differ (values, texture, flag word); names are not compared. The kind offers no
    // operator== and no merge.
    bool operator!=(const CGuidelineProperties& other) const { return m_line != other.m_line; }

    CPropertyOutline GetLineProperties() const { return m_line; }
    // The line's guarded copy.
    void SetLineProperties(const CPropertyOutline& line) { m_line = line; }

private:
    CPropertyOutline m_line;
};
