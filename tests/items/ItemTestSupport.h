#pragma once
// Small fake items for the item base tests: a leaf that owns an item path and answers bounds,
// pen width and widths from plain fields, and a parent with one child list per kind.
#include <map>
#include <memory>
#include <vector>

#include "items/core/parent/ParentItem.h"
#include "properties/dungeon/WallProperties.h"

namespace itemtest {

// A rectangle figure (closed).
inline void AddRect(Gdiplus::GraphicsPath& path, float x, float y, float w, float h)
{
    path.StartFigure();
    path.AddRectangle(Gdiplus::RectF(x, y, w, h));
    path.CloseFigure();
}

// An open polyline figure.
inline void AddLine(Gdiplus::GraphicsPath& path, std::vector<Gdiplus::PointF> points)
{
    path.StartFigure();
    path.AddLines(points.data(), static_cast<Gdiplus::INT>(points.size()));
}

inline std::vector<Gdiplus::PointF> Points(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<Gdiplus::INT>(points.size()));
    return points;
}

inline std::vector<Gdiplus::BYTE> Types(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(path->GetPointCount()));
    if (!types.empty())
        path->GetPathTypes(types.data(), static_cast<Gdiplus::INT>(types.size()));
    return types;
}

inline Gdiplus::RectF Bounds(Gdiplus::GraphicsPath* path)
{
    Gdiplus::RectF b;
    path->GetBounds(&b);
    return b;
}

// GetAllChildrenVector of a fake parent with one list per kind: the light sources first, then
// every other list in increasing kind.
inline void AppendChildrenLightsFirst(std::map<ItemType, std::vector<CItem*>>& lists, std::vector<CItem*>* children)
{
    auto lights = lists.find(ITEM_LIGHT_SOURCE);
    if (lights != lists.end())
        children->insert(children->end(), lights->second.begin(), lights->second.end());
    for (auto& [kind, list] : lists)
        if (kind != ITEM_LIGHT_SOURCE)
            children->insert(children->end(), list.begin(), list.end());
}

// GetAllParentsVector of such a parent: those of its children (GetAllChildrenVector) that are
// parents, in that order.
inline void AppendChildParents(CItem& parent, std::vector<CParentItem*>* parents)
{
    std::vector<CItem*> children;
    parent.GetAllChildrenVector(&children);
    for (CItem* child : children)
        if (auto* nested = dynamic_cast<CParentItem*>(child))
            parents->push_back(nested);
}

// The Draw of the fake items: fills the path in the colour, scaled and, on the item's own
// bitmap, offset to the corner of its bounds.
inline void FillScaled(CItem& item, Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, bool ownBitmap,
                       double scale, const Gdiplus::Color& colour)
{
    std::unique_ptr<Gdiplus::GraphicsPath> copy(path->Clone());
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    if (ownBitmap) {
        const Gdiplus::RectF b = item.GetBounds(false);
        m.Translate(-b.X, -b.Y);
    }
    copy->Transform(&m);
    Gdiplus::SolidBrush brush(colour);
    graphics->FillPath(&brush, copy.get());
}

// The fake leaves and parents destroyed so far, whatever item class they stand on.
struct CFakeItemCount {
    static inline int destroyed = 0;
};
struct CFakeParentCount {
    static inline int destroyed = 0;
};

