/*
 * Holds the plain data that passes between callers, the wrapper classes and libgdiplus. The
 * typedefs fix the number widths and the enumerations carry the flat API's own numbers, so values
 * cross the boundary without translation. Points and rectangles come in an INT and a REAL form;
 * the INT form converts implicitly to REAL, and there is no conversion back. Structures whose
 * address goes to the library depend on their field order. The rectangle helpers work on signed
 * sizes and do not normalise them.
 */
#pragma once
// GDI+ value types and enumerations, as the flat API and the wrapper classes use them.
// Written from the public GDI+ flat API documentation.

#include <cstdint>
#include <cstddef>
#include <algorithm>

namespace Gdiplus {

// Single precision holds whole numbers exactly up to 2^24 (16,777,216); INT coordinates beyond
// that may be rounded when they become REAL.
typedef float REAL;
typedef int INT;
typedef unsigned int UINT;
typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint32_t ARGB;
typedef std::uint32_t UINT32;
typedef std::int16_t INT16;
typedef std::uint16_t UINT16;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t UINT_PTR;
typedef char16_t WCHAR;   // GDI+ strings are UTF-16
// A saved state and a container are both plain UINT, so the compiler does not tell them apart: a
// value from Save belongs in Restore, one from BeginContainer in EndContainer.
typedef UINT GraphicsState;
typedef UINT GraphicsContainer;
typedef unsigned short LANGID;

constexpr REAL FlatnessDefault = 1.0f / 4.0f;   // the flatness GDI+ uses when none is given
constexpr INT LF_FACESIZE = 32;                 // family name buffer, terminator included
constexpr LANGID LANG_NEUTRAL = 0;

// These are the numbers the flat functions return, so a native result is passed on as it is. The
// wrappers also answer with some of them on their own account, for instance InvalidParameter for a
// null argument.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21
};
typedef Status GpStatus;

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// The low three bits hold the kind of point and the higher bits are flags, so the kind must be
// masked out before it is compared. A type byte of 0x83 masked with 0x07 gives 3, a Bezier point,
// and its 0x80 bit closes the subpath.
enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
    PathPointTypeBezier3 = 3
};

enum Unit {
    UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3,
    UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6
};
typedef Unit GpUnit;

// With Prepend the new operation acts on a point before the existing transform, with Append after
// it.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum CombineMode {
    CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2,
    CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5
};

// The common scale from which the enumerations below take their first four values; changing a
// number here changes them too.
enum QualityMode { QualityModeInvalid = -1, QualityModeDefault = 0, QualityModeLow = 1, QualityModeHigh = 2 };

enum SmoothingMode {
    SmoothingModeInvalid = QualityModeInvalid,
    SmoothingModeDefault = QualityModeDefault,
    SmoothingModeHighSpeed = QualityModeLow,
    SmoothingModeHighQuality = QualityModeHigh,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // Shares its value with SmoothingModeAntiAlias, so a switch cannot have a case for both.
    SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
    SmoothingModeAntiAlias8x8 = 5
};

enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

enum CompositingQuality {
    CompositingQualityInvalid = QualityModeInvalid,
    CompositingQualityDefault = QualityModeDefault,
    CompositingQualityHighSpeed = QualityModeLow,
    CompositingQualityHighQuality = QualityModeHigh,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4
};

enum InterpolationMode {
    InterpolationModeInvalid = QualityModeInvalid,
    InterpolationModeDefault = QualityModeDefault,
    InterpolationModeLowQuality = QualityModeLow,
    InterpolationModeHighQuality = QualityModeHigh,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};

enum PixelOffsetMode {
    PixelOffsetModeInvalid = QualityModeInvalid,
    PixelOffsetModeDefault = QualityModeDefault,
    PixelOffsetModeHighSpeed = QualityModeLow,
    PixelOffsetModeHighQuality = QualityModeHigh,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};

enum FlushIntention { FlushIntentionFlush = 0, FlushIntentionSync = 1 };

enum DashStyle {
    DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3,
    DashStyleDashDotDot = 4, DashStyleCustom = 5
};

enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };

// The high four bits separate anchors from plain caps: 0x14 & 0xf0 is 0x10, an arrow anchor, while
// 0x02 & 0xf0 is 0, a round cap.
enum LineCap {
    LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3,
    LineCapNoAnchor = 0x10, LineCapSquareAnchor = 0x11, LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13, LineCapArrowAnchor = 0x14, LineCapCustom = 0xff,
    LineCapAnchorMask = 0xf0
};

