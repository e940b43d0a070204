/*
 * Paints push buttons, scroll bars, flat frames and the information icon in the colours of one
 * scheme and leaves the rest to Fusion. Qt enters through the overridden draw functions, which
 * pick out the elements drawn here and forward the others to QProxyStyle; the private Draw
 * functions do the actual painting. The base style calls back through the proxy for the parts of a
 * control, so a push button drawn by Fusion still gets its panel and caption from this class.
 * Metrics and painting depend on each other: pixelMetric reserves no room for a default ring
 * because the panel paints it inside itself.
 */
#include "ui/skin/xp_style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace quellmar::ui {
namespace {

// In logical pixels, shared by buttons, arrow buttons and the thumb. Shapes nested one step
// further in use one less, so that the curves follow each other.
constexpr qreal kCornerRadius = 3.0;

// A path, unlike drawRoundedRect, can be filled without touching the pen and can take a second
// outline, as FillRing needs.
QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The gradient is fixed to the coordinates of `rect`, not to the shape it later fills, so pass the
// rectangle that is about to be painted.
QLinearGradient Vertical(const QRectF& rect, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return gradient;
}

// The colours change over the thickness of the bar, not along its length: left to right for a
// vertical bar, top to bottom for a horizontal one.
QLinearGradient Across(const QRectF& rect, bool vertical_bar, const QColor& from,
                       const QColor& to) {
  QLinearGradient gradient(rect.topLeft(), vertical_bar ? rect.topRight() : rect.bottomLeft());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  return gradient;
}

// A ring `width` pixels wide just inside `outer`, painted with `brush`.
void FillRing(QPainter* painter, const QRectF& outer, qreal width, const QBrush& brush) {
  QPainterPath ring = RoundedRect(outer, kCornerRadius);
  ring.addRoundedRect(outer.adjusted(width, width, -width, -width), kCornerRadius - 1,
                      kCornerRadius - 1);
  // With the odd-even rule a point between the two outlines is filled and a point inside both is
  // not, so the face already painted in the middle stays visible.
  ring.setFillRule(Qt::OddEvenFill);
  painter->fillPath(ring, brush);
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style created here. The scheme is copied, so the
// caller's object need not outlive the style.
XpStyle::XpStyle(const XpScheme& scheme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), scheme_(scheme) {
  setObjectName(QStringLiteral("quellmar-xp"));
}

QPalette XpStyle::standardPalette() const {
  QPalette palette(scheme_.text, scheme_.face);
  palette.setColor(QPalette::Window, scheme_.face);
  palette.setColor(QPalette::Button, scheme_.face);
  palette.setColor(QPalette::Base, Qt::white);
  // lighter(104) multiplies the brightness by 1.04: the blue scheme's face goes from 236 to about
  // 245, just enough to tell alternate rows apart.
  palette.setColor(QPalette::AlternateBase, scheme_.face.lighter(104));
  palette.setColor(QPalette::Text, scheme_.text);
  palette.setColor(QPalette::WindowText, scheme_.text);
  palette.setColor(QPalette::ButtonText, scheme_.text);
  palette.setColor(QPalette::Highlight, scheme_.selection);
  palette.setColor(QPalette::HighlightedText, scheme_.selected_text);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, scheme_.text);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, scheme_.face.lighter(110));
  // darker divides the brightness: 130 takes 236 to about 181 and 160 takes it to about 147, so
  // the shades follow the face of each scheme.
  palette.setColor(QPalette::Mid, scheme_.face.darker(130));
  palette.setColor(QPalette::Dark, scheme_.face.darker(160));
  palette.setColor(QPalette::Shadow, scheme_.text);
  // This must come after the calls above, because setColor without a group writes the role for all
  // groups and would overwrite the disabled colours.
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, scheme_.disabled_text);
  }
  return palette;
}

// Hover is drawn only on buttons and scroll bars, so only they ask for its events.
void XpStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QScrollBar*>(widget)) {
    // With this attribute Qt repaints the widget when the pointer enters or leaves it; without it
    // the hover colours could appear late or stay behind.
    widget->setAttribute(Qt::WA_Hover, true);
  }
}

