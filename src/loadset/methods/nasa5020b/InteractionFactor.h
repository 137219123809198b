// The load factor at which a fastener under combined shear and tension meets
// the ultimate interaction criterion of NASA-STD-5020B without bending: the
// full-diameter body in the shear plane (Eq. 20) or the threads (Eq. 22).
#pragma once

namespace karnwell::loadset {

enum class ShearPlane { Body, Threads };

// λ with (λ·rs)^a + (λ·rt)^b = 1, where (a, b) is (2.5, 1.5) for the body
// and (1.2, 2) for the threads, and rs, rt are the design shear and tension
// loads over their allowables: every load may grow by λ together before the
// criterion is met, and λ − 1 is the interaction margin of safety.
//
// rs and rt must be at least 0, finite and not both 0. The result lies
// within a few units in the last place of the exact λ (+infinity where that
// is beyond the largest double), and it is the same double on every
// compiler and processor: it is found by a fixed sequence of +, −, ×, ÷
// and √, never with a C library's power.
double InteractionFactor(double rs, double rt, ShearPlane plane);

}  // namespace karnwell::loadset
