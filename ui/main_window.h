// The program's only window: five controls and the keyboard rules around
// them. It holds no rules of its own: a click or Enter asks ReportCalculator
// for the name's report, which answers with the calculate action's steps
// (at once, or for a very long name when it comes), and the window shows
// them in its fields and its message box.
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
class ReportView;
struct CalculatedReport;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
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
  ReportView* result_field_ = nullptr;
  QPushButton* calculate_button_ = nullptr;
  NameField* name_field_ = nullptr;
  CompositionInField* name_composition_ = nullptr;
  QLabel* credit_label_ = nullptr;
  bool placed_ = false;
  std::unique_ptr<ReportCalculator> calculator_;
  bool busy_ = false;
};

}  // namespace quellmar::ui
