#pragma once

#include "engine/diagnostics/allocation_counter.h"

namespace bench {

using engine::AllocationCount;
using engine::AllocationScope;

}  // namespace bench
