/*
 * Declares one flat record of starting values together with the machinery that makes it cheap to
 * take often. The private constructor tagged Fill does the actual filling; CDefaults() hands the
 * caller a copy of a set kept per thread, and Shared() lends that set itself by reference. A
 * TranslationPin held around a long run of builds suspends the catalogue lookup that otherwise
 * goes with asking for defaults. The members carry no initializers here, so their values come from
 * the filling constructor, and sharing a field between records ties those records' starting values
 * together.
 */
#pragma once
// Factory defaults: the built-in starting values of every item kind, option record and creation
// tool. A plain flat value record: its constructor fills every field and nothing else writes into
// it. Records build a temporary one, copy it by value into their SetProperties(CDefaults) (or
// SetOptions, or their constructors) and read their own group, the shared fields and textureAngle.
//
// Fields are grouped by the record they feed, in the order the record reads them. Names are the
// group prefix, the sub-record word (Outline, Fill, Texture, Shadow, SoftEdge, Font, Image, Roof,
// WallEdge, Edge; a digit 2 or 3 for a further sub-record of the same kind) and the attribute.
// Colours are ARGB; all are opaque but featureShadowColor, noteColor (transparent white) and
// noteFontColor (transparent black).
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"

// A new member also needs a value in the filling constructor: a number, bool or enum left out
// there would be indeterminate, while a wxString would merely be empty. The defaulted comparison
// picks the member up by itself, provided its type can be compared. Because noteTitle follows the
// program's language, a set taken before a language switch and one taken after it can compare
// unequal although nothing else differs.
class CDefaults {
public:
    // Fills every field; noteTitle is the catalogue translation of "New Note" at this moment.
    // A copy of a set kept per thread, filled again when that translation changed: every record
    // built (each copy of an item) takes one, and filling the strings afresh cost more than the
    // rest of a copy.
    CDefaults();
    // The set kept for this thread, which CDefaults() copies: for a reader that only reads it,
    // and only until it next asks for defaults.
    static const CDefaults& Shared();
    // While one is open on a thread, Shared() hands out the set it found on opening without
    // asking the catalogue again: a map's read builds a record for each of its items, and the
    // language does not change in the middle of it.
    struct TranslationPin {
        // A pin works for the thread that opens it, so it belongs in a named local variable around
        // the loop that builds the records. Written as an unnamed temporary, it would close at the
        // end of its own statement and cover nothing that follows.
        TranslationPin();
        // Once no pin is open on the thread, the next request looks the translation up again, so a
        // language switched in the meantime takes effect from then on.
        ~TranslationPin();
        // Copying is ruled out because a copy would run the destructor a second time for a single
        // opening.
        TranslationPin(const TranslationPin&) = delete;
        TranslationPin& operator=(const TranslationPin&) = delete;
    };
    // Off, pins are ignored (every ask looks the translation up); for comparing the two.
    static void HonourTranslationPins(bool on);

    // Member-wise; used to check that two sets of defaults agree.
    bool operator==(const CDefaults&) const = default;

    // Shared fields (read by several records)
    wxString imageName;  // also: landmass, canvas
    // The canvas and landmass groups below have image switches, scales, opacities and offsets but
    // no image name or extension of their own. Both start from this pair, so giving just one of
    // them a different starting image takes a new field.
    wxString imageExt;  // also: landmass, canvas
    // No texture group below has an angle member. A change here therefore turns the starting
    // texture of every kind at once, and a kind that needs its own angle needs its own field.
    double textureAngle;  // also: the texture of every property record
    // The ToolFixedRatio switches further down are kept per tool, but the ratio they concern is
    // this single pair. A tool can differ from the others in whether it starts with the ratio
    // fixed, not in the ratio it starts from.
    int toolRatioWidth;  // also: every tool settings record
    int toolRatioHeight;  // also: every tool settings record

    // Map properties (CMapProperties)
    SizePreset mapSizePreset;
    // Width, height, unit and preset are separate members and nothing in this class ties them
    // together. When one changes, check that the other three still describe the same map size.
    int mapSizeWidth;
    int mapSizeHeight;
    SizeUnit mapSizeUnit;
    // The three size units share one type, so the compiler does not notice when a reader takes one
    // in place of another.
    SizeUnit mapSizeUnit2;
    SizeUnit mapSizeUnit3;
    ResUnit mapResolutionUnit;
    // The figure has a meaning only together with mapResolutionUnit, so change the two as a pair.
    double mapResolution;
    double mapWorldUnitValue;
    wxString mapWorldUnit;
    double mapUnit;
    MapOrientation mapOrientation;

    // Canvas (CCanvasProperties)
    wxString canvasTextureName;
    wxString canvasTextureCategory;
    // The lake group has a texture switch, scale, name and category but neither an opacity nor a
    // colour. It takes those from here and from canvasTextureColor, so adjusting the canvas also
    // changes what a new lake starts with.
    int canvasTextureOpacity;  // also: lake
    int canvasFillOpacity;
    int canvasImageOpacity;
    // Serves the shoreline because its group has no scale member, where the contour and lake edges
    // have contourEdgeScale and lakeEdgeScale. Changing the scale of the canvas texture thus
    // reaches the shoreline options as well.
    int canvasTextureScale;  // also: shoreline options
    int canvasImageScale;
    int canvasImageXOffset;
    int canvasImageYOffset;
    // A packed ARGB number has alpha in its top byte, then red, green and blue: 0xFF000000 is
    // opaque black and 0xFFFFFFFF opaque white. If the alpha byte is left at zero, as in
    // 0x00FF0000, the result is a fully transparent red and not a solid one.
    Gdiplus::Color canvasFillColor;
    Gdiplus::Color canvasTextureColor;  // also: lake
    bool canvasImageAutoFit;
    bool canvasTextureShow;
    bool canvasFillShow;
    bool canvasImageShow;