enum CustomLineCapType { CustomLineCapTypeDefault = 0, CustomLineCapTypeAdjustableArrow = 1 };

enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };

enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

// Values 0 to 4 match those of BrushType for the same kind of fill.
enum PenType {
    PenTypeSolidColor = 0, PenTypeHatchFill = 1, PenTypeTextureFill = 2,
    PenTypePathGradient = 3, PenTypeLinearGradient = 4, PenTypeUnknown = -1
};

enum BrushType {
    BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3, BrushTypeLinearGradient = 4
};

enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3
};

// The values are bits: bold italic is 1 | 2 = 3, and bold underlined would be 1 | 4 = 5, which has
// no name here. Combining two names with | yields an int that must be cast back.
enum FontStyle {
    FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3,
    FontStyleUnderline = 4, FontStyleStrikeout = 8
};

enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

// Independent bits that may be combined; since the enumeration is unscoped, the combination is an
// int.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000
};

enum StringTrimming {
    StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4, StringTrimmingEllipsisPath = 5
};

enum HotkeyPrefix { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };

// Also bits: reading and writing together is 1 | 2 = 3.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1, ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3, ColorAdjustTypeText = 4, ColorAdjustTypeCount = 5, ColorAdjustTypeAny = 6
};

enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };

// Four rotations with and without a horizontal flip cover all the cases. A vertical flip equals a
// half turn followed by a horizontal flip, and flipping both ways equals the half turn alone,
// hence the aliases.
enum RotateFlipType {
    RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
    RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7,
    RotateNoneFlipY = Rotate180FlipX, RotateNoneFlipXY = Rotate180FlipNone
};

// The numbers follow from the position in the list, counted from 0, and go to the library as they
// are. Inserting or moving a name would renumber the styles after it and select other patterns.
enum HatchStyle {
    HatchStyleHorizontal = 0, HatchStyleVertical, HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal,
    HatchStyleCross, HatchStyleDiagonalCross, HatchStyle05Percent, HatchStyle10Percent, HatchStyle20Percent,
    HatchStyle25Percent, HatchStyle30Percent, HatchStyle40Percent, HatchStyle50Percent, HatchStyle60Percent,
    HatchStyle70Percent, HatchStyle75Percent, HatchStyle80Percent, HatchStyle90Percent,
    HatchStyleLightDownwardDiagonal, HatchStyleLightUpwardDiagonal, HatchStyleDarkDownwardDiagonal,
    HatchStyleDarkUpwardDiagonal, HatchStyleWideDownwardDiagonal, HatchStyleWideUpwardDiagonal,
    HatchStyleLightVertical, HatchStyleLightHorizontal, HatchStyleNarrowVertical, HatchStyleNarrowHorizontal,
    HatchStyleDarkVertical, HatchStyleDarkHorizontal, HatchStyleDashedDownwardDiagonal,
    HatchStyleDashedUpwardDiagonal, HatchStyleDashedHorizontal, HatchStyleDashedVertical, HatchStyleSmallConfetti,
    HatchStyleLargeConfetti, HatchStyleZigZag, HatchStyleWave, HatchStyleDiagonalBrick, HatchStyleHorizontalBrick,
    HatchStyleWeave, HatchStylePlaid, HatchStyleDivot, HatchStyleDottedGrid, HatchStyleDottedDiamond,
    HatchStyleShingle, HatchStyleTrellis, HatchStyleSphere, HatchStyleSmallGrid, HatchStyleSmallCheckerBoard,
    HatchStyleLargeCheckerBoard, HatchStyleOutlinedDiamond, HatchStyleSolidDiamond,
    // Reaches 53 by counting, which makes HatchStyleMax 52. The names after it are aliases and add
    // no styles.
    HatchStyleTotal,
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    HatchStyleMax = HatchStyleTotal - 1
};

enum GenericFontFamily { GenericFontFamilySerif = 0, GenericFontFamilySansSerif = 1, GenericFontFamilyMonospace = 2 };

enum WarpMode { WarpModePerspective = 0, WarpModeBilinear = 1 };

enum CoordinateSpace { CoordinateSpaceWorld = 0, CoordinateSpacePage = 1, CoordinateSpaceDevice = 2 };

