#include "app/FontConfigurationPreload.h"

#include <system_error>

#if KARNWELL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace karnwell {

FontConfigurationPreload::FontConfigurationPreload() {
#if KARNWELL_FONTCONFIG
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads the configuration itself, later.
  }
#endif
}

FontConfigurationPreload::~FontConfigurationPreload() { Wait(); }

void FontConfigurationPreload::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace karnwell