// Mirrors polish in reverse order: the attribute set here goes first, then the base style undoes
// its own work. The two conditions must stay the same.
void XpStyle::unpolish(QWidget* widget) {
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QScrollBar*>(widget)) {
    widget->setAttribute(Qt::WA_Hover, false);
  }
  QProxyStyle::unpolish(widget);
}

// A one-pixel line drawn at a fractional scale factor (1.5) would straddle
// device pixels and vanish or thicken where it is rounded; a frame is instead
// a ring of whole device pixels, as many as fit in one logical pixel, so all
// four sides are equally thick and never under a child that starts one
// logical pixel inside (a text field's viewport).
void XpStyle::DrawFlatFrame(const QRect& rect, const QColor& colour, QPainter* painter) const {
  // Device pixels per pixel, whatever paints: the screen or a grab at another scale.
  const qreal scale = std::max<qreal>(1.0, std::abs(painter->deviceTransform().m11()));
  // Thickness in logical pixels that comes to whole device pixels. At scale 1.5 it is 1 / 1.5, or
  // one device pixel; at 2 it is 2 / 2, or two. The lower bound of 1 on the scale also keeps the
  // division valid when a rotation makes m11 zero.
  const qreal t = std::max<qreal>(1.0, std::floor(scale)) / scale;
  const QRectF r(rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(QRectF(r.left(), r.top(), r.width(), t), colour);
  painter->fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t),
                    colour);  // QRectF's bottom is y + h
  // The sides start below the top line and end above the bottom one, so no corner is painted
  // twice. With a height of 20 and t = 1 they are 18 high.
  painter->fillRect(QRectF(r.left(), r.top() + t, t, r.height() - 2 * t), colour);
  painter->fillRect(QRectF(r.right() - t, r.top() + t, t, r.height() - 2 * t), colour);
  painter->restore();
}

