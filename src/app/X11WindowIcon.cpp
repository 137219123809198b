#include "app/X11WindowIcon.h"

#include <QWidget>

#if KARNWELL_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/IconPixels.h"
#endif

namespace karnwell {

bool SetX11WindowIcon(QWidget& window) {
#if KARNWELL_XCB
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // At other pixel ratios Qt sends its own choice of sizes, scaled.
  if (x11 == nullptr || qGuiApp->devicePixelRatio() != 1.0) return false;
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr || kIconWordCount > xcb_get_maximum_request_length(connection)) return false;
  constexpr std::string_view kName = "_NET_WM_ICON";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, kName.size(), kName.data()), nullptr),
      &std::free);
  if (!atom) return false;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom->atom,
                      XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(kIconWordCount), kIconWords);
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace karnwell
