#pragma once
// Lines as an import hands them to the view's AddImportedItems: each path with a copy as its
// control points and its import record (name and kind).
#include <vector>
#include <wx/string.h>

#include "archive/files/ItemType.h"
#include "gdiplus/Gdiplus.h"
#include "properties/map/ImportProperties.h"

struct ImportedLines {
    std::vector<Gdiplus::GraphicsPath*> paths;
    std::vector<Gdiplus::GraphicsPath*> controls;
    std::vector<CImportProperties> records;
    ImportedLines() = default;
    ImportedLines(const ImportedLines&) = delete;
    ImportedLines& operator=(const ImportedLines&) = delete;
    ~ImportedLines()
    {
        for (Gdiplus::GraphicsPath* p : paths)
            delete p;
        for (Gdiplus::GraphicsPath* p : controls)
            delete p;
    }
    void Add(const Gdiplus::PointF* points, int count, ItemType kind, const wxString& name)
    {
        auto* path = new Gdiplus::GraphicsPath();
        path->AddLines(points, count);
        paths.push_back(path);
        controls.push_back(path->Clone());
        CImportProperties record;
        record.m_name = name;
        record.m_itemType = kind;
        records.push_back(record);
    }
    void Add(const std::vector<Gdiplus::PointF>& points, ItemType kind, const wxString& name)
    {
        Add(points.data(), int(points.size()), kind, name);
    }
};
