#include "kolta/allocator.h"

#include <cstdlib>

#include "kolta/exception.h"

namespace kolta {

namespace {

class HeapAllocator : public Allocator {
public:
    HeapAllocator() : Allocator(BuiltIn{}) {}
    void* allocate(std::size_t size) override { return std::malloc(size ? size : 1); }
    void free(void* block) override { std::free(block); }
};

Allocator* top = nullptr;

Allocator& heap() {
    static HeapAllocator* instance = new HeapAllocator();
    return *instance;
}

}  // namespace

Allocator::Allocator() : previous_(top), installed_(true) { top = this; }

Allocator::~Allocator() {
    if (!installed_) return;
    if (top == this) {
        top = previous_;
        return;
    }
    // Removed out of order: unlink it from the stack.
    for (Allocator* a = top; a; a = a->previous_) {
        if (a->previous_ == this) {
            a->previous_ = previous_;
            break;
        }
    }
}

Allocator& Allocator::current() { return top ? *top : heap(); }

void* Allocator::allocate_block(std::size_t size) {
    void* block = current().allocate(size);
    if (!block) throw Exception("Allocator: Memory allocation failed.");
    return block;
}

void Allocator::free_block(void* block) {
    if (block) current().free(block);
}

}  // namespace kolta
