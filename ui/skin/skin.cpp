#include "ui/skin/skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "ui/skin/xp_scheme.h"
#include "ui/skin/xp_style.h"

namespace quellmar::ui {
namespace {

// The look the application had before the skin first came on: the
// platform's style and the palette (the desktop's colours, or the program's
// own), which need not be the style's standard palette.
struct DefaultLook {
  QString style_name;
  QPalette palette;
};

const DefaultLook& Default() {
  static const DefaultLook look{QApplication::style()->name(), QApplication::palette()};
  return look;
}

}  // namespace

void SwitchSkin(int style) {
  const DefaultLook& default_look = Default();  // remembered before the first switch
  const XpScheme* scheme = XpSchemeForStyle(style);
  auto* current = qobject_cast<XpStyle*>(QApplication::style());
  if (scheme == nullptr) {
    if (current == nullptr) return;  // already the default look
    QStyle* platform = QStyleFactory::create(default_look.style_name);
    // A style that the program was given as an object, not by name, cannot be
    // made again; Fusion, which is always there, stands in for it.
    if (platform == nullptr) platform = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(platform);
    QApplication::setPalette(default_look.palette);
    return;
  }
  if (current != nullptr && current->scheme().name == scheme->name) return;
  auto* skin = new XpStyle(*scheme);  // the application takes ownership
  QApplication::setStyle(skin);
  QApplication::setPalette(skin->standardPalette());
}

}  // namespace quellmar::ui
