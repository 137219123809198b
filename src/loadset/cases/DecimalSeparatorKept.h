// The decimal separator of reading and writing numbers, put back when a run
// that set its own ends.
#pragma once

#include "text/TextUtils.h"

namespace karnwell::loadset {

class DecimalSeparatorKept {
 public:
  DecimalSeparatorKept() : kept_(DecimalSeparator()) {}
  ~DecimalSeparatorKept() { SetDecimalSeparator(kept_); }
  DecimalSeparatorKept(const DecimalSeparatorKept&) = delete;
  DecimalSeparatorKept& operator=(const DecimalSeparatorKept&) = delete;

 private:
  char kept_;
};

}  // namespace karnwell::loadset
