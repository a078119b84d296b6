#pragma once
// A script call that failed and was reported already. The scripting library throws it;
// layers below scripting (the frame loop) catch it by this name.
#include <stdexcept>

namespace kolta {

class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kolta
