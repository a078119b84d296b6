#include <cstdio>

#include "kolta/log_channels.h"

namespace {
constexpr const char* kVersion = "2.036";
constexpr const char* kBuild = "4330";
}  // namespace

int main(int argc, char** argv) {
    std::printf("Verdane 2 version %s build %s\n", kVersion, kBuild);
    kolta::channels::information().stream() << "Verdane 2 version " << kVersion << " build " << kBuild << '\n';
    return 0;
}
