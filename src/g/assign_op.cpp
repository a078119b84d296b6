// Copy and convert: the first stage picks the destination format, the generated stage
// OpAssignStdImplementation<F> picks the worker for the source format.
#include "g/op.h"
#include "g/op_internal.h"

namespace kolta::g {

template <class F>
class OpAssignStdImplementation : public FormatEntries<OpAssignStd, OpAssignStdImplementation<F>> {
public:
    using Base = FormatEntries<OpAssignStd, OpAssignStdImplementation<F>>;
    explicit OpAssignStdImplementation(const OpAssignStd& op) : Base(op) {}
    using Base::run;

    void run_indexed() override { detail::assign_palette_source<F>(*this); }
    void run(const Code12*) override { detail::not_implemented(); }
    void run(const Index8*) override { detail::not_implemented(); }
    void run(const Code10*) override { detail::not_implemented(); }
    void run(const Code11*) override { detail::not_implemented(); }

    template <class S>
    void run_format() {
        detail::assign_pair<F, S>(*this);
    }
};

void OpAssignStd::run_indexed() { detail::assign_indexed_destination(*this); }

void OpAssignStd::run(const Index8*) { detail::assign_indexed_destination(*this); }

template <class F>
void OpAssignStd::run_format() {
    OpAssignStdImplementation<F> stage(*this);
    src_image->apply(stage);
}

#define KOLTA_G_INSTANTIATE(F) template void OpAssignStd::run_format<F>();
KOLTA_G_FOR_EACH_FORMAT(KOLTA_G_INSTANTIATE)
#undef KOLTA_G_INSTANTIATE

}  // namespace kolta::g