    // Shoreline options (CShorelineOptions)
    int shorelineEdgeLevel;
    int shorelineEdgeReach;
    int shorelineEdgeOffset;
    int shorelineEdgeOutlineOpacity;
    bool shorelineEdgeLineFade;
    bool shorelineEdgeProgDash;
    int shorelineEdgeOutlineSize;
    // Enum-typed members such as this one do not accept a bare integer without a cast, so a
    // default has to be given by name. The tool fields at the end of the class are plain ints and
    // lack that check.
    OutlineStyle shorelineEdgeOutlineStyle;
    EdgeType shorelineEdgeType;
    wxString shorelineEdgeImageCategory;
    wxString shorelineEdgeImageName;
    Gdiplus::Color shorelineEdgeColor;
    bool shorelineEdgeShow;

    // Landmass (CLandmassProperties)
    Gdiplus::Color landmassFillColor;
    // Stands apart from the five opacities of the landmass parts (outline, shadow, fill, texture
    // and image). Changing it leaves those five as they are, and the other way round.
    int landmassOpacity;
    bool landmassOutlineShow;
    int landmassOutlineSize;
    Gdiplus::Color landmassOutlineColor;
    int landmassOutlineOpacity;
    OutlineStyle landmassOutlineStyle;
    bool landmassShadowShow;
    Gdiplus::Color landmassShadowColor;
    int landmassShadowOpacity;
    int landmassShadowSize;
    bool landmassFillShow;
    int landmassFillOpacity;
    bool landmassTextureShow;
    int landmassTextureScale;
    int landmassTextureOpacity;
    wxString landmassTextureName;
    wxString landmassTextureCategory;
    Gdiplus::Color landmassTextureColor;
    bool landmassImageShow;
    bool landmassImageAutoFit;
    int landmassImageScale;
    int landmassImageOpacity;
    int landmassImageXOffset;
    int landmassImageYOffset;

    // Region (CRegionProperties)
    bool regionSoftEdgeShow;
    // The contour region group has no soft edge members at all, which is why its record reads the
    // spread from here. A new spread for regions is also a new spread for contour regions.
    int regionSoftEdgeSpread;  // also: contour region
    bool regionOutlineShow;
    int regionOutlineSize;
    OutlineStyle regionOutlineStyle;
    Gdiplus::Color regionOutlineColor;
    int regionOutlineOpacity;
    // A Show flag is only the switch of its part. The opacity, colour and other values beside it
    // are filled whichever way the switch starts, so a part that starts hidden still has usable
    // values when someone turns it on.
    bool regionFillShow;
    int regionFillOpacity;
    Gdiplus::Color regionFillColor;
    bool regionTextureShow;
    int regionTextureScale;
    int regionTextureOpacity;
    wxString regionTextureName;
    wxString regionTextureCategory;
    Gdiplus::Color regionTextureColor;

    // Contour region (CContourRegionProperties)
    RegionContourSpacing contourSpacing;
    int contourOpacity;
    // Both colours that follow hold a value whichever way this flag starts, so code reading either
    // of them has to look at the flag too.
    bool contourLineIsShadeColor;
    Gdiplus::Color contourShadeColor;
    Gdiplus::Color contourLineColor;
    bool contourEdgeShow;
    EdgeType contourEdgeType;
    int contourEdgeLevel;
    int contourEdgeReach;
    int contourEdgeOffset;
    int contourEdgeScale;
    Gdiplus::Color contourEdgeColor;
    int contourEdgeOutlineSize;
    OutlineStyle contourEdgeOutlineStyle;
    bool contourEdgeLineFade;
    bool contourEdgeProgDash;
    wxString contourEdgeImageName;
    wxString contourEdgeImageCategory;
    int contourEdgeOutlineOpacity;
    bool contourOutlineShow;
    int contourOutlineSize;
    OutlineStyle contourOutlineStyle;
    Gdiplus::Color contourOutlineColor;
    int contourOutlineOpacity;
    bool contourTextureShow;
    int contourTextureScale;
    int contourTextureOpacity;
    wxString contourTextureName;
    wxString contourTextureCategory;
    Gdiplus::Color contourTextureColor;
    bool contourFillShow;
    int contourFillOpacity;
    Gdiplus::Color contourFillColor;

    // Boundary (CBoundaryProperties)
    int boundaryOutlineSize;
    // This group has no switch for its outline, unlike region and lake; the shape, structure and
    // plot groups are the same in this. Code that handles outlines generically cannot expect an
    // OutlineShow member in every group.
    OutlineStyle boundaryOutlineStyle;
    Gdiplus::Color boundaryOutlineColor;
    int boundaryOutlineOpacity;
    bool boundaryFillShow;
    int boundaryFillOpacity;
    Gdiplus::Color boundaryFillColor;
    bool boundaryShadowShow;
    int boundaryShadowSize;
    int boundaryShadowOpacity;
    Gdiplus::Color boundaryShadowColor;
    bool boundaryTextureShow;
    int boundaryTextureScale;
    int boundaryTextureOpacity;
    wxString boundaryTextureName;
    wxString boundaryTextureCategory;
    Gdiplus::Color boundaryTextureColor;

    // Lake (CLakeProperties)
    bool lakeEdgeShow;
    // The lake edge has the same fourteen attributes as the contour edge above, from the switch to
    // the outline opacity, but as separate members. A change meant for both edges has to be made
    // twice, and a third time for the shoreline edge where that has the attribute.
    EdgeType lakeEdgeType;
    int lakeEdgeLevel;
    int lakeEdgeReach;
    int lakeEdgeOffset;
    int lakeEdgeScale;
    Gdiplus::Color lakeEdgeColor;
    int lakeEdgeOutlineSize;
    OutlineStyle lakeEdgeOutlineStyle;
    bool lakeEdgeLineFade;
    bool lakeEdgeProgDash;
    wxString lakeEdgeImageName;
    wxString lakeEdgeImageCategory;
    int lakeEdgeOutlineOpacity;
    bool lakeOutlineShow;
    int lakeOutlineSize;
    OutlineStyle lakeOutlineStyle;
    Gdiplus::Color lakeOutlineColor;
    int lakeOutlineOpacity;
    bool lakeFillShow;
    int lakeFillOpacity;
    Gdiplus::Color lakeFillColor;
    bool lakeTextureShow;
    int lakeTextureScale;
    wxString lakeTextureName;
    wxString lakeTextureCategory;