// Paints from the inside out: face, ring, border. Disabled wins over pressed, and either of them
// suppresses the ring.
void XpStyle::DrawButtonPanel(const QStyleOption* option, QPainter* painter) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  const bool enabled = option->state.testFlag(State_Enabled);
  // State_On counts as pressed, so a checked toggle button keeps the pressed look after the mouse
  // is released.
  const bool pressed = option->state & (State_Sunken | State_On);
  const bool hover = enabled && option->state.testFlag(State_MouseOver);
  // The cast gives null for an option of another type; such a panel is simply never the default
  // one.
  const bool is_default = button && button->features.testFlag(QStyleOptionButton::DefaultButton);
  const bool focused = option->state.testFlag(State_HasFocus);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  // A one-pixel pen is centred on its outline, so the half-pixel inset makes it cover whole
  // pixels. For a width of 75 the outline runs from 0.5 to 74.5 and the pen fills pixels 0 and 74.
  const QRectF outer = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const QRectF inner = QRectF(option->rect).adjusted(1, 1, -1, -1);

  QLinearGradient face(inner.topLeft(), inner.bottomLeft());
  if (!enabled) {
    face.setColorAt(0, scheme_.disabled_face);
    face.setColorAt(1, scheme_.disabled_face);
  } else if (pressed) {
    face.setColorAt(0, scheme_.pressed_face[0]);
    // The same colour at both stops gives a flat middle with short shaded edges. On a button 23
    // pixels high the inner area is 21, so the top edge takes about 1.7 pixels and the bottom edge
    // about 1.3.
    face.setColorAt(0.08, scheme_.pressed_face[1]);
    face.setColorAt(0.94, scheme_.pressed_face[1]);
    face.setColorAt(1, scheme_.pressed_face[2]);
  } else {
    face.setColorAt(0, scheme_.button_face[0]);
    face.setColorAt(0.86, scheme_.button_face[1]);
    face.setColorAt(1, scheme_.button_face[2]);
  }
  painter->fillPath(RoundedRect(inner, kCornerRadius - 1), face);

  // Hover replaces the focus ring rather than adding to it, so a focused button under the mouse
  // shows only the glow.
  if (enabled && !pressed && (hover || is_default || focused)) {
    const Gradient& glow = hover ? scheme_.hover_glow : scheme_.focus_ring;
    FillRing(painter, inner, 2, Vertical(inner, glow.top, glow.bottom));
  }

  // The border comes last so that it covers the softened outer edges of the face and the ring.
  painter->setPen(QPen(enabled ? scheme_.button_border : scheme_.disabled_border, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(outer, kCornerRadius, kCornerRadius);
  painter->restore();
}

// A case that returns has drawn the whole element; only elements not listed reach Fusion.
void XpStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
      DrawButtonPanel(option, painter);
      return;
    case PE_FrameDefaultButton:
      return;  // the default button's ring is part of its panel
    case PE_PanelLineEdit:
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        // The fill uses the option's palette, not the scheme, so a field with its own base colour
        // keeps it. One pixel is left free on each side for the frame.
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.base());
        // The line width is zero for a field with its frame switched off, which then gets only the
        // background.
        if (frame->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        // A read-only field shows no caret; with the focus it shows the dotted
        // rectangle instead, so that a Tab stop is never invisible.
        const auto* line_edit = qobject_cast<const QLineEdit*>(widget);
        if (line_edit && line_edit->isReadOnly() && option->state.testFlag(State_HasFocus)) {
          QStyleOptionFocusRect focus;
          // Copies just the part common to all options, such as state and palette; the rectangle
          // is replaced on the next line.
          focus.QStyleOption::operator=(*option);
          focus.rect = option->rect.adjusted(2, 2, -2, -2);
          drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
      }
      return;
    case PE_FrameLineEdit:
      DrawFlatFrame(option->rect, scheme_.edit_border, painter);
      return;
    case PE_Frame:
      DrawFlatFrame(option->rect, scheme_.edit_border, painter);
      return;
    case PE_FrameFocusRect: {
      painter->save();
      QPen pen(scheme_.text, 1, Qt::DotLine);
      painter->setPen(pen);
      painter->setBrush(Qt::NoBrush);
      // A one-pixel pen on an integer rectangle reaches one pixel past its right and bottom edges,
      // so the size is reduced by one to stay inside.
      painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
      painter->restore();
      return;
    }
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void XpStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
  switch (element) {
    case CE_ShapedFrame:
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        // A box takes the label colour and the panel shapes take the text field colour. Shadow and
        // line width are ignored, so these frames are flat. Other shapes, such as separator lines,
        // go on to the base style.
        if (frame->frameShape == QFrame::Box) {
          DrawFlatFrame(option->rect, scheme_.static_border, painter);
          return;
        }
        if (frame->frameShape == QFrame::StyledPanel || frame->frameShape == QFrame::Panel ||
            frame->frameShape == QFrame::WinPanel) {
          DrawFlatFrame(option->rect, scheme_.edit_border, painter);
          return;
        }
      }
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    case CE_PushButton:
      // The base style draws the bevel and the caption through the proxy, which leads back to
      // DrawButtonPanel and to CE_PushButtonLabel below. The dotted rectangle has to follow, or
      // the panel would cover it.
      QProxyStyle::drawControl(element, option, painter, widget);
      // A keyboard-focused button shows the dotted rectangle inside its ring.
      if (option->state.testFlag(State_HasFocus) &&
          option->state.testFlag(State_KeyboardFocusChange)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        // Four pixels clear the border (1) and the ring (2) and leave one pixel between.
        focus.rect = option->rect.adjusted(4, 4, -4, -4);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
      }
      return;
    case CE_PushButtonLabel:
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        // A pressed caption moves one pixel down and right, as on the original.
        QStyleOptionButton shifted = *button;
        shifted.state &= ~State_Sunken;
        // The test reads the original option, because the copy has just lost State_Sunken. A
        // checked button is shifted as well, to match its pressed face.
        if (button->state & (State_Sunken | State_On)) shifted.rect.translate(1, 1);
        QProxyStyle::drawControl(element, &shifted, painter, widget);
        return;
      }
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    default:
      QProxyStyle::drawControl(element, option, painter, widget);
  }
}

void XpStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                 QPainter* painter, const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      DrawScrollBar(slider, painter, widget);
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Paints the track over the whole bar first, then the two arrow buttons and the thumb on top of
// it.
void XpStyle::DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter,
                            const QWidget* widget) const {
  const bool vertical = option->orientation == Qt::Vertical;
  // A bar with nothing to scroll, for example a range of 0 to 0, counts as disabled: its arrows
  // are grey and it has no thumb.
  const bool enabled = option->state.testFlag(State_Enabled) && option->maximum > option->minimum;
  const auto rect_of = [&](SubControl part) {
    // Asking the proxy for the rectangles keeps the painted parts where the mouse handling expects
    // them.
    return proxy()->subControlRect(CC_ScrollBar, option, part, widget);
  };
  const auto hover = [&](SubControl part) {
    // The comparison is exact, so only the part under the mouse lights up and not the whole bar.
    return option->state.testFlag(State_MouseOver) && option->activeSubControls == part;
  };
  const auto pressed = [&](SubControl part) {
    return option->state.testFlag(State_Sunken) && option->activeSubControls == part;
  };

  painter->save();
  painter->fillRect(option->rect,
                    Across(option->rect, vertical, scheme_.track.top, scheme_.track.bottom));
  DrawScrollArrowButton(rect_of(SC_ScrollBarSubLine), true, vertical, hover(SC_ScrollBarSubLine),
                        pressed(SC_ScrollBarSubLine), enabled, painter);
  DrawScrollArrowButton(rect_of(SC_ScrollBarAddLine), false, vertical, hover(SC_ScrollBarAddLine),
                        pressed(SC_ScrollBarAddLine), enabled, painter);
  if (enabled) {
    DrawScrollThumb(rect_of(SC_ScrollBarSlider), vertical, hover(SC_ScrollBarSlider),
                    pressed(SC_ScrollBarSlider), painter);
  }
  painter->restore();
}

void XpStyle::DrawScrollArrowButton(const QRect& rect, bool up_or_left, bool vertical, bool hover,
                                    bool pressed, bool enabled, QPainter* painter) const {
  if (rect.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  // Pressed wins over hover. The pointer refers to a two-colour array in scheme_, top first. The
  // disabled state affects only the glyph.
  const QColor* fill = pressed ? scheme_.arrow_pressed
                       : hover ? scheme_.arrow_hover
                               : scheme_.arrow_fill;
  painter->setPen(QPen(Qt::white, 1));
  painter->setBrush(Vertical(box, fill[0], fill[1]));
  painter->drawRoundedRect(box, kCornerRadius, kCornerRadius);

  // A solid chevron, two pixels thick, pointing the way the button scrolls.
  const QPointF c = box.center();
  // For a 17 by 17 button the box is 16 and s is 3.2, so the chevron is 6.4 wide and 3.2 high.
  const qreal s = std::min(box.width(), box.height()) / 5.0;
  QPolygonF chevron;
  if (vertical) {
    // y grows downwards, so a negative dy lifts the tip and lowers the ends. For the up arrow with
    // s = 3.2, dy is -1.6: the tip lies 1.6 above the centre and the ends 1.6 below.
    const qreal dy = up_or_left ? -s / 2 : s / 2;
    chevron << QPointF(c.x() - s, c.y() - dy) << QPointF(c.x(), c.y() + dy)
            << QPointF(c.x() + s, c.y() - dy);
  } else {
    const qreal dx = up_or_left ? -s / 2 : s / 2;
    chevron << QPointF(c.x() - dx, c.y() - s) << QPointF(c.x() + dx, c.y())
            << QPointF(c.x() - dx, c.y() + s);
  }
  QPen glyph(enabled ? scheme_.arrow_glyph : scheme_.disabled_text, 2);
  // Square caps lengthen both ends by half the pen width, and the mitre join keeps the tip
  // pointed.
  glyph.setCapStyle(Qt::SquareCap);
  glyph.setJoinStyle(Qt::MiterJoin);
  painter->setPen(glyph);
  painter->setBrush(Qt::NoBrush);
  painter->drawPolyline(chevron);
  painter->restore();
}

void XpStyle::DrawScrollThumb(const QRect& rect, bool vertical, bool hover, bool pressed,
                              QPainter* painter) const {
  if (rect.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor* fill = pressed ? scheme_.thumb_pressed
                       : hover ? scheme_.thumb_hover
                               : scheme_.thumb;
  painter->setPen(QPen(scheme_.thumb_border, 1));
  painter->setBrush(Across(box, vertical, fill[0], fill[1]));
  painter->drawRoundedRect(box, kCornerRadius, kCornerRadius);
  // A translucent white line just inside the border lightens the edge while the fill still shows
  // through.
  painter->setPen(QPen(QColor(255, 255, 255, 170), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);

  // Four grip lines across the middle, each a light line over its shadow.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const QPoint c = rect.center();
  // Half the length of a grip line: a thumb 17 pixels thick gives 4, so each line is 8 pixels
  // long. The minimum of 2 keeps the lines visible on a thin bar.
  const int half = std::max(2, (vertical ? rect.width() : rect.height()) / 4);
  // The grip takes eight pixels along the bar, so a short thumb is left plain.
  if ((vertical ? rect.height() : rect.width()) > 14) {
    // i takes the values -3, -1, 1 and 3. Each light line lies at i - 1 and its shadow at i, which
    // fills the eight rows from -4 to 3 without a gap.
    for (int i = -3; i <= 3; i += 2) {
      if (vertical) {
        painter->setPen(scheme_.grip_light);
        painter->drawLine(c.x() - half, c.y() + i - 1, c.x() + half - 1, c.y() + i - 1);
        painter->setPen(scheme_.grip_shadow);
        painter->drawLine(c.x() - half + 1, c.y() + i, c.x() + half, c.y() + i);
      } else {
        painter->setPen(scheme_.grip_light);
        painter->drawLine(c.x() + i - 1, c.y() - half, c.x() + i - 1, c.y() + half - 1);
        painter->setPen(scheme_.grip_shadow);
        painter->drawLine(c.x() + i, c.y() - half + 1, c.x() + i, c.y() + half);
      }
    }
  }
  painter->restore();
}

int XpStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                         const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
      return 17;  // the original's scroll bars are 17 pixels wide
    case PM_ScrollBarSliderMin:
      return 8;
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
      // The ring is painted inside the panel and needs no extra margin. The caption is moved in
      // drawControl; a shift here would be added to that for a checked button.
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int XpStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* return_data) const {
  switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
      return 0;  // the original's dialog buttons carry only their caption
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
      // Disabled text is drawn plainly in the palette's disabled colour, with no light copy behind
      // it and no dither pattern.
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, return_data);
  }
}

