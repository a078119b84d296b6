#pragma once
// Log files of their own for the Direct3D layer, the farm's products and the
// vegetation, with the channels that write to them. Each file lies in the executable's
// folder and is opened to write and truncate at its first write-out.
#include "kolta/log.h"

namespace kolta {

LogStream* d3d_log_stream();                 // "d3d.log"
LogStream* d3d_texture_log_stream();         // "d3d_texture.log"
LogStream* d3d_texture_errors_log_stream();  // "d3d_texture_errs.log"
LogStream* product_log_stream();             // "product.log"
LogStream* vegetation_log_stream();          // "vegetation.log"

namespace channels {
LogChannel& d3d();              // unnamed, information, "d3d.log"
LogChannel& d3d_texture();      // "d3d_texture", information
LogChannel& d3d_texture_err();  // "d3d_texture_err", information
LogChannel& product();          // "Product", information
LogChannel& vegetation();       // "Vegetation", information
}  // namespace channels

}  // namespace kolta
