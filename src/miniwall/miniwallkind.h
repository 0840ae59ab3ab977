#pragma once
#include "platform/kind/kind.h"

namespace calendra::mini {

// The mini wall calendar's descriptor (registered in src/kinds/registry.cpp).
const kinds::Kind& kindDescriptor();

} // namespace calendra::mini
