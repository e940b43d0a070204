// The window, and a map of ui/.
//
// The rooms (each a folder and a library):
//
//   window/     this window, its message box (InformationBox), where both go
//               on the screen (window_placement), fonts, accessibility, and
//               the input method's composition in the name field
//   long_text/  the fields that stay fast for names of megabytes: NameField,
//               ReportField with its own ReportLayout and line breaks, the
//               thread for a long name (ReportCalculator); when a name or a
//               report counts as long is long_text_policy.h
//   text/       a name's and a report's text between QString and the core's
//               GBK bytes (text_bridge), and what a screen reader is told
//   skin/       the Windows XP look (SwitchSkin, XpStyle, XpScheme)
//   platform/   platform.h, all the window asks of X11, Wayland or Windows;
//               qt_features.h, what differs between Qt releases
//
// How one Enter flows:
//
//   NameField ──Enter──> MainWindow::Calculate
//        │ ReportCalculator::Calculate (long_text/)
//        │   the name's bytes               ToGbk (text/)
//        │   MakeReport (score/report.h): the calculate action's report in its
//        │   parts and view calls, each call's text as the field shows it
//        │   (ToFieldText, text/); a long name's (long_text::IsCalculatedAside)
//        │   on a thread of its own, with its long line's breaks
//        ▼
//   MainWindow::ShowCalculated, at once or when it comes:
//        SetResultText, AppendResultText → ReportField
//        ShowInformation                 → InformationBox, placed by
//                                          window_placement through platform/
//        Announce (text/): the score and verdict for screen readers
//
// The program's only window: five controls and the keyboard rules around
// them. It holds no rules of its own: it shows the calculate action's calls as
// ReportCalculator hands them over, at once or, for a very long name, when
// they come.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quellmar::ui {

class CompositionInField;
class NameField;
class ReportCalculator;
class ReportField;
struct CalculatedReport;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ShowFieldText(const QString& text);
  void AppendFieldText(const QString& text);
  void ShowInformation(const QString& text);
  void Calculate();
  void ShowCalculated(CalculatedReport report);
  void ShowBusy(bool busy);
  bool HandleWindowKey(QKeyEvent* key);
  bool SelectAllOnCtrlA(QObject* field, QKeyEvent* key);

  QLineEdit* contact_field_ = nullptr;
  ReportField* result_field_ = nullptr;
  QPushButton* calculate_button_ = nullptr;
  NameField* name_field_ = nullptr;
  CompositionInField* name_composition_ = nullptr;
  QLabel* credit_label_ = nullptr;
  bool placed_ = false;
  bool frame_asked_ = false;
  std::unique_ptr<ReportCalculator> calculator_;
  bool busy_ = false;
};

}  // namespace quellmar::ui
