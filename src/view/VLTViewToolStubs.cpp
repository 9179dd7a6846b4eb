// The operations of the tools that later work builds (select, transform, points edit,
// guidelines, snapping, feature stamping and the path tools' steps).
//
// TODO: each empty member here is replaced by its tool's own operation.
#include "items/annotation/LabelItem.h"
#include "items/dungeon/LightSourceItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

// TODO: the label tool turns typed text into a label item here.
void CVLTView::FinishLabel() {}

void CVLTView::ProcessPathToolLDown(PointF, CItem*, CToolSettings*) {}
void CVLTView::ProcessLabelToolLDown(PointF, bool) {}
void CVLTView::ProcessLinkToolLDown(PointF) {}
void CVLTView::ProcessStairsToolLDown(PointF) {}
void CVLTView::ProcessDoorsToolLDown(PointF) {}
void CVLTView::ProcessWallTowerToolLDown(PointF) {}
void CVLTView::ProcessWindroseToolLDown(PointF) {}
void CVLTView::ProcessPathToolLUp(PointF, CItem*, CToolSettings*) {}
void CVLTView::ProcessPathToolMouseMove(PointF, CItem*, CToolSettings*, CItemProperties*) {}
void CVLTView::ProcessPathToolMouseMoveDragging(PointF, CItem*, CToolSettings*, bool) {}
void CVLTView::ProcessFixSizeToolMouseMove(PointF, CItem*, CToolSettings*, CItemProperties*) {}
void CVLTView::ProcessLabelToolMouseMove(PointF, PointF) {}
void CVLTView::ProcessLabelToolMouseMoveDragging(PointF) {}
void CVLTView::ProcessDoorWinToolMouseMove(PointF) {}
void CVLTView::ProcessWallTowerToolMouseMove(PointF) {}
bool CVLTView::IsLabelInTextState() { return m_labelToolItem != nullptr && m_labelToolItem->IsLabelPathFinished(); }
bool CVLTView::IsLabelTakingText() { return m_labelToolItem != nullptr && m_labelToolItem->IsEditing(); }
