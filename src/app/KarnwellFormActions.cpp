// The two button handlers of the main window: Help opens the PDF manual,
// Copy Calcs puts a picture of the window's client area on the clipboard.
#include <QAbstractAnimation>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <utility>

#include "app/Clipboard.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "text/Exceptions.h"

namespace karnwell {

namespace {

const char* const kManualFileName = "KarnwellHelp.pdf";
const char* const kCopyFailedMessage = "Sorry, Failed to copy image to clipboard.";
const char* const kPictureFailedMessage = "Out of system resources";

// Runs an action when the scope ends, however it ends.
template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

// Brings every animation running in widget to its end. Styles fade a
// control from one look to the next (the Windows Vista style fades an edit
// box's focus frame out when the box loses the focus) with animations that
// the control owns; the screen shows the end of each fade a moment later.
void FinishAnimations(QWidget& widget) {
  for (QAbstractAnimation* animation : widget.findChildren<QAbstractAnimation*>()) {
    if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0)
      animation->setCurrentTime(animation->totalDuration());
  }
}

}  // namespace

void TKarnwellForm::HelpButtonClick(QObject* /*sender*/) {
  // QDir::filePath adds no second separator when the directory is a root
  // ("/" or "C:/"), which a local-file URL would read as a network host.
  const QString manual = QDir(DataDirectory()).filePath(QString::fromLatin1(kManualFileName));
  // The desktop opens the file with the user's PDF program. Whether it could
  // is the desktop's business: the window shows nothing either way.
  QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

void TKarnwellForm::CopyButtonClick(QObject* /*sender*/) {
  // Hiding the focused button would hand the focus on to the next control,
  // which would then show its focus frame in the picture and keep the focus
  // afterwards. So a button's focus is put aside while the buttons are
  // hidden and given back once they are shown again.
  // The window's focus control counts even while another window is active.
  const QPointer<QWidget> hiddenFocus =
      (focusWidget() == HelpButton || focusWidget() == CopyButton) ? focusWidget() : nullptr;
  if (hiddenFocus != nullptr) hiddenFocus->clearFocus();
  HelpButton->setVisible(false);
  CopyButton->setVisible(false);
  const ScopeExit showButtons([this, hiddenFocus] {
    HelpButton->setVisible(true);
    CopyButton->setVisible(true);
    if (hiddenFocus != nullptr) hiddenFocus->setFocus(Qt::OtherFocusReason);
  });

  // Paint now, so that where the buttons stood shows the form's background.
  // Painting is also where a style starts fading out what the last click
  // changed (the focus frame of the box typed in); the picture shows the
  // window as it looks once those fades have ended, as the screen will.
  repaint();
  FinishAnimations(*this);
  const QImage picture = grab(rect()).toImage();
  if (picture.isNull()) throw Exception(kPictureFailedMessage);

  bool copied = false;
  try {
    copied = PutImageOnClipboard(picture);
  } catch (...) {
    copied = false;
  }
  if (!copied) ShowMessage(QString::fromLatin1(kCopyFailedMessage));
}

}  // namespace karnwell
