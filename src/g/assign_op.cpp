// Copy and convert: the first stage picks the destination format, the generated stage
// OpAssignStdImplementation<F> picks the worker for the source format.
#include "g/op.h"
#include "g/op_internal.h"

namespace kolta::g {

template <class F>
class OpAssignStdImplementation : public detail::CopyStage<OpAssignStd, OpAssignStdImplementation<F>, F> {
public:
    explicit OpAssignStdImplementation(const OpAssignStd& op)
        : detail::CopyStage<OpAssignStd, OpAssignStdImplementation<F>, F>(op) {}

    template <class S>
    void run_format() {
        detail::assign_pair<F, S>(*this);
    }
};

void OpAssignStd::run_indexed() { detail::assign_indexed_destination(*this); }

void OpAssignStd::run(const Index8*) { detail::assign_indexed_destination(*this); }

KOLTA_G_FORMAT_STAGES(OpAssignStd, OpAssignStdImplementation, src_image)

}  // namespace kolta::g
