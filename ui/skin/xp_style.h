// A look modelled on the Windows XP visual style, drawn over Fusion so that
// it is the same on every platform.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include "ui/skin/xp_scheme.h"

namespace quellmar::ui {

// A proxy over Fusion tied to one scheme for its whole life: there is no setter, so another scheme
// means another XpStyle. The drawing functions are const and work from the option they are given;
// the one thing they may change is the cached icon.
class XpStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit XpStyle(const XpScheme& scheme);

  const XpScheme& scheme() const { return scheme_; }

  QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  // Overriding polish for widgets hides the base class's other overloads, so this one and the next
  // are repeated and simply forwarded.
  void polish(QPalette& palette) override { QProxyStyle::polish(palette); }
  void polish(QApplication* application) override { QProxyStyle::polish(application); }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* return_data = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  // The Draw functions taking a painter restore its state before they return, so they can be
  // called in any order.
  void DrawButtonPanel(const QStyleOption* option, QPainter* painter) const;
  void DrawFlatFrame(const QRect& rect, const QColor& colour, QPainter* painter) const;
  void DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter,
                     const QWidget* widget) const;
  void DrawScrollArrowButton(const QRect& rect, bool up_or_left, bool vertical, bool hover,
                             bool pressed, bool enabled, QPainter* painter) const;
  void DrawScrollThumb(const QRect& rect, bool vertical, bool hover, bool pressed,
                       QPainter* painter) const;

  // Static because its colours are fixed; the icon looks the same in all schemes.
  static QIcon DrawInformationIcon();

  XpScheme scheme_;
  // Null until standardIcon first needs it, and mutable because that function is const. No lock
  // guards it.
  mutable QIcon information_icon_;
};

}  // namespace quellmar::ui
