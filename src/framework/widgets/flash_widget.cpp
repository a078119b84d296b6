#include "framework/widgets/flash_widget.h"

namespace Fw {

FlashWidget::FlashWidget(int32_t id, FlashListener* listener) : mId(id), mListener(listener) {}

FlashWidget::~FlashWidget() = default;

bool FlashWidget::StartAnimation(const std::string& path) {
    mMoviePath = path;
    return true;
}

}  // namespace Fw