    // River (CRiverProperties)
    OutlineStyle riverOutlineStyle;
    bool riverShowShorelines;
    int riverShorelizeSize;
    int riverShorelineOpacity;
    Gdiplus::Color riverShorelineColor;
    bool riverOutlineShow;
    int riverOutlineSize;
    Gdiplus::Color riverOutlineColor;
    int riverOutlineOpacity;
    bool riverFillShow;
    int riverFillOpacity;
    Gdiplus::Color riverFillColor;
    bool riverTextureShow;
    int riverTextureOpacity;
    int riverTextureScale;
    wxString riverTextureName;
    wxString riverTextureCategory;
    Gdiplus::Color riverTextureColor;
    int riverSize;

    // Road (CRoadProperties)
    int roadSize;
    bool roadFillShow;
    int roadFillOpacity;
    // Fill styles are typed as OutlineStyle throughout this class; there is no separate
    // enumeration for them. An enumerator added for outlines therefore becomes a possible fill
    // style as well.
    OutlineStyle roadFillStyle;
    Gdiplus::Color roadFillColor;
    bool roadOutlineShow;
    int roadOutlineSize;
    int roadOutlineOpacity;
    OutlineStyle roadOutlineStyle;
    Gdiplus::Color roadOutlineColor;
    // The digit marks a second, independent outline with its own switch, size, opacity, style and
    // colour. Editing the first outline's default does not carry over to it.
    bool roadOutline2Show;
    int roadOutline2Size;
    int roadOutline2Opacity;
    OutlineStyle roadOutline2Style;
    Gdiplus::Color roadOutline2Color;
    bool roadTextureShow;
    int roadTextureOpacity;
    int roadTextureScale;
    wxString roadTextureName;
    wxString roadTextureCategory;
    Gdiplus::Color roadTextureColor;

    // Travel route (CSearouteProperties)
    int travelRouteSize;
    // The record fed by this group is named after Searoute while the fields say travelRoute, so a
    // search for one word does not find the other. The same holds for its tool settings further
    // down.
    int travelRouteOpacity;
    OutlineStyle travelRouteOutlineStyle;
    Gdiplus::Color travelRouteColor;
    LineToolCap travelRouteEndCap;
    int travelRouteCapSize;

    // Railroad (CRailroadProperties)
    int railroadSize;
    int railroadOpacity;
    // The spacing holds a number even when railroadAutoSpace starts on. The two are independent
    // members, so changing the number does not turn the automatic spacing off.
    int railroadCrossTieSpace;
    RailroadStyle railroadStyle;
    Gdiplus::Color railroadColor;
    bool railroadAutoSpace;

    // Line (CLineProperties)
    int lineSize;
    // One size serves both ends of the line, although lineStartCap and lineEndCap can be chosen
    // separately. The travel route above has an end cap only.
    int lineCapSize;
    int lineOpacity;
    OutlineStyle lineOutlineStyle;
    Gdiplus::Color lineColor;
    LineToolCap lineEndCap;
    LineToolCap lineStartCap;

    // Guideline (CGuidelineProperties)
    int guidelineOutlineSize;
    OutlineStyle guidelineOutlineStyle;
    Gdiplus::Color guidelineOutlineColor;
    int guidelineOutlineOpacity;

    // Shape (CShapeProperties)
    wxString shapeName;
    bool shapeTextureShow;
    int shapeTextureScale;
    int shapeTextureOpacity;
    wxString shapeTextureName;
    wxString shapeTextureCategory;
    Gdiplus::Color shapeTextureColor;
    bool shapeFillShow;
    int shapeFillOpacity;
    Gdiplus::Color shapeFillColor;
    OutlineStyle shapeFillStyle;
    int shapeOutlineSize;
    OutlineStyle shapeOutlineStyle;
    Gdiplus::Color shapeOutlineColor;
    int shapeOutlineOpacity;

    // Feature (CFeatureProperties)
    int featureOpacity;
    // This and featureAngle are float, while textureAngle and the light angles are double. The
    // comparison of two sets is exact, and 0.1 held in a float widens to about 0.1000000015, which
    // is not equal to the double 0.1. Compare these two with float literals such as 0.1f.
    float featureScale;
    float featureAngle;
    Gdiplus::Color featureColor;
    int featureOpacity2;
    BlendMode featureColorBlendMode;
    bool featureShadowShow;
    int featureShadowSize;
    int featureShadowOpacity;
    // Carries an alpha below full in the colour itself, in addition to the separate
    // featureShadowOpacity. Code that copies only the red, green and blue parts would change this
    // default even if it left the opacity alone.
    Gdiplus::Color featureShadowColor;
    bool featureColorize;
    bool featureFlipH;
    bool featureFlipV;
    int featureFillSpacing;
    FeatureFillType featureType;
    bool featureMultiImage;
    FeatureListMode featureMultiImageMode;
    wxString featureText;

    // Link (CLinkProperties)
    wxString linkFilePath;
    wxString linkSecondText;
    LinkType linkType;
    Gdiplus::Color linkColor;
    int linkOpacity;

    // Note (CNotesProperties)
    wxString noteTitle;
    wxString noteFontFace;
    int noteFontSize;
    bool noteFontBold;
    bool noteFontItalic;
    bool noteFontUnderlined;
    // As packed numbers, this is 0x00000000 and noteColor is 0x00FFFFFF. Both have zero alpha and
    // differ only in their colour bytes, so a test on alpha alone cannot tell them apart, and the
    // bytes begin to matter once the alpha is raised.
    Gdiplus::Color noteFontColor;
    Gdiplus::Color noteColor;
    AlignH noteAlignH;
    NoteType noteType;

