#pragma once
// CLabelItem: a text on the map, at a point or along a path. Parents read its kind and text, and
// place its caret when the text tool clicks into it.
//
// TODO: the full label item (text layout, editing, drawing) replaces this stand-in. It keeps only
// what parents use: the kind, the text, the editing flag and a box (top-left position, width,
// height) for hit tests and bounds; it draws nothing and places no caret.
#include "items/core/Item.h"
#include "properties/LabelProperties.h"
#include "properties/PropertyEnums.h"

// Where a caret placement comes from: a button press, a release, or a drag.
enum MouseActionSource : int {
    MOUSE_ACTION_DOWN = 0,
    MOUSE_ACTION_UP = 1,
    MOUSE_ACTION_DRAG = 2
};

class CLabelItem : public CItem
{
public:
    // A point label (kind 33, box item) with an empty text and an empty box at (0, 0).
    CLabelItem();
    CLabelItem(const CLabelItem& source);
    CLabelItem& operator=(const CLabelItem& source);
    ~CLabelItem() override;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    // Moves the box's top-left corner to the point and rebuilds the rotated box.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    CItemProperties* GetProperties() override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::GraphicsPath* GetItemPath() override;

    // Places the caret at the character nearest the point.
    virtual void SetEditPoint(Gdiplus::PointF point, bool mapPoint, MouseActionSource source, bool extend);
    bool IsEditing() const { return editing; }
    void SetEditing(bool edit) { editing = edit; }
    wxString GetText() const { return text; }
    void SetText(const wxString& value) { text = value; }
    LabelType GetLabelType() const { return labelType; }
    // Width and height from the point's x and y; rebuilds the rotated box.
    void SetSize(Gdiplus::PointF size);

    LabelType labelType;
    wxString text;
    bool editing;
    Gdiplus::PointF position;  // top-left of the box
    float width;
    float height;
    CLabelProperties properties;

private:
    Gdiplus::GraphicsPath* itemPath;  // owned
};
