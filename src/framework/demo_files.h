#pragma once
// What the demo input streams need of the application's demo recorder and player. The
// application registers its demo state here; until it does, no demo is recorded or
// played and files come from the disk.
#include <vector>

namespace kolta::fw {

class DemoFileSource {
public:
    virtual ~DemoFileSource() = default;
    virtual bool IsRecordingDemo() = 0;
    virtual bool IsPlayingDemo() = 0;
    // The data block of the next file read (blocks are numbered in the order in which
    // files are opened while a demo is recorded or played), owned by the demo state; null
    // when there is none.
    virtual std::vector<char>* GetDemoFileBuffer() = 0;
};

// The registered demo state, or null.
DemoFileSource* GetDemoFileSource();
// Registers the demo state (not owned); null removes it. Main thread only.
void SetDemoFileSource(DemoFileSource* source);

}  // namespace kolta::fw