    // Label (CLabelProperties)
    bool labelShow;
    int labelOpacity;
    wxString labelFontFace;
    int labelFontSize;
    bool labelFontBold;
    bool labelFontItalic;
    bool labelFontUnderlined;
    AlignH labelAlignH;
    AlignV labelAlignV;
    Gdiplus::Color labelFontColor;
    BackgroundShape labelBackgroundShape;
    bool labelOutlineShow;
    Gdiplus::Color labelOutlineColor;
    int labelOutlineSize;
    OutlineStyle labelOutlineStyle;
    int labelOutlineOpacity;
    bool labelShadowShow;
    int labelShadowSize;
    int labelShadowOpacity;
    Gdiplus::Color labelShadowColor;
    bool labelFillShow;
    int labelFillOpacity;
    Gdiplus::Color labelFillColor;
    bool labelOutline2Show;
    int labelOutline2Size;
    OutlineStyle labelOutline2Style;
    Gdiplus::Color labelOutline2Color;
    int labelOutline2Opacity;

    // Automatic labels (CAutoLabelOptions)
    bool autoLabelShow;
    // Nine label slots of five members each: switch, face, colour, size and opacity. The first
    // slot has no number. From the second on, the number follows Font in the font members but ends
    // the switch and opacity names, as in autoLabelFont2Face and autoLabelOpacity2. The slots are
    // not an array, so a loop over them needs a table of its own, and a tenth slot means five new
    // members.
    wxString autoLabelFontFace;
    Gdiplus::Color autoLabelFontColor;
    int autoLabelFontSize;
    int autoLabelOpacity;
    bool autoLabelShow2;
    wxString autoLabelFont2Face;
    Gdiplus::Color autoLabelFont2Color;
    int autoLabelFont2Size;
    int autoLabelOpacity2;
    bool autoLabelShow3;
    wxString autoLabelFont3Face;
    Gdiplus::Color autoLabelFont3Color;
    int autoLabelFont3Size;
    int autoLabelOpacity3;
    bool autoLabelShow4;
    wxString autoLabelFont4Face;
    Gdiplus::Color autoLabelFont4Color;
    int autoLabelFont4Size;
    int autoLabelOpacity4;
    bool autoLabelShow5;
    wxString autoLabelFont5Face;
    Gdiplus::Color autoLabelFont5Color;
    int autoLabelFont5Size;
    int autoLabelOpacity5;
    bool autoLabelShow6;
    wxString autoLabelFont6Face;
    Gdiplus::Color autoLabelFont6Color;
    int autoLabelFont6Size;
    int autoLabelOpacity6;
    bool autoLabelShow7;
    wxString autoLabelFont7Face;
    Gdiplus::Color autoLabelFont7Color;
    int autoLabelFont7Size;
    int autoLabelOpacity7;
    bool autoLabelShow8;
    wxString autoLabelFont8Face;
    Gdiplus::Color autoLabelFont8Color;
    int autoLabelFont8Size;
    int autoLabelOpacity8;
    bool autoLabelShow9;
    wxString autoLabelFont9Face;
    Gdiplus::Color autoLabelFont9Color;
    int autoLabelFont9Size;
    int autoLabelOpacity9;

    // Legend (CLegendProperties)
    wxString legendName;
    bool legendShow;
    wxString legendFontFace;
    int legendFontSize;
    bool legendFontBold;
    bool legendFontItalic;
    bool legendFontUnderlined;
    Gdiplus::Color legendFontColor;
    AlignH legendAlignH;
    bool legendTextureShow;
    int legendTextureScale;
    int legendTextureOpacity;
    wxString legendTextureName;
    wxString legendTextureCategory;
    Gdiplus::Color legendTextureColor;
    bool legendFillShow;
    int legendFillOpacity;
    Gdiplus::Color legendFillColor;
    OutlineStyle legendFillStyle;
    bool legendOutlineShow;
    int legendOutlineSize;
    OutlineStyle legendOutlineStyle;
    Gdiplus::Color legendOutlineColor;
    int legendOutlineOpacity;
    // The outline texture consists of a name and a category only, with no switch, scale, opacity
    // or colour in the group. The path and stream groups follow the same pattern.
    wxString legendOutlineTextureName;
    wxString legendOutlineTextureCategory;

    // Wind rose (CWindroseProperties)
    wxString windroseName;
    int windroseInnerCircle;
    int windroseOuterCircle;
    WindroseLineReach windroseLineReach;
    int windroseCustomLineLength;
    int windroseLevel;
    // An integer, unlike the angles held as float or double elsewhere, so a fraction is lost on
    // assignment: 22.5 would be kept as 22.
    int windroseSweepAngle;
    int windroseOutlineSize;
    OutlineStyle windroseOutlineStyle;
    Gdiplus::Color windroseOutlineColor;
    int windroseOutlineOpacity;

    // Corridor (CCorridorProperties)
    int corridorSize;
    // Apart from corridorSize, which rooms lack, this group and the room group have the same
    // members. The cave group has them too, except that five outline members stand in place of the
    // wall size. They are separate copies, so a change meant for all three kinds has to be made in
    // each group.
    wxString corridorName;
    bool corridorMergeWalls;
    int corridorOpacity;
    int corridorWallSize;
    bool corridorTextureShow;
    int corridorTextureScale;
    int corridorTextureOpacity;
    wxString corridorTextureName;
    wxString corridorTextureCategory;
    Gdiplus::Color corridorTextureColor;
    bool corridorFillShow;
    int corridorFillOpacity;
    Gdiplus::Color corridorFillColor;
    OutlineStyle corridorFillStyle;
    bool corridorShadowShow;
    int corridorShadowSize;
    int corridorShadowOpacity;
    Gdiplus::Color corridorShadowColor;
    bool corridorShadow2Show;
    int corridorShadow2Size;
    int corridorShadow2Opacity;
    Gdiplus::Color corridorShadow2Color;

    // Room (CRoomProperties)
    wxString roomName;
    bool roomMergeWalls;
    int roomOpacity;
    int roomWallSize;
    bool roomTextureShow;
    int roomTextureScale;
    int roomTextureOpacity;
    wxString roomTextureName;
    wxString roomTextureCategory;
    Gdiplus::Color roomTextureColor;
    bool roomFillShow;
    int roomFillOpacity;
    Gdiplus::Color roomFillColor;
    OutlineStyle roomFillStyle;
    bool roomShadowShow;
    int roomShadowSize;
    int roomShadowOpacity;
    Gdiplus::Color roomShadowColor;
    bool roomShadow2Show;
    int roomShadow2Size;
    int roomShadow2Opacity;
    Gdiplus::Color roomShadow2Color;

