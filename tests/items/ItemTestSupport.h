#pragma once
// Small fake items for the item base tests: a leaf that owns an item path and answers bounds,
// pen width and widths from plain fields, and a parent with one child list per kind.
#include <map>
#include <memory>
#include <vector>

#include "items/ParentItem.h"
#include "properties/WallProperties.h"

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

// A leaf item whose geometry is an owned item path; bounds are those of the flattened path.
class CFakeItem : public CItem
{
public:
    static inline int destroyed = 0;

    CFakeItem(ItemType type, PathKind kind)
        : itemPath(new Gdiplus::GraphicsPath())
    {
        itemType = type;
        pathType = kind;
    }
    CFakeItem(const CFakeItem& source)
        : CItem(source)
        , itemPath(source.itemPath->Clone())
        , penWidth(source.penWidth)
        , startWidths(source.startWidths)
        , forcedSelectedPath(source.forcedSelectedPath)
    {
        itemType = source.itemType;
        selected = source.selected;
    }
    // The base assignment (the target keeps its kind), then the fake's own fields.
    CFakeItem& operator=(const CFakeItem& source)
    {
        CItem::operator=(source);
        if (this != &source) {
            delete itemPath;
            itemPath = source.itemPath->Clone();
            penWidth = source.penWidth;
            startWidths = source.startWidths;
        }
        return *this;
    }
    ~CFakeItem() override
    {
        delete itemPath;
        ++destroyed;
    }

    CItem* Clone() override { return new CFakeItem(*this); }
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
        if (unrotated && rotationAngle != 0.0) {
            Gdiplus::Matrix back;
            back.RotateAt(static_cast<Gdiplus::REAL>(-rotationAngle), FindCentroid(nullptr));
            copy->Transform(&back);
        }
        return Bounds(copy.get());
    }

    // Open items hit-test their stroke: the widened subpaths, one width each.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override
    {
        if (pathType != PATH_KIND_OPEN) {
            CItem::GetPerimeterPath(out, kind);
            return;
        }
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(penWidth));
        GetPerimeterPathOpenPathMultiWidth(out, kind, startWidths, &pen);
    }

    int GetSelectedPath(Gdiplus::PointF point) override
    {
        return forcedSelectedPath != -2 ? forcedSelectedPath : CItem::GetSelectedPath(point);
    }

    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        ++preRenders;
        CItem::PreRenderItem(live, name, rect);
    }

    // Fills the item path in opaque red, offset to the bitmap's corner.
    void Draw(Gdiplus::Graphics* graphics, bool, bool ownBitmap, double scale) override
    {
        std::unique_ptr<Gdiplus::GraphicsPath> copy(itemPath->Clone());
        Gdiplus::Matrix m;
        m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
        if (ownBitmap) {
            const Gdiplus::RectF b = GetBounds(false);
            m.Translate(-b.X, -b.Y);
        }
        copy->Transform(&m);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 0, 0));
        graphics->FillPath(&brush, copy.get());
    }

    Gdiplus::GraphicsPath* itemPath;
    double penWidth = 0.0;
    std::vector<int> startWidths;
    int forcedSelectedPath = -2;  // -2: the base answer
    int preRenders = 0;
    std::shared_ptr<CItemProperties> record;
};

// A parent with one owned child list per kind it is given.
class CFakeParent : public CParentItem
{
public:
    static inline int destroyed = 0;

    explicit CFakeParent(std::vector<ItemType> kinds)
    {
        itemType = ITEM_CLOSED_AREA;
        pathType = PATH_KIND_CLOSED;
        for (ItemType k : kinds)
            lists[k];
    }
    ~CFakeParent() override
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

// A view context with the given tool.
inline CAppData Context(ToolSubType tool, Gdiplus::PointF point = Gdiplus::PointF(-1, -1))
{
    CAppData data;
    data.m_nToolSubType = tool;
    data.m_ptDown = point;
    return data;
}

} // namespace itemtest