// A format packs three things: an index in the low byte, the bits per pixel in the next byte, and
// flags from 0x00010000 upwards.
typedef INT PixelFormat;
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatExtended = 0x00100000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormatDontCare = 0;
constexpr PixelFormat PixelFormat1bppIndexed = (1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI);
constexpr PixelFormat PixelFormat4bppIndexed = (2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI);
constexpr PixelFormat PixelFormat8bppIndexed = (3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI);
constexpr PixelFormat PixelFormat24bppRGB = (8 | (24 << 8) | PixelFormatGDI);
constexpr PixelFormat PixelFormat32bppRGB = (9 | (32 << 8) | PixelFormatGDI);
// Works out as 0x0A | 0x2000 | 0x40000 | 0x20000 | 0x200000 = 0x26200A.
constexpr PixelFormat PixelFormat32bppARGB = (10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical);
constexpr PixelFormat PixelFormat32bppPARGB = (11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI);

// Shifts the index away and masks the flags off. For PixelFormat24bppRGB, 0x21808 >> 8 is 0x218,
// and & 0xff leaves 0x18 = 24 bits, not bytes.
inline UINT GetPixelFormatSize(PixelFormat f) { return (f >> 8) & 0xff; }

// ------------------------------------------------------------------ value types

class SizeF {
public:
    SizeF() : Width(0), Height(0) {}
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
    SizeF operator+(const SizeF& s) const { return SizeF(Width + s.Width, Height + s.Height); }
    SizeF operator-(const SizeF& s) const { return SizeF(Width - s.Width, Height - s.Height); }
    // Compares the floats exactly, without a tolerance, so sizes that differ by a rounding error
    // are unequal. The other REAL types here compare in the same way.
    BOOL Equals(const SizeF& s) const { return Width == s.Width && Height == s.Height; }
    // Needs both sides to be zero, unlike the rectangles' IsEmptyArea, for which one side that is
    // zero or negative is enough.
    BOOL Empty() const { return Width == 0 && Height == 0; }
    REAL Width, Height;
};

class Size {
public:
    Size() : Width(0), Height(0) {}
    Size(INT w, INT h) : Width(w), Height(h) {}
    BOOL Equals(const Size& s) const { return Width == s.Width && Height == s.Height; }
    INT Width, Height;
};

// Declared ahead because PointF converts from Point, which is defined after it.
class Point;

class PointF {
public:
    PointF() : X(0), Y(0) {}
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    explicit PointF(const SizeF& s) : X(s.Width), Y(s.Height) {}
    // Not explicit, so a Point can be passed where a PointF is expected. The body has to wait
    // until Point is complete and follows that class.
    inline PointF(const Point& p);
    PointF operator+(const PointF& p) const { return PointF(X + p.X, Y + p.Y); }
    PointF operator-(const PointF& p) const { return PointF(X - p.X, Y - p.Y); }
    BOOL Equals(const PointF& p) const { return X == p.X && Y == p.Y; }
    bool operator==(const PointF& p) const { return X == p.X && Y == p.Y; }
    bool operator!=(const PointF& p) const { return !(*this == p); }
    REAL X, Y;
};

class Point {
public:
    Point() : X(0), Y(0) {}
    Point(INT x, INT y) : X(x), Y(y) {}
    explicit Point(const Size& s) : X(s.Width), Y(s.Height) {}
    Point operator+(const Point& p) const { return Point(X + p.X, Y + p.Y); }
    Point operator-(const Point& p) const { return Point(X - p.X, Y - p.Y); }
    BOOL Equals(const Point& p) const { return X == p.X && Y == p.Y; }
    bool operator==(const Point& p) const { return X == p.X && Y == p.Y; }
    bool operator!=(const Point& p) const { return !(*this == p); }
    INT X, Y;
};

inline PointF::PointF(const Point& p) : X(REAL(p.X)), Y(REAL(p.Y)) {}

class Rect;

