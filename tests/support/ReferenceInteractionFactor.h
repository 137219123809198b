// The interaction factor as the NASA-STD-5020B check first found it, by
// bisection, kept as a reference copy: the library's solver must stay
// within a few units in the last place of it, and its benchmark is timed
// against it.
#pragma once

#include "loadset/methods/nasa5020b/InteractionFactor.h"

namespace karnwell::reference {

// λ with (λ·rs)^a + (λ·rt)^b = 1 as InteractionFactor: 54 halvings of the
// load factor scaled to the larger ratio, each asking whether the criterion
// is met.
double InteractionFactor(double rs, double rt, loadset::ShearPlane plane);

}  // namespace karnwell::reference