// A leaf item whose geometry is an owned item path; bounds are those of the flattened path.
// Base is CItem, or the class of the kind the fake stands for (a feature, a label, a lake ...).
template <class Base>
class CFakeItemOf : public Base, public CFakeItemCount
{
public:
    CFakeItemOf(ItemType type, PathKind kind)
        : itemPath(new Gdiplus::GraphicsPath())
    {
        this->itemType = type;
        this->pathType = kind;
    }
    CFakeItemOf(const CFakeItemOf& source)
        : Base(source)
        , itemPath(source.itemPath->Clone())
        , penWidth(source.penWidth)
        , startWidths(source.startWidths)
        , forcedSelectedPath(source.forcedSelectedPath)
    {
        this->itemType = source.itemType;
        this->selected = source.selected;
    }
    // The base assignment (the target keeps its kind), then the fake's own fields.
    CFakeItemOf& operator=(const CFakeItemOf& source)
    {
        Base::operator=(source);
        if (this != &source) {
            delete itemPath;
            itemPath = source.itemPath->Clone();
            penWidth = source.penWidth;
            startWidths = source.startWidths;
        }
        return *this;
    }
    ~CFakeItemOf() override
    {
        delete itemPath;
        ++destroyed;
    }

    CItem* Clone() override { return new CFakeItemOf(*this); }
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    double GetPenWidth() override { return penWidth; }
    std::vector<int> GetPathStartWidths() override { return startWidths; }
    CItemProperties* GetProperties() override { return record.get(); }

    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        if (itemPath->GetPointCount() == 0)
            return Gdiplus::RectF(0, 0, 0, 0);
        std::unique_ptr<Gdiplus::GraphicsPath> copy(itemPath->Clone());
        copy->Flatten(nullptr, 0.25f);
        if (unrotated && this->rotationAngle != 0.0) {
            Gdiplus::Matrix back;
            back.RotateAt(static_cast<Gdiplus::REAL>(-this->rotationAngle), this->FindCentroid(nullptr));
            copy->Transform(&back);
        }
        return Bounds(copy.get());
    }

    // Open items hit-test their stroke: the widened subpaths, one width each.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override
    {
        if (this->pathType != PATH_KIND_OPEN) {
            Base::GetPerimeterPath(out, kind);
            return;
        }
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(penWidth));
        this->GetPerimeterPathOpenPathMultiWidth(out, kind, startWidths, &pen);
    }

    int GetSelectedPath(Gdiplus::PointF point) override
    {
        return forcedSelectedPath != -2 ? forcedSelectedPath : Base::GetSelectedPath(point);
    }

    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        ++preRenders;
        Base::PreRenderItem(live, name, rect);
    }

    // Fills the item path in opaque red, offset to the bitmap's corner.
    void Draw(Gdiplus::Graphics* graphics, bool, bool ownBitmap, double scale) override
    {
        FillScaled(*this, graphics, itemPath, ownBitmap, scale, Gdiplus::Color(255, 255, 0, 0));
    }

    Gdiplus::GraphicsPath* itemPath;
    double penWidth = 0.0;
    std::vector<int> startWidths;
    int forcedSelectedPath = -2;  // -2: the base answer
    int preRenders = 0;
    std::shared_ptr<CItemProperties> record;
};

using CFakeItem = CFakeItemOf<CItem>;

// A parent with one owned child list per kind it is given. Base is CParentItem, or the class of
// the parent kind the fake stands for (a legend).
template <class Base>
class CFakeParentOf : public Base, public CFakeParentCount
{
public:
    explicit CFakeParentOf(std::vector<ItemType> kinds)
    {
        this->itemType = ITEM_CLOSED_AREA;
        this->pathType = PATH_KIND_CLOSED;
        for (ItemType k : kinds)
            lists[k];
    }
    ~CFakeParentOf() override
    {
        for (auto& [kind, list] : lists)
            for (CItem* child : list)
                delete child;
        ++destroyed;
    }
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override
    {
        auto it = lists.find(type);
        return it == lists.end() ? nullptr : &it->second;
    }

    std::map<ItemType, std::vector<CItem*>> lists;
};

using CFakeParent = CFakeParentOf<CParentItem>;

// A view context with the given tool.
inline CAppData Context(ToolSubType tool, Gdiplus::PointF point = Gdiplus::PointF(-1, -1))
{
    CAppData data;
    data.m_nToolSubType = tool;
    data.m_ptDown = point;
    return data;
}

} // namespace itemtest
