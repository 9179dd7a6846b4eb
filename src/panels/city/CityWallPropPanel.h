#pragma once
// The property panel of city walls (item kind 25): name, wall colour and width (shown for the
// tool's defaults, after a preset and for a wall of one width; otherwise blank and not sent), the
// light toggle, then the texture, the roof and the inner and outer edges, each switched freely by
// its header. The two edges are one set of controls built twice; each edge's texture lives
// inside the edge and is changed as a whole. The roof's shade group is shown but never enabled.
#include "panels/common/PropPanel.h"
#include "properties/city/CityWallProperties.h"

class CTexturePickerDlg;

class CCityWallPropPanel : public TPropPanel<CCityWallPropPanel, CCityWallProperties>
{
public:
    // The edge controls' ids run from the inner edge's block in the order of city::WallEdgeIds;
    // the outer edge's ids are the inner ones plus OUTER_OFFSET.
    static constexpr int INNER_EDGE_BLOCK = 10017;
    static constexpr int OUTER_OFFSET = 13;

    CCityWallPropPanel();

    // With source 1 (a preset) the width shows from then on, until a record without that mark is
    // taken.
    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the width bit only where the width
    // shows.
    unsigned long long KeptFlags(const CCityWallProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetInnerEdgeTexturePicker() const { return m_innerEdgePicker; }
    CTexturePickerDlg* GetOuterEdgeTexturePicker() const { return m_outerEdgePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // One edge section: its controls with ids from block on, its descriptors for the edge.
    void BuildEdge(wxSizer* top, int block, const wxString& label, CPropertyWallEdge& edge,
                   CTexturePickerDlg** picker);

    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_innerEdgePicker = nullptr;
    CTexturePickerDlg* m_outerEdgePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CCityWallPropPanel);
};
