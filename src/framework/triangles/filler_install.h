#pragma once
// Each family of generated fillers writes its own slots of the table. Internal.
#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

void InstallUntexturedFillers(TriangleFiller* table);
void InstallTexturedFillersArgb(TriangleFiller* table);
void InstallTexturedFillersRgb888(TriangleFiller* table);
void InstallTexturedFillersRgb565(TriangleFiller* table);
void InstallTexturedFillersRgb555(TriangleFiller* table);

}  // namespace Fw::triangles
