// The message box of the calculate action: caption, information icon and a
// single OK button, modal for the whole program. It belongs to no window (it
// is not a child of the main window), but tells the window manager which
// window it blocks, so that it stays in front of that window, is minimised
// with it, and comes forward when that window is activated; its frame is
// centred on the blocked window's frame. On Wayland, where the compositor
// places it and may minimise it alone, it is shown anew whenever it is left
// behind.
#pragma once

#include <QMessageBox>

namespace quellmar::ui {

class InformationBox : public QMessageBox {
  Q_OBJECT

 public:
  InformationBox(const QString& caption, const QString& text, QWidget& blocked);

  // Until the box is answered: it may be hidden and shown again meanwhile.
  int exec() override;

 protected:
  bool event(QEvent* event) override;
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget& blocked_;
  bool placed_ = false;
  bool frame_asked_ = false;
  bool mapping_again_ = false;
};

}  // namespace quellmar::ui
