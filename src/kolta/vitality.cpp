#include "kolta/vitality.h"

namespace kolta {

VitalityInformer::~VitalityInformer() {
    if (!token_) return;
    token_->alive = false;
    if (--token_->count <= 0) delete token_;
}

VitalityWatcher::VitalityWatcher(VitalityInformer* informer) { watch(informer); }

VitalityWatcher::VitalityWatcher(const VitalityWatcher& other) {
    if (other.is_alive()) watch(other.informer_);
}

VitalityWatcher& VitalityWatcher::operator=(const VitalityWatcher& other) {
    if (this == &other) return *this;
    release();
    if (other.is_alive()) watch(other.informer_);
    return *this;
}

VitalityWatcher::~VitalityWatcher() { release(); }

void VitalityWatcher::watch(VitalityInformer* informer) {
    if (!informer) return;
    if (informer->token_) {
        ++informer->token_->count;
    } else {
        informer->token_ = new VitalityToken{2, true};
    }
    informer_ = informer;
    token_ = informer->token_;
}

void VitalityWatcher::release() {
    if (token_ && --token_->count <= 0) delete token_;
    token_ = nullptr;
    informer_ = nullptr;
}

}  // namespace kolta