    // Cave (CCaveProperties)
    wxString caveName;
    bool caveMergeWalls;
    int caveOpacity;
    bool caveOutlineShow;
    int caveOutlineSize;
    OutlineStyle caveOutlineStyle;
    Gdiplus::Color caveOutlineColor;
    int caveOutlineOpacity;
    bool caveTextureShow;
    int caveTextureScale;
    int caveTextureOpacity;
    wxString caveTextureName;
    wxString caveTextureCategory;
    Gdiplus::Color caveTextureColor;
    bool caveFillShow;
    int caveFillOpacity;
    Gdiplus::Color caveFillColor;
    OutlineStyle caveFillStyle;
    bool caveShadowShow;
    int caveShadowSize;
    int caveShadowOpacity;
    Gdiplus::Color caveShadowColor;
    bool caveShadow2Show;
    int caveShadow2Size;
    int caveShadow2Opacity;
    Gdiplus::Color caveShadow2Color;

    // Pool (CPoolProperties)
    wxString poolName;
    bool poolTextureShow;
    int poolTextureScale;
    int poolTextureOpacity;
    wxString poolTextureName;
    wxString poolTextureCategory;
    Gdiplus::Color poolTextureColor;
    bool poolFillShow;
    int poolFillOpacity;
    Gdiplus::Color poolFillColor;
    OutlineStyle poolFillStyle;
    bool poolEdgeShow;
    int poolEdgeReach;
    int poolWallSize;
    bool poolSoftEdgeShow;
    int poolSoftEdgeSpread;

    // Wall (CWallProperties)
    bool wallShow;
    int wallSize;
    // The switch that belongs to this fill, wallFillShow, stands after the shadow members, because
    // the order follows the record's reads and not the parts. The stairs group splits its fills
    // from their switches in the same way.
    int wallFillOpacity;
    Gdiplus::Color wallFillColor;
    bool wallOutlineShow;
    int wallOutlineSize;
    int wallOutlineOpacity;
    OutlineStyle wallOutlineStyle;
    Gdiplus::Color wallOutlineColor;
    bool wallTextureShow;
    int wallTextureOpacity;
    int wallTextureScale;
    wxString wallTextureName;
    wxString wallTextureCategory;
    Gdiplus::Color wallTextureColor;
    bool wallShadowShow;
    int wallShadowSize;
    int wallShadowOpacity;
    Gdiplus::Color wallShadowColor;
    bool wallFillShow;
    bool wallShowNotches;
    int wallNotchSize;
    NotchPosition wallNotchPosition;
    NotchShape wallNotchShape;

    // Structure (CStructureProperties)
    wxString structureName;
    bool structureTextureShow;
    int structureTextureScale;
    int structureTextureOpacity;
    wxString structureTextureName;
    wxString structureTextureCategory;
    Gdiplus::Color structureTextureColor;
    bool structureFillShow;
    int structureFillOpacity;
    Gdiplus::Color structureFillColor;
    OutlineStyle structureFillStyle;
    // No OutlineShow goes with these four outline members, while the texture and the fill of a
    // structure each have a switch.
    int structureOutlineSize;
    OutlineStyle structureOutlineStyle;
    Gdiplus::Color structureOutlineColor;
    int structureOutlineOpacity;

    // Stairs (CStairsProperties)
    int stairsSize;
    bool stairsLanding;
    int stairsTreadWidth;
    int stairsRailingWidth;
    bool stairsRailingShow;
    bool stairsStaggerTexture;
    bool stairsInvertDirection;
    bool stairsShadowing;
    bool stairsDepthShading;
    int stairsFillOpacity;
    int stairsFill2Opacity;
    Gdiplus::Color stairsFillColor;
    Gdiplus::Color stairsFill2Color;
    bool stairsOutlineShow;
    int stairsOutlineSize;
    int stairsOutlineOpacity;
    OutlineStyle stairsOutlineStyle;
    Gdiplus::Color stairsOutlineColor;
    bool stairsOutline2Show;
    int stairsOutline2Size;
    int stairsOutline2Opacity;
    OutlineStyle stairsOutline2Style;
    Gdiplus::Color stairsOutline2Color;
    bool stairsTextureShow;
    int stairsTextureOpacity;
    int stairsTextureScale;
    wxString stairsTextureName;
    wxString stairsTextureCategory;
    Gdiplus::Color stairsTextureColor;
    bool stairsFillShow;
    bool stairsFill2Show;
    // The third outline has just a switch and a colour. The size, opacity and style found with the
    // first two outlines have no counterpart for it in this group.
    bool stairsOutline3Show;
    Gdiplus::Color stairsOutline3Color;
    bool stairsTexture2Show;
    int stairsTexture2Opacity;
    int stairsTexture2Scale;
    wxString stairsTexture2Name;
    wxString stairsTexture2Category;
    Gdiplus::Color stairsTexture2Color;

    // Door or window (CDoorWinProperties)
    int doorWinSize;
    bool doorWinDoorFollow;
    bool doorWinDoorOpen;
    DoorWinStyle doorWinDoorStyle;
    DoorWinDepth doorWinDoorDepth;
    wxString doorWinName;
    Gdiplus::Color doorWinFillColor;
    // Doors and windows have a size and a colour for the outline and only a colour for the fill. A
    // reader that wants an outline style, or an opacity for either part, finds none in this group.
    int doorWinOutlineSize;
    Gdiplus::Color doorWinOutlineColor;
    bool doorWinTextureShow;
    int doorWinTextureOpacity;
    int doorWinTextureScale;
    wxString doorWinTextureName;
    wxString doorWinTextureCategory;
    Gdiplus::Color doorWinTextureColor;

