#pragma once
// The farm-widgets page's cell of effects: a click anywhere in it raises a flying text
// there (texts given at one place stack), and an item drops along its arc from one side
// of the cell to the other and back, its path dotted.
#include <memory>

#include "verdane/hud/controllers.h"
#include "verdane/samples/test_screen/farm_widgets_page.h"

namespace kolta::verdane {

class DropBugItemController;
class DroppedItem;
class FlyingTextControl;

class FarmEffectsCell final : public FarmWidgetsCell {
public:
    static constexpr float kRestSeconds = 1.0f;

    explicit FarmEffectsCell(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmEffectsCell() override;

    FlyingTextControl& texts() { return *texts_; }
    // The flying text of a click at a point of the cell.
    void Click(int x, int y);
    const DropBugItemController* drop() const { return drop_.get(); }
    const DroppedItem& item() const { return *item_; }

protected:
    void Advance(float seconds) override;
    void DrawCell(Fw::Graphics* g) override;

private:
    void StartDrop();

    std::unique_ptr<FlyingTextControl> texts_;
    std::shared_ptr<DroppedItem> item_;
    std::shared_ptr<DropBugItemController> drop_;
    ControllerManager controllers_;
    bool to_right_ = true;
    float rest_ = 0.0f;
    int clicks_ = 0;
};

}  // namespace kolta::verdane
