// Textured fillers for 32-bit destinations whose alpha is composited and stored.
#include "framework/triangles/filler_install.h"
#include "framework/triangles/textured_filler.h"

namespace Fw::triangles {

void InstallTexturedFillersArgb(TriangleFiller* table) { InstallTexturedBlock<DestArgb>(table); }

}  // namespace Fw::triangles
