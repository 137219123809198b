// Reads the system's font configuration on a thread of its own while the
// application object is being made.
#pragma once

#include <thread>

namespace karnwell {

// Where Qt finds fonts through fontconfig (Linux and the BSDs), the first
// text measurement must first load fontconfig's configuration and caches,
// which costs more than building the whole window. Made before the
// application object, this loads them on a second thread while Qt connects
// to the window system; Qt's own first use then finds them loaded. It loads
// the same default configuration Qt would. Elsewhere it does nothing.
class FontConfigurationPreload {
 public:
  FontConfigurationPreload();
  ~FontConfigurationPreload();
  FontConfigurationPreload(const FontConfigurationPreload&) = delete;
  FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

  // Returns once the configuration is loaded (at once where there is
  // nothing to load, or no thread could be started).
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace karnwell
