#pragma once
// The process-wide cache of plain system fonts for debugging output, placeholder buttons
// and overlays: each face and size is made once and shared. Main thread only; the
// application empties it at shut-down so no font outlives its graphics.
#include <map>
#include <memory>
#include <string>

namespace Fw {
class Font;
}

namespace kolta::fw {

class SysFonts {
public:
    // Made on first request: the ANSI character set, neither bold, italic nor underline.
    std::shared_ptr<Fw::Font> get(const std::string& face, int size);
    void clear() { fonts_.clear(); }

private:
    std::map<std::string, std::map<int, std::shared_ptr<Fw::Font>>> fonts_;
};

SysFonts& sys_fonts();

}  // namespace kolta::fw