    // Path (CPathProperties)
    int pathSize;
    bool pathFillShow;
    OutlineStyle pathFillStyle;
    int pathFillOpacity;
    Gdiplus::Color pathFillColor;
    bool pathOutlineShow;
    OutlineStyle pathOutlineStyle;
    int pathOutlineSize;
    int pathOutlineOpacity;
    Gdiplus::Color pathOutlineColor;
    wxString pathOutlineTextureName;
    wxString pathOutlineTextureCategory;
    bool pathTextureShow;
    int pathTextureOpacity;
    int pathTextureScale;
    wxString pathTextureName;
    wxString pathTextureCategory;
    Gdiplus::Color pathTextureColor;
    bool pathSoftEdgeShow;
    int pathSoftEdgeSpread;

    // Stream (CStreamProperties)
    int streamSize;
    OutlineStyle streamOutlineStyle;
    bool streamOutlineShow;
    int streamOutlineSize;
    Gdiplus::Color streamOutlineColor;
    int streamOutlineOpacity;
    wxString streamOutlineTextureName;
    wxString streamOutlineTextureCategory;
    bool streamFillShow;
    int streamFillOpacity;
    Gdiplus::Color streamFillColor;
    bool streamTextureShow;
    int streamTextureOpacity;
    int streamTextureScale;
    wxString streamTextureName;
    wxString streamTextureCategory;
    Gdiplus::Color streamTextureColor;
    bool streamSoftEdgeShow;
    int streamSoftEdgeSpread;

    // Zone (CZoneProperties)
    bool zoneSoftEdgeShow;
    int zoneSoftEdgeSpread;
    bool zoneOutlineShow;
    int zoneOutlineSize;
    OutlineStyle zoneOutlineStyle;
    Gdiplus::Color zoneOutlineColor;
    int zoneOutlineOpacity;
    bool zoneFillShow;
    int zoneFillOpacity;
    Gdiplus::Color zoneFillColor;
    bool zoneTextureShow;
    int zoneTextureScale;
    int zoneTextureOpacity;
    wxString zoneTextureName;
    wxString zoneTextureCategory;
    Gdiplus::Color zoneTextureColor;

    // Light source (CLightSourceProperties)
    wxString lightName;
    Gdiplus::Color lightColor;
    int lightOpacity;
    int lightSize;
    int lightSize2;
    // The rotation and the angle are two values of the same type, so a reader that swaps them
    // still compiles.
    double lightRotation;
    double lightAngle;

    // Plot (CPlotProperties)
    wxString plotName;
    bool plotTextureShow;
    int plotTextureScale;
    int plotTextureOpacity;
    wxString plotTextureName;
    wxString plotTextureCategory;
    Gdiplus::Color plotTextureColor;
    bool plotFillShow;
    int plotFillOpacity;
    Gdiplus::Color plotFillColor;
    OutlineStyle plotFillStyle;
    int plotOutlineSize;
    OutlineStyle plotOutlineStyle;
    Gdiplus::Color plotOutlineColor;
    int plotOutlineOpacity;

    // Building (CBuildingProperties)
    bool buildingRoofShow;
    bool buildingRoofShade;
    // The size of the roof is kept apart from buildingSize below; changing one does not adjust the
    // other.
    int buildingRoofSize;
    LightSourceAngle buildingRoofShadeAngle;
    RoofType buildingRoofType;
    Gdiplus::Color buildingRoofColor;
    int buildingSize;
    bool buildingOutlineShow;
    int buildingOutlineSize;
    OutlineStyle buildingOutlineStyle;
    Gdiplus::Color buildingOutlineColor;
    int buildingOutlineOpacity;
    bool buildingTextureShow;
    int buildingTextureScale;
    int buildingTextureOpacity;
    wxString buildingTextureName;
    wxString buildingTextureCategory;
    Gdiplus::Color buildingTextureColor;
    bool buildingFillShow;
    int buildingFillOpacity;
    Gdiplus::Color buildingFillColor;

    // City wall (CCityWallProperties)
    int cityWallSize;  // also: wall tower
    // The wall tower has no property group of its own, so a new colour, roof or main texture for
    // city walls is also the new default for towers. Giving towers a different look means adding
    // fields and changing what the tower's record reads.
    Gdiplus::Color cityWallColor;  // also: wall tower
    bool cityWallRoofShow;  // also: wall tower
    int cityWallRoofSize;  // also: wall tower
    LightSourceAngle cityWallRoofShadeAngle;  // also: wall tower
    Gdiplus::Color cityWallRoofColor;  // also: wall tower
    bool cityWallRoofShade;  // also: wall tower
    // The first wall edge feeds the city wall only, while the members of the second edge, from its
    // switch to its outline colour, also feed the tower. The textures of both edges are again for
    // the city wall alone.
    bool cityWallWallEdgeShow;
    int cityWallWallEdgeSize;
    WallEdgeStyle cityWallWallEdgeStyle;
    Gdiplus::Color cityWallWallEdgeColor;
    bool cityWallWallEdgeShowOutline;
    Gdiplus::Color cityWallWallEdgeOutlineColor;
    bool cityWallWallEdge2Show;  // also: wall tower
    int cityWallWallEdge2Size;  // also: wall tower
    WallEdgeStyle cityWallWallEdge2Style;  // also: wall tower
    Gdiplus::Color cityWallWallEdge2Color;  // also: wall tower
    bool cityWallWallEdge2ShowOutline;  // also: wall tower
    Gdiplus::Color cityWallWallEdge2OutlineColor;  // also: wall tower
    bool cityWallTextureShow;  // also: wall tower
    int cityWallTextureOpacity;  // also: wall tower
    int cityWallTextureScale;  // also: wall tower
    wxString cityWallTextureName;  // also: wall tower
    wxString cityWallTextureCategory;  // also: wall tower
    Gdiplus::Color cityWallTextureColor;  // also: wall tower
    bool cityWallWallEdgeTextureShow;
    int cityWallWallEdgeTextureOpacity;
    int cityWallWallEdgeTextureScale;
    wxString cityWallWallEdgeTextureName;
    wxString cityWallWallEdgeTextureCategory;
    Gdiplus::Color cityWallWallEdgeTextureColor;
    bool cityWallWallEdge2TextureShow;
    int cityWallWallEdge2TextureOpacity;
    int cityWallWallEdge2TextureScale;
    wxString cityWallWallEdge2TextureName;
    wxString cityWallWallEdge2TextureCategory;
    Gdiplus::Color cityWallWallEdge2TextureColor;

