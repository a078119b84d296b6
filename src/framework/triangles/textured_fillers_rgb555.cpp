// Textured fillers for 16-bit 5-5-5 destinations.
#include "framework/triangles/filler_install.h"
#include "framework/triangles/textured_filler.h"

namespace Fw::triangles {

void InstallTexturedFillersRgb555(TriangleFiller* table) { InstallTexturedBlock<DestRgb555>(table); }

}  // namespace Fw::triangles
