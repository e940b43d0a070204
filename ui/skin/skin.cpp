#include "ui/skin/skin.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/skin/xp_scheme.h"
#include "ui/skin/xp_style.h"

namespace quellmar::ui {
namespace {

// The platform's own style, as the application had it before the skin came on.
QString& DefaultStyleName() {
  static QString name = QApplication::style()->name();
  return name;
}

}  // namespace

void SwitchSkin(int style) {
  const QString default_style = DefaultStyleName();  // remembered before the first switch
  const XpScheme* scheme = XpSchemeForStyle(style);
  auto* current = qobject_cast<XpStyle*>(QApplication::style());
  if (scheme == nullptr) {
    if (current == nullptr) return;  // already the default look
    QStyle* platform = QStyleFactory::create(default_style);
    // A style that the program was given as an object, not by name, cannot be
    // made again; Fusion, which is always there, stands in for it.
    if (platform == nullptr) platform = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(platform);
    QApplication::setPalette(platform->standardPalette());
    return;
  }
  if (current != nullptr && current->scheme().name == scheme->name) return;
  auto* skin = new XpStyle(*scheme);  // the application takes ownership
  QApplication::setStyle(skin);
  QApplication::setPalette(skin->standardPalette());
}

}  // namespace quellmar::ui
