#pragma once
// The movie widget of the logo screens. No movie player exists on this platform: the
// widget keeps the movie's path, its size and its child widgets, and draws no frame of
// its own (its children draw as usual).
#include <cstdint>
#include <string>

#include "framework/widgets/widget.h"

namespace Fw {

class FlashListener;

class FlashWidget : public Widget {
public:
    FlashWidget(int32_t id, FlashListener* listener);
    ~FlashWidget() override;

    // Remembers the movie; always true, as nothing is played.
    bool StartAnimation(const std::string& path);
    const std::string& GetMoviePath() const { return mMoviePath; }
    int32_t GetId() const { return mId; }
    FlashListener* GetListener() const { return mListener; }

    void Draw(Graphics* g) override {}

private:
    int32_t mId;
    FlashListener* mListener;
    std::string mMoviePath;
};

}  // namespace Fw
