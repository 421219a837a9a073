#pragma once

#include "Engine/Core/Runtime.h"

namespace Engine {

// Pins every shared library loaded so far (the GL driver and what it pulled
// in) so that none is unmapped before the process exits.
// NOTE: drivers that are unloaded with their context leave heap blocks that
// only their own (then unmapped) globals pointed to; LeakSanitizer would
// report those as leaks in an unknown module, out of reach of suppressions.
void KeepDriversLoaded();

// Calls KeepDriversLoaded once, after the first drawn frame (add it to the runtime
// of a windowed run).
class DriverPin : public System {
public:
    void OnFrameEnd() override {
        if (done_) return;
        done_ = true;
        KeepDriversLoaded();
    }

private:
    bool done_ = false;
};

}  // namespace Engine
