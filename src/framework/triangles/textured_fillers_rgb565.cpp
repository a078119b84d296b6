// Textured fillers for 16-bit 5-6-5 destinations.
#include "framework/triangles/filler_install.h"
#include "framework/triangles/textured_filler.h"

namespace Fw::triangles {

void InstallTexturedFillersRgb565(TriangleFiller* table) { InstallTexturedBlock<DestRgb565>(table); }

}  // namespace Fw::triangles
