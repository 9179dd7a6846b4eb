#pragma once
// Property record of doors and windows (item kind 16): an opening set into a wall, a corridor
// or a closed area. The items, panels and tool bars read and write the fields directly. Doors
// block light, and a new door/window record starts with light blocking set.
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CDoorWinProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_DOOR_FOLLOW = 0x2;
    static constexpr unsigned int FLAG_DOOR_OPEN = 0x4;
    static constexpr unsigned int FLAG_DOOR_STYLE = 0x8;
    static constexpr unsigned int FLAG_DOOR_DEPTH = 0x10;
    static constexpr unsigned int FLAG_DOOR_FLIP_HINGE = 0x20;
    static constexpr unsigned int FLAG_DOOR_FLIP_OPEN = 0x40;
    // What loaded values outside their range become (the kind's defaults). The style is the
    // index of the panel's style choice.
    static constexpr DoorWinStyle DEFAULT_DOOR_STYLE = DOOR_WIN_STYLE_PLAIN;
    static constexpr DoorWinDepth DEFAULT_DOOR_DEPTH = DOOR_WIN_DEPTH_WIDE;

    // The door/window defaults with every flag set, light blocking true.
    CDoorWinProperties();
    CDoorWinProperties(const CDoorWinProperties&) = default;  // memberwise
    ~CDoorWinProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline, outline texture and texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record (with
    // its flag word), light blocking and the whole main flag word are equal.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "Door-WindowProp": name, "LightBlocking", "Size", "DoorFollow", "DoorOpen",
    // "DoorStyle", "DoorDepth", "DoorFlipHinge" and "DoorFlipOpen" (both read from 0.21), fill,
    // outline, texture.
    void Serialize(CXMLArchive& ar) override;

    // The door/window defaults of the given factory defaults, light blocking true; no flag word
    // changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy, light blocking under 0x80000000.
    CDoorWinProperties& operator=(const CDoorWinProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags and light
    // blocking; not the main flag word.
    bool operator==(const CDoorWinProperties& other) const;
    bool operator!=(const CDoorWinProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CDoorWinProperties& operator+(const CDoorWinProperties& other);

    int m_size = 0;  // 0x1: the width of the opening
    bool m_doorFollow = false;  // 0x2: the opening follows the curve of its wall
    bool m_doorOpen = false;  // 0x4: the door is drawn open
    bool m_doorFlipHinge = false;  // 0x20
    bool m_doorFlipOpen = false;  // 0x40
    DoorWinStyle m_doorStyle = DEFAULT_DOOR_STYLE;  // 0x8
    DoorWinDepth m_doorDepth = DEFAULT_DOOR_DEPTH;  // 0x10
    CPropertySolidFill m_fill;
    CPropertyOutline m_outline;
    CPropertyTexture m_texture;

private:
    // Every value and sub-record (not the name, light blocking or the main flag word).
    bool HasSameLooks(const CDoorWinProperties& other) const;
};