// The information icon as the original draws it: a white 'i' in a blue ball.
// Drawn once: a new icon for every message box would also fill the pixmap
// cache with copies of the same pictures.
QIcon XpStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                            const QWidget* widget) const {
  if (icon != SP_MessageBoxInformation) return QProxyStyle::standardIcon(icon, option, widget);
  // The icon is drawn on the first request and kept; later callers get a QIcon that shares the
  // same pictures.
  if (information_icon_.isNull()) information_icon_ = DrawInformationIcon();
  return information_icon_;
}

QIcon XpStyle::DrawInformationIcon() {
  QIcon result;
  // Each size is drawn on its own, so the icon can offer a sharp picture at 16, 32 or 64 pixels
  // instead of scaling one.
  for (const int size : {16, 32, 64}) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without this the corners around the ball could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // All measures below are on a 32-unit grid: a unit is 0.5 pixels at size 16 and 2 at size 64.
    const qreal unit = size / 32.0;
    // The outline is 1.5 units thick, half of it outside the ball, so it reaches from 0.75 to
    // 31.25 and is not cut off.
    const QRectF ball(1.5 * unit, 1.5 * unit, 29 * unit, 29 * unit);
    // The centre of the gradient moves from (16, 16) to (11, 10), which puts the highlight at the
    // upper left.
    QRadialGradient fill(ball.center() - QPointF(5 * unit, 6 * unit), 20 * unit);
    fill.setColorAt(0, QColor(166, 203, 255));
    fill.setColorAt(0.55, QColor(35, 99, 222));
    fill.setColorAt(1, QColor(10, 52, 160));
    painter.setPen(QPen(QColor(255, 255, 255), 1.5 * unit));
    painter.setBrush(fill);
    painter.drawEllipse(ball);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(14 * unit, 6.5 * unit, 4.5 * unit, 4.5 * unit));
    painter.drawRoundedRect(QRectF(13.5 * unit, 13 * unit, 5 * unit, 13 * unit), unit, unit);
    // The upper serif overlaps the stem by one unit so that no seam shows; the foot below ends
    // level with the stem at 26.
    painter.drawRect(QRectF(11.5 * unit, 13 * unit, 3 * unit, 2 * unit));
    painter.drawRect(QRectF(11.5 * unit, 24 * unit, 9 * unit, 2 * unit));
    // Painting has to end before the pixmap is handed to the icon, which shares its data.
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

}  // namespace quellmar::ui
