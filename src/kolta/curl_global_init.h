#pragma once
// The HTTP library's process-wide start-up: the first object made runs the library's
// global initialisation with all its features; later ones do nothing. The global clean-up
// never runs, since a sender or transfer thread may still hold the library at exit.
namespace kolta {

class CurlGlobalInit {
public:
    CurlGlobalInit();
};

// How often the library's initialisation ran in this process: 0 before the first object, then 1.
int curl_initialisations();

}  // namespace kolta
