#include "calc/Extended.h"

#include "text/Exceptions.h"

namespace karnwell {

void ThrowNotFinite() { throw EInvalidOp(); }

}  // namespace karnwell
