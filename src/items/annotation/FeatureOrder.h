#pragma once
// Where a new feature goes in a parent's feature list, which is also the drawing order (a later
// feature is drawn over an earlier one). Landmasses and dungeon areas place features alike.
#include <vector>

#include "items/core/ItemEnums.h"

class CFeatureItem;
class CItem;

// Inserts added into features by the placement: the end for "New on Top" and for any feature
// that is not a single one, the front for "New on Bottom", else "Auto Order": among the features
// whose bounds strictly overlap the new feature's bounds, the new feature is moved by two bubble
// passes that move only it (left edges, then bottom edges; equal edges never swap) and goes
// directly before the feature that then follows it, or at the end. feature is the new feature
// whose bounds decide; added (the object stored) takes its place.
void PlaceNewFeature(std::vector<CItem*>& features, CItem* added, CFeatureItem& feature, FeaturePlacement placement);
