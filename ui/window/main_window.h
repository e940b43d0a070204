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
//        │ long_text::IsCalculatedAside(name)?
//        ├─ no:  RunCalculateAction(*this)        (score/score.h)
//        │         ReadName: the name's bytes      ToGbk (text/)
//        │         SetResultText, AppendResultText ToFieldText (text/) → ReportField
//        │         ShowInformation                 InformationBox, placed by
//        │                                         window_placement through platform/
//        └─ yes: ReportCalculator (long_text/), on a thread of its own: the
//                report from MakeReport (score/report.h) as the field shows
//                it, and its long line's breaks; shown here when it comes
//        ▼
//   Announce (text/): the score and verdict for screen readers
//
// The program's only window: five controls and the keyboard rules around
// them. It turns widget events into RunCalculateAction and ResultView calls
// and holds no rules of its own. A very long name is calculated beside it
// (ReportCalculator), and its report shown in the fields when it comes.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "score/report.h"
#include "score/score.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quellmar::ui {

class CompositionInField;
class NameField;
class ReportCalculator;
class ReportField;
struct CalculatedReport;

class MainWindow : public QWidget, public ResultView {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The calculate action's view of the window: the name field's bytes, and
  // the report and message box each text is written into.
  Text ReadName() override;
  void SetResultText(const Text& text) override;
  void AppendResultText(const Text& text) override;
  void ShowInformation(const Text& text) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ShowFieldText(const QString& text);
  void AppendFieldText(const QString& text);
  void ShowInformationText(const QString& text);
  QString AsShown(const Text& text);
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
  // The name the action read last, its bytes, the report it is writing for
  // them in its parts, and how many of that report's calls it has made.
  QString read_name_;
  Text read_name_bytes_;
  Report read_report_;
  std::size_t calls_told_ = 0;
};

}  // namespace quellmar::ui
