// The floating-point environment the calculation needs, set for the length
// of one call from a host process and the host's own given back after it.
//
// A host may run with traps enabled (numpy's np.seterr does not, but a
// library or an embedding program may call feenableexcept), with flush to
// zero, another rounding, or, on x86, with the x87 unit at 53 bits (as
// Windows starts it). The calculation works its steps in the x87's 64-bit
// significand and stores each result rounded to double; an overflow must
// become its case's ERROR, never a SIGFPE in the host. So each call starts
// from the default environment (round to nearest, every exception masked,
// the x87 at 64 bits, no flush to zero) and ends with the host's exactly as
// it was, its exception flags included.
#pragma once

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#define KARNWELL_HAS_X87 1
#endif

namespace karnwell::python {

class FloatingPointScope {
 public:
  FloatingPointScope() {
    std::fegetenv(&host_);
#ifdef KARNWELL_HAS_X87
    _FPU_GETCW(hostControl_);
#endif
    std::fesetenv(FE_DFL_ENV);
#ifdef KARNWELL_HAS_X87
    // Round to nearest, 64-bit significand, every exception masked.
    fpu_control_t calculation = _FPU_DEFAULT;
    _FPU_SETCW(calculation);
#endif
  }
  ~FloatingPointScope() {
    // The host's flags as they were: what the calculation raised (an
    // overflow that became an ERROR, an inexact result) is not the host's.
    std::fesetenv(&host_);
#ifdef KARNWELL_HAS_X87
    _FPU_SETCW(hostControl_);
#endif
  }
  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

 private:
  std::fenv_t host_{};
#ifdef KARNWELL_HAS_X87
  fpu_control_t hostControl_ = 0;
#endif
};

}  // namespace karnwell::python
