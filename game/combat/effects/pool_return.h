#pragma once

namespace engine {
class Component;
}

namespace corvel {

// Returns the component's object to the shared pool (an object of no pool is switched off).
void ReturnToPool(engine::Component& c);
// The same, from the component's own routine: switching the object off there would tear down the
// routine while it runs, so the return happens in this frame's delayed calls, after the routines.
void ReturnToPoolAfterRoutine(engine::Component& c);

}  // namespace corvel