class RectF {
public:
    RectF() : X(0), Y(0), Width(0), Height(0) {}
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    RectF(const PointF& p, const SizeF& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
    inline RectF(const Rect& r);
    // The caller owns the copy and must delete it.
    RectF* Clone() const { return new RectF(X, Y, Width, Height); }
    void GetLocation(PointF* p) const { p->X = X; p->Y = Y; }
    void GetSize(SizeF* s) const { s->Width = Width; s->Height = Height; }
    void GetBounds(RectF* r) const { *r = *this; }
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    // A negative size counts as empty, so a mirrored rectangle has no area by this test.
    BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    BOOL Equals(const RectF& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not: with X = 0
    // and Width = 10, x = 0 is inside and x = 10 is outside. Adjoining rectangles thus never both
    // claim a point on their common edge.
    BOOL Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const PointF& p) const { return Contains(p.X, p.Y); }
    // Shared edges count as inside here, so a rectangle contains itself, although its right and
    // bottom edges fail the point test above.
    BOOL Contains(const RectF& r) const
    {
        return X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom();
    }
    // Moves all four sides outwards: (10, 10, 20, 20) inflated by 5 becomes (5, 5, 30, 30).
    // Negative amounts shrink it, and may take the size below zero.
    void Inflate(REAL dx, REAL dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    void Inflate(const PointF& p) { Inflate(p.X, p.Y); }
    // Passes this object as both result and operand, which relies on the static version reading
    // its inputs before it writes.
    BOOL Intersect(const RectF& r) { return Intersect(*this, *this, r); }
    // The four edges are computed before c is written, so c may be the same object as a or b. For
    // disjoint inputs c is still overwritten: spans 0 to 10 and 20 to 30 give left 20 and width
    // -10, and the return value is false. Callers must test the result before they use c.
    static BOOL Intersect(RectF& c, const RectF& a, const RectF& b)
    {
        REAL right = std::min(a.GetRight(), b.GetRight());
        REAL bottom = std::min(a.GetBottom(), b.GetBottom());
        REAL left = std::max(a.GetLeft(), b.GetLeft());
        REAL top = std::max(a.GetTop(), b.GetTop());
        c.X = left; c.Y = top; c.Width = right - left; c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    // The comparisons are strict, so rectangles that only touch along an edge do not intersect.
    BOOL IntersectsWith(const RectF& r) const
    {
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() && GetBottom() > r.GetTop();
    }
    // Gives the bounding box of both inputs, and an empty input still stretches it: (0, 0, 0, 0)
    // with (10, 10, 5, 5) gives (0, 0, 15, 15). As with Intersect, c may alias an input.
    static BOOL Union(RectF& c, const RectF& a, const RectF& b)
    {
        REAL right = std::max(a.GetRight(), b.GetRight());
        REAL bottom = std::max(a.GetBottom(), b.GetBottom());
        REAL left = std::min(a.GetLeft(), b.GetLeft());
        REAL top = std::min(a.GetTop(), b.GetTop());
        c.X = left; c.Y = top; c.Width = right - left; c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    void Offset(const PointF& p) { Offset(p.X, p.Y); }
    void Offset(REAL dx, REAL dy) { X += dx; Y += dy; }
    REAL X, Y, Width, Height;
};

// The INT counterpart of RectF, with the same edge rules. The edges are plain INT sums, so X +
// Width and Y + Height have to stay within the INT range.
class Rect {
public:
    Rect() : X(0), Y(0), Width(0), Height(0) {}
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
    Rect(const Point& p, const Size& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
    Rect* Clone() const { return new Rect(X, Y, Width, Height); }
    void GetLocation(Point* p) const { p->X = X; p->Y = Y; }
    void GetSize(Size* s) const { s->Width = Width; s->Height = Height; }
    void GetBounds(Rect* r) const { *r = *this; }
    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
    BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    BOOL Equals(const Rect& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    BOOL Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const Point& p) const { return Contains(p.X, p.Y); }
    BOOL Contains(const Rect& r) const
    {
        return X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom();
    }
    void Inflate(INT dx, INT dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    BOOL Intersect(const Rect& r) { return Intersect(*this, *this, r); }
    // Like the REAL version, finishes reading a and b before it writes c, and leaves a zero or
    // negative size in c when there is no overlap.
    static BOOL Intersect(Rect& c, const Rect& a, const Rect& b)
    {
        INT right = std::min(a.GetRight(), b.GetRight());
        INT bottom = std::min(a.GetBottom(), b.GetBottom());
        INT left = std::max(a.GetLeft(), b.GetLeft());
        INT top = std::max(a.GetTop(), b.GetTop());
        c.X = left; c.Y = top; c.Width = right - left; c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    BOOL IntersectsWith(const Rect& r) const
    {
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() && GetBottom() > r.GetTop();
    }
    static BOOL Union(Rect& c, const Rect& a, const Rect& b)
    {
        INT right = std::max(a.GetRight(), b.GetRight());
        INT bottom = std::max(a.GetBottom(), b.GetBottom());
        INT left = std::min(a.GetLeft(), b.GetLeft());
        INT top = std::min(a.GetTop(), b.GetTop());
        c.X = left; c.Y = top; c.Width = right - left; c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    void Offset(const Point& p) { Offset(p.X, p.Y); }
    void Offset(INT dx, INT dy) { X += dx; Y += dy; }
    INT X, Y, Width, Height;
};

inline RectF::RectF(const Rect& r) : X(REAL(r.X)), Y(REAL(r.Y)), Width(REAL(r.Width)), Height(REAL(r.Height)) {}

// One 32-bit value, 0xAARRGGBB, is the whole state; the channels are shifted out of it on request
// and are not premultiplied by the alpha.
class Color {
public:
    enum : ARGB {
        AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0,
        AlphaMask = 0xff000000, RedMask = 0x00ff0000, GreenMask = 0x0000ff00, BlueMask = 0x000000ff
    };
    // Green is the half-bright 0x008000 and Lime the full green channel. Transparent is white with
    // alpha 0, so its colour channels are not zero.
    enum : ARGB {
        Black = 0xff000000, White = 0xffffffff, Red = 0xffff0000, Green = 0xff008000, Blue = 0xff0000ff,
        Lime = 0xff00ff00, Yellow = 0xffffff00, Gray = 0xff808080, Transparent = 0x00ffffff
    };
    Color() : Argb(Black) {}
    Color(BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(a, r, g, b)) {}
    // Converts implicitly from a raw value, whose top byte is the alpha: 0x00ff0000 is a fully
    // transparent red, not an opaque one.
    Color(ARGB argb) : Argb(argb) {}
    // The cast to BYTE drops the bits above the wanted channel, which is why the getters need no
    // mask.
    BYTE GetAlpha() const { return BYTE(Argb >> AlphaShift); }
    BYTE GetA() const { return GetAlpha(); }
    BYTE GetRed() const { return BYTE(Argb >> RedShift); }
    BYTE GetR() const { return GetRed(); }
    BYTE GetGreen() const { return BYTE(Argb >> GreenShift); }
    BYTE GetG() const { return GetGreen(); }
    BYTE GetBlue() const { return BYTE(Argb >> BlueShift); }
    BYTE GetB() const { return GetBlue(); }
    ARGB GetValue() const { return Argb; }
    void SetValue(ARGB argb) { Argb = argb; }
    // The channels are widened to ARGB before the shift, because a BYTE would be promoted to
    // signed int, where 255 << 24 does not fit. MakeARGB(255, 0, 128, 0) gives 0xff008000.
    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        return (ARGB(a) << AlphaShift) | (ARGB(r) << RedShift) | (ARGB(g) << GreenShift) | (ARGB(b) << BlueShift);
    }
    bool operator==(const Color& c) const { return Argb == c.Argb; }
    bool operator!=(const Color& c) const { return Argb != c.Argb; }
protected:
    ARGB Argb;
};

// GDI+ multiplies the row vector (red, green, blue, alpha, 1) by this matrix, so the fifth row
// holds the amounts added to the channels.
struct ColorMatrix {
    REAL m[5][5];
};

struct CharacterRange {
    CharacterRange() : First(0), Length(0) {}
    CharacterRange(INT first, INT length) : First(first), Length(length) {}
    INT First;
    INT Length;
};

// The library fills this structure through its address, so the order and types of the fields are
// part of the binary interface.
class BitmapData {
public:
    UINT Width = 0;
    UINT Height = 0;
    // Bytes from one row to the next; in GDI+ it is negative for a bottom-up image, so step
    // between rows with signed arithmetic.
    INT Stride = 0;
    // The type is qualified because the member has the same name and would otherwise hide it.
    Gdiplus::PixelFormat PixelFormat = 0;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
    // libgdiplus writes its lock state (palette, resolution, locked area, ...) after the public
    // fields, 88 bytes in all: this room keeps those writes inside the object.
    std::uint64_t LibraryState[8] = {};
};
static_assert(sizeof(BitmapData) >= 88, "room for libgdiplus's lock state");

// A path's points and types as one block (GraphicsPath::GetPathData fills it; it owns its arrays).
class PathData {
public:
    // Starts empty, and the destructor's delete[] accepts the null pointers. Whoever fills the
    // arrays must allocate them with new[]. Copying is disabled because two objects would delete
    // the same arrays.
    PathData() = default;
    ~PathData() { delete[] Points; delete[] Types; }
    PathData(const PathData&) = delete;
    PathData& operator=(const PathData&) = delete;
    // The number of entries in Points and equally in Types, which run in parallel.
    INT Count = 0;
    PointF* Points = nullptr;
    BYTE* Types = nullptr;
};

// The defaults ask for version 1 of the interface, with no debug callback and nothing suppressed.
struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = 0;
    BOOL SuppressExternalCodecs = 0;
};

struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

} // namespace Gdiplus