    // Bridge (CBridgeProperties)
    int bridgeSize;
    bool bridgeShadowing;
    Gdiplus::Color bridgeColor;
    bool bridgeTextureShow;
    int bridgeTextureScale;
    int bridgeTextureOpacity;
    wxString bridgeTextureName;
    wxString bridgeTextureCategory;
    Gdiplus::Color bridgeTextureColor;
    bool bridgePlanksShow;
    int bridgePlanksWidth;
    // The width above holds a number whichever way this switch starts, so the two have to be read
    // together.
    bool bridgePlanksAutoWidth;
    Gdiplus::Color bridgePlanksColor;
    bool bridgeRailingShow;
    int bridgeRailingWidth;
    Gdiplus::Color bridgeRailingColor;
    bool bridgeTexture2Show;
    int bridgeTexture2Scale;
    int bridgeTexture2Opacity;
    wxString bridgeTexture2Name;
    wxString bridgeTexture2Category;
    Gdiplus::Color bridgeTexture2Color;
    bool bridgePostsShow;
    BridgePostShape bridgePostsShape;
    Gdiplus::Color bridgePostsColor;
    int bridgePostsWidth;
    bool bridgePostsShowOutline;
    Gdiplus::Color bridgePostsOutlineColor;

    // Creation tools (tool settings records)
    // CPointEditToolSettings
    int pointEditToolEditMode;
    // Modes, kinds, point sets and pen types of the tools are plain ints here, so the compiler
    // accepts any number. Before changing one, check it against the values that the tool's
    // settings record understands.
    int pointEditToolPointSet;
    bool pointEditToolControlLink;
    bool pointEditToolShowAll;
    // CBuildingToolSettings
    int buildingToolWidth;
    // The building tool has a width and height of its own and a FixedSize switch, which no other
    // tool group has. They are separate from toolRatioWidth and toolRatioHeight, which this tool
    // reads as well.
    int buildingToolHeight;
    int buildingToolBuildingShape;
    bool buildingToolFromCenter;
    bool buildingToolFixedRatio;
    bool buildingToolFixedSize;
    int buildingToolSides;
    bool buildingToolRotated;
    int buildingToolPenType;
    int buildingToolDrawMode;
    // CLegendToolSettings
    int legendToolPenType;
    int legendToolDrawMode;
    int legendToolShapeKind;
    int legendToolSides;
    bool legendToolFixedRatio;
    bool legendToolFromCenter;
    // CFeatureToolSettings
    int featureToolOrder;
    int featureToolCount;
    int featureToolPlacement;
    int featureToolMultiMode;
    int featureToolPenType;
    int featureToolHorizontalSpace;
    int featureToolVerticalSpace;
    // The size and rotation jitters are amounts, while the two flip jitters below are plain
    // switches.
    int featureToolSizeJitter;
    int featureToolRotationJitter;
    bool featureToolFlipXJitter;
    bool featureToolFlipYJitter;
    // CCorridorToolSettings
    int corridorToolPenType;
    bool corridorToolMerge;
    // CRoomToolSettings
    int roomToolDrawMode;
    int roomToolShapeKind;
    int roomToolSides;
    bool roomToolFixedRatio;
    bool roomToolFromCenter;
    int roomToolPenType;
    // CPoolToolSettings
    int poolToolPenType;
    int poolToolDrawMode;
    int poolToolShapeKind;
    int poolToolSides;
    bool poolToolFixedRatio;
    bool poolToolFromCenter;
    // CStructureToolSettings
    int structureToolPenType;
    int structureToolDrawMode;
    int structureToolShapeKind;
    int structureToolSides;
    bool structureToolFixedRatio;
    bool structureToolFromCenter;
    // CShapeToolSettings
    int shapeToolPenType;
    // The light source tool has no group of its own and takes its draw mode, side count and
    // fixed-ratio switch from the shape tool. It does not take the shape kind, the pen type or the
    // from-center switch, so only those three can be changed without touching lights.
    int shapeToolDrawMode;  // also: CLightSourceToolSettings
    int shapeToolShapeKind;
    int shapeToolSides;  // also: CLightSourceToolSettings
    bool shapeToolFixedRatio;  // also: CLightSourceToolSettings
    bool shapeToolFromCenter;
    // CPlotToolSettings
    int plotToolPenType;
    int plotToolDrawMode;
    int plotToolShapeKind;
    int plotToolSides;
    bool plotToolFixedRatio;
    bool plotToolFromCenter;
    // CCaveToolSettings
    int caveToolDrawMode;
    int caveToolPenType;
    // Amplitude, factor, the two Auto switches and tension recur as a set of five in ten tool
    // groups, from cave to label. Each group holds its own copy, so tuning one tool leaves the
    // other nine alone. The amplitude and factor are whole numbers and are filled even where the
    // Auto switches start on; the tension is a double.
    int caveToolAmplitude;
    int caveToolFactor;
    bool caveToolAutoAmplitude;
    bool caveToolAutoSegment;
    double caveToolTension;
    bool caveToolMerge;
    bool caveToolFollowing;
    // CRoadToolSettings
    int roadToolAmplitude;
    int roadToolFactor;
    int roadToolPenType;
    bool roadToolAutoAmplitude;
    bool roadToolAutoSegment;
    double roadToolTension;
    bool roadToolMerge;
    bool roadToolFollowing;
    int roadToolShapeKind;
    bool roadToolFromCenter;
    bool roadToolFixedRatio;
    int roadToolSides;
    // CPathToolSettings
    int pathToolPenType;
    bool pathToolMerge;
    bool pathToolFollowing;
    int pathToolShapeKind;
    bool pathToolFromCenter;
    bool pathToolFixedRatio;
    int pathToolSides;
    // CWallToolSettings
    int wallToolPenType;
    bool wallToolMerge;
    int wallToolShapeKind;
    bool wallToolFromCenter;
    bool wallToolFixedRatio;
    int wallToolSides;
    // CStairsToolSettings
    int stairsToolPenType;
    int stairsToolStairsKind;
    bool stairsToolMerge;
    bool stairsToolProportions;
    // CSearouteToolSettings
    int travelRouteToolPenType;
    bool travelRouteToolMerge;
    // Following is a separate switch in each tool group that has one. Corridor, wall, stairs,
    // bridge and city wall have a Merge switch without it, so the two cannot be assumed to come as
    // a pair.
    bool travelRouteToolFollowing;
    // CLineToolSettings
    int lineToolPenType;
    bool lineToolMerge;
    bool lineToolFollowing;
    // CRailroadToolSettings
    int railroadToolPenType;
    bool railroadToolMerge;
    bool railroadToolFollowing;
    int railroadToolShapeKind;
    bool railroadToolFromCenter;
    bool railroadToolFixedRatio;
    int railroadToolSides;
    // CRiverToolSettings
    int riverToolAmplitude;
    int riverToolFactor;
    int riverToolPenType;
    // This switch and riverToolBranch have no counterpart in the other tool groups, so code shared
    // between the line-like tools cannot count on them.
    bool riverToolDelta;
    int riverToolBranch;
    bool riverToolMerge;
    bool riverToolAutoAmplitude;
    bool riverToolAutoSegment;
    double riverToolTension;
    bool riverToolFollowing;
    int riverToolShapeKind;
    bool riverToolFromCenter;
    bool riverToolFixedRatio;
    int riverToolSides;
    // CStreamToolSettings
    int streamToolPenType;
    bool streamToolMerge;
    bool streamToolFollowing;
    int streamToolShapeKind;
    bool streamToolFromCenter;
    bool streamToolFixedRatio;
    int streamToolSides;
    // CRegionToolSettings
    int regionToolDrawMode;  // also: CContourRegionToolSettings
    // The contour region tool reads all eight members of this group, so the two tools cannot start
    // differently until one of them gets fields of its own.
    int regionToolAmplitude;  // also: CContourRegionToolSettings
    int regionToolFactor;  // also: CContourRegionToolSettings
    int regionToolPenType;  // also: CContourRegionToolSettings
    bool regionToolAutoAmplitude;  // also: CContourRegionToolSettings
    bool regionToolAutoSegment;  // also: CContourRegionToolSettings
    double regionToolTension;  // also: CContourRegionToolSettings
    bool regionToolFollowing;  // also: CContourRegionToolSettings
    // CZoneToolSettings
    int zoneToolDrawMode;
    int zoneToolAmplitude;
    int zoneToolFactor;
    int zoneToolPenType;
    bool zoneToolAutoAmplitude;
    bool zoneToolAutoSegment;
    double zoneToolTension;
    bool zoneToolFollowing;
    // With these four shape members the zone tool has everything the region tool has and more. It
    // shares nothing with that group, though: a change to the region tool does not reach zones.
    int zoneToolShapeKind;
    bool zoneToolFromCenter;
    bool zoneToolFixedRatio;
    int zoneToolSides;
    // CBoundaryToolSettings
    int boundaryToolDrawMode;
    int boundaryToolPenType;
    int boundaryToolAmplitude;
    int boundaryToolFactor;
    bool boundaryToolAutoAmplitude;
    bool boundaryToolAutoSegment;
    double boundaryToolTension;
    bool boundaryToolFollowing;
    // CLakeToolSettings
    int lakeToolDrawMode;
    int lakeToolAmplitude;
    int lakeToolFactor;
    bool lakeToolAutoAmplitude;
    bool lakeToolAutoSegment;
    int lakeToolPenType;
    double lakeToolTension;
    bool lakeToolFollowing;
    // CLandmassToolSettings
    int landmassToolDrawMode;
    // The point edit tool has no such members of its own and borrows five from here: amplitude,
    // factor, both Auto switches and tension. Tuning how landmasses are drawn therefore also
    // changes how point editing starts.
    int landmassToolAmplitude;  // also: CPointEditToolSettings
    int landmassToolFactor;  // also: CPointEditToolSettings
    bool landmassToolAutoAmplitude;  // also: CPointEditToolSettings
    bool landmassToolAutoSegment;  // also: CPointEditToolSettings
    int landmassToolPenType;
    double landmassToolTension;  // also: CPointEditToolSettings
    // The minimum size and the density, like the draw mode and pen type above, are read by the
    // landmass tool alone and can be changed without affecting point editing.
    int landmassToolMinSize;
    int landmassToolDensity;
    // CPartitionToolSettings
    int partitionToolAmplitude;
    int partitionToolFactor;
    bool partitionToolAutoAmplitude;
    bool partitionToolAutoSegment;
    int partitionToolPenType;
    double partitionToolTension;
    // CLabelToolSettings
    int labelToolLabelKind;
    int labelToolAmplitude;
    int labelToolFactor;
    int labelToolPenType;
    bool labelToolAutoAmplitude;
    bool labelToolAutoSegment;
    double labelToolTension;
    bool labelToolFollowing;
    // CBridgeToolSettings
    int bridgeToolPenType;
    bool bridgeToolMerge;
    // CCityWallToolSettings
    int cityWallToolPenType;
    bool cityWallToolMerge;
    int cityWallToolShapeKind;
    bool cityWallToolFromCenter;
    bool cityWallToolFixedRatio;
    int cityWallToolSides;
    // CWallTowerToolSettings
    int wallTowerToolShapeKind;
    // The tower's tool has its own shape kind and side count even though its properties come from
    // the city wall group. A change to cityWallToolSides does not reach it.
    int wallTowerToolSides;
    // CZoomToolSettings
    double zoomToolValue;
    bool zoomToolDragging;
    // CMeasureToolSettings
    bool measureToolMode;
    bool measureToolFollowing;
    // A plain int, whereas the map's own units above are typed as SizeUnit. A conversion from int
    // to that enumeration needs an explicit cast.
    int measureToolUnit;

private:
    // An empty tag type whose only job is to give the filling constructor a signature different
    // from the public CDefaults(), which copies the kept set. As the tag is private, code outside
    // the class cannot request a fresh fill and bypass that set.
    struct Fill {};
    // Fills every field from the literals.
    explicit CDefaults(Fill);
};
