// TODO: the Region layer's GraphicsClip.cpp replaces this file (and deletes it) when it lands.
// Until then the clip hooks of Graphics do nothing, so the wrappers link and test on their own.
#include "gdiplus/Graphics.h"

namespace Gdiplus {

void Graphics::ReapplyClip() {}
void Graphics::SaveClipState(GraphicsState) {}
void Graphics::RestoreClipState(GraphicsState) {}
void Graphics::FreeClipState() {}

} // namespace Gdiplus
