#pragma once
#include "platform/kind/kind.h"

namespace calendra::cd {

// The CD-case calendar's descriptor (registered in src/kinds/registry.cpp).
const kinds::Kind& kindDescriptor();

} // namespace calendra::cd
