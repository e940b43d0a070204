#include "ui/window/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <limits>

#include "score/report.h"
#include "score/report_texts.h"
#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/name_field.h"
#include "ui/long_text/report_calculation.h"
#include "ui/long_text/report_field.h"
#include "ui/long_text/report_metrics.h"
#include "ui/platform/platform.h"
#include "ui/skin/skin.h"
#include "ui/text/announcement.h"
#include "ui/text/text_bridge.h"
#include "ui/window/accessibility.h"
#include "ui/window/composition_in_field.h"
#include "ui/window/contact_email.h"
#include "ui/window/fonts.h"
#include "ui/window/information_box.h"
#include "ui/window/select_all_key.h"
#include "ui/window/window_geometry.h"
#include "ui/window/window_placement.h"

namespace quellmar::ui {
namespace {

constexpr QColor kRed(255, 0, 0);
constexpr QColor kNameBlue(0, 96, 192);
constexpr QColor kWhite(255, 255, 255);
constexpr int kSongPixelSize = 16;
// What the report holds, named by the report's own labels, and that it is read-only.
QString ReportFieldDescription() {
  using namespace report_texts;
  const auto word = [](std::string_view label) { return ToFieldText(Text(LabelWord(label))); };
  return word(kNameLabel) + u'、' + word(kScoreLabel) + u'和' + word(kVerdictLabel) +
         QStringLiteral("，只读");
}

// Text colour on white in every state, and no visible selection without focus.
void SetFieldColours(QWidget* field, const QColor& text) {
  QPalette palette = field->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::Base, kWhite);
  }
  palette.setColor(QPalette::Inactive, QPalette::Highlight, kWhite);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  field->setPalette(palette);
}

// The layout is made for 宋体, whose line is exactly its pixel size. Faces with
// taller lines (Noto CJK's are half as tall again) have glyphs no taller, so
// the field is measured by the pixel size and keeps its height with any face.
void PlaceSingleLineField(QLineEdit* field, const QRect& rect) {
  field->setGeometry(rect.x(), rect.y(), rect.width(),
                     geometry::SingleLineFieldHeight(rect.height(), field->font().pixelSize()));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Quellmar 作者：Wessom"));
  setAccessibleDescription(QStringLiteral("输入姓名，算出人品得分"));
  // The default GUI font is the window's, not the application's: the title
  // bar Qt draws itself on Wayland (GNOME) takes the application's, the
  // desktop's sans serif, which spaces Latin letters well.
  setFont(DefaultGuiFont());
  setFixedSize(geometry::kClientSize);
  move(geometry::kStoredPosition);
  KeepNormalState(*this);
  // A child by name, so that whoever drives the window can tell when no calculation is left.
  calculator_ = std::make_unique<ReportCalculator>(this);
  calculator_->setObjectName(QStringLiteral("calculator"));
  CreateControls();
  // The window and its controls exist: this is where the skin comes on,
  // before anything is shown, so the default look never flashes.
  SwitchSkin(1);
}

MainWindow::~MainWindow() {
  calculator_.reset();  // a calculation still running stops before the controls go
  ShowBusy(false);
}

void MainWindow::CreateControls() {
  // Created in this order; where two overlap the earlier one lies on top.
  contact_field_ = new QLineEdit(this);
  contact_field_->setObjectName(QStringLiteral("编辑框1"));
  contact_field_->setReadOnly(true);
  contact_field_->setMaxLength(std::numeric_limits<int>::max());
  contact_field_->setText(QString::fromUtf8(kContactEmailUtf8));
  contact_field_->setCursorPosition(0);
  SetFieldColours(contact_field_, kRed);
  PlaceSingleLineField(contact_field_, geometry::kContactField);
  contact_field_->setAccessibleName(QStringLiteral("联系邮箱"));
  contact_field_->setAccessibleDescription(QStringLiteral("作者的联系邮箱，只读"));

  result_field_ = new ReportField(this);
  result_field_->setObjectName(QStringLiteral("编辑框_结果"));
  result_field_->setAcceptRichText(false);
  result_field_->setReadOnly(true);
  result_field_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  result_field_->setUndoRedoEnabled(false);
  result_field_->setLineWrapMode(QTextEdit::WidgetWidth);
  result_field_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  result_field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  result_field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  result_field_->setTabChangesFocus(true);
  result_field_->setFont(SongFont(kSongPixelSize, QFont::Normal));
  SetFieldColours(result_field_, kRed);
  result_field_->setGeometry(geometry::kResultField);
  result_field_->setAccessibleName(QStringLiteral("人品报告"));
  result_field_->setAccessibleDescription(ReportFieldDescription());

  calculate_button_ = new QPushButton(QStringLiteral("计  算"), this);
  calculate_button_->setObjectName(QStringLiteral("按钮_计算"));
  calculate_button_->setDefault(true);
  calculate_button_->setGeometry(geometry::kCalculateButton);
  calculate_button_->setAccessibleName(QStringLiteral("计算"));
  calculate_button_->setAccessibleDescription(QStringLiteral("计算所填姓名的人品得分"));
  connect(calculate_button_, &QPushButton::clicked, this, &MainWindow::Calculate);

  name_field_ = new NameField(this);
  name_field_->setObjectName(QStringLiteral("编辑框_姓名"));
  name_field_->setMaxLength(std::numeric_limits<int>::max());
  name_field_->setFont(SongFont(kSongPixelSize, QFont::Bold));
  SetFieldColours(name_field_, kNameBlue);
  PlaceSingleLineField(name_field_, geometry::kNameField);
  name_composition_ = new CompositionInField(*name_field_);
  name_field_->setAccessibleName(QStringLiteral("姓名"));
  name_field_->setAccessibleDescription(QStringLiteral("输入姓名后按回车计算人品得分"));

  credit_label_ =
      new QLabel(QStringLiteral(" 程序作者:Wessom  欢迎来找我定制软件,请联系邮箱:"), this);
  credit_label_->setObjectName(QStringLiteral("标签1"));
  credit_label_->setFrameShape(QFrame::Box);
  credit_label_->setLineWidth(1);
  credit_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  credit_label_->setWordWrap(false);
  credit_label_->setTextFormat(Qt::PlainText);
  credit_label_->setGeometry(geometry::kCreditLabel);
  // Its accessible name is its caption, as Qt gives a label by default.
  credit_label_->setAccessibleDescription(QStringLiteral("程序作者与定制软件的联系方式"));

  // Raising the last-created first leaves the first-created on top.
  for (QWidget* control :
       {static_cast<QWidget*>(credit_label_), static_cast<QWidget*>(name_field_),
        static_cast<QWidget*>(calculate_button_), static_cast<QWidget*>(result_field_),
        static_cast<QWidget*>(contact_field_)}) {
    control->raise();
    control->installEventFilter(this);
  }

  installEventFilter(this);  // keys that reach the window itself follow the same rules

  setTabOrder(name_field_, calculate_button_);
  setTabOrder(calculate_button_, result_field_);
  setTabOrder(result_field_, contact_field_);
  name_field_->setFocus();
}

void MainWindow::ShowFieldText(const QString& text) {
  // Lines inserted later take this format from the block they follow.
  result_field_->ShowText(text, report_metrics::kLinePitch);
}

void MainWindow::AppendFieldText(const QString& text) {
  QTextCursor cursor = result_field_->textCursor();
  cursor.movePosition(QTextCursor::End);
  result_field_->setTextCursor(cursor);
  result_field_->ensureCursorVisible();
  result_field_->AppendText(text);  // the field keeps no undo history
}

void MainWindow::ShowInformationText(const QString& text) {
  InformationBox box(ToFieldText(Text(report_texts::kInformationCaption)), text, *this);
  box.exec();
}

Text MainWindow::ReadName() {
  read_name_ = name_field_->FullText();
  read_name_bytes_ = ToGbk(read_name_);
  read_report_ = MakeReport(read_name_bytes_);
  calls_told_ = 0;
  return read_name_bytes_;
}

// The action writes its report in the report's own calls, in order: each text
// is shown through the report's parts, so that the name's own line breaks and
// controls are shown, not obeyed, and the name is shown as typed.
QString MainWindow::AsShown(const Text& text) {
  if (calls_told_ < read_report_.steps.size()) {
    const Report::Step& step = read_report_.steps[calls_told_++];
    if (read_report_.Bytes(step.begin, step.size) == text) {
      return ToFieldText(read_report_, step.begin, step.size, read_name_, read_name_bytes_);
    }
  }
  return ToFieldText(text);
}

void MainWindow::SetResultText(const Text& text) { ShowFieldText(AsShown(text)); }

void MainWindow::AppendResultText(const Text& text) { AppendFieldText(AsShown(text)); }

void MainWindow::ShowInformation(const Text& text) { ShowInformationText(AsShown(text)); }

void MainWindow::Calculate() {
  if (!long_text::IsCalculatedAside(name_field_->FullText().size())) {
    // A result still to come for an earlier name is not shown after this one.
    calculator_->Cancel();
    ShowBusy(false);
    RunCalculateAction(*this);
    // Screen readers hear the result without the focus leaving the name field.
    const QString announcement = AnnouncementFor(read_report_, read_name_, read_name_bytes_);
    read_name_.clear();
    read_name_bytes_.clear();
    read_report_ = Report();
    if (!announcement.isEmpty()) Announce(*this, announcement);
    return;
  }
  const auto answer = calculator_->Calculate(
      name_field_->FullText(), result_field_->LongParagraphSetting(),
      [this](CalculatedReport report) { ShowCalculated(std::move(report)); });
  if (answer != ReportCalculator::Answer::kComing) return;
  // What every calculation of a name that is not empty does first: the
  // previous report goes, so none is shown beside a name it is not for.
  ShowFieldText(QString());
  ShowBusy(true);
}

void MainWindow::ShowCalculated(CalculatedReport report) {
  ShowBusy(false);
  if (report.document) {
    result_field_->ShowReady(std::move(report.document));
    report.steps.clear();
  }
  result_field_->ExpectBreaks(std::move(report.breaks));
  for (const ReportStep& step : report.steps) {
    switch (step.kind) {
      case ReportStep::Kind::kSetResultText:
        ShowFieldText(step.field_text);
        break;
      case ReportStep::Kind::kAppendResultText:
        AppendFieldText(step.field_text);
        break;
      case ReportStep::Kind::kShowInformation:
        ShowInformationText(step.field_text);
        break;
    }
  }
  result_field_->ExpectBreaks({});
  // Screen readers hear the result without the focus leaving the name field.
  if (!report.announcement.isEmpty()) Announce(*this, report.announcement);
}

void MainWindow::ShowBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Tabbing to the report starts at its beginning, so that a screen reader
  // reads it from the name on (the calculation leaves the caret at its end).
  // The caret goes there as the focus leaves the control before for the
  // report, and untold: a screen reader reads the line at the caret as the
  // report gets the focus, while a move of the caret told just before may be
  // taken for the focus change itself, after which the report's own focus
  // event says nothing new (Orca 48 then says nothing of the report at all).
  if (event->type() == QEvent::FocusOut && watched->parent() == this &&
      QApplication::focusWidget() == result_field_) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      Untold([this] { result_field_->moveCursor(QTextCursor::Start); });
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == this || watched->parent() == this)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (HandleWindowKey(key)) return true;
    if (watched == name_field_ || watched == result_field_) return SelectAllOnCtrlA(watched, key);
  }
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::HandleWindowKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // No editable multi-line field here keeps Enter for itself.
      if (calculate_button_->isVisible() && calculate_button_->isEnabled()) {
        calculate_button_->click();
      }
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

bool MainWindow::SelectAllOnCtrlA(QObject* field, QKeyEvent* key) {
  if (!IsSelectAllKey(key->key(), key->modifiers())) return false;
  if (field == name_field_) {
    name_composition_->Commit();  // what the user sees is what is selected
    name_field_->SelectAllText();
  } else {
    result_field_->selectAll();
    result_field_->ensureCursorVisible();
  }
  return true;
}

void MainWindow::setVisible(bool visible) {
  if (!PutOffFirstShowForFrame(*this, visible, frame_asked_)) QWidget::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // Before the window is mapped: what the window manager may offer, and where the frame goes.
  platform::AllowOnlyMoveAndClose(*this, platform::Minimising::kAllowed);
  CentreFrameOnShow(*this, [this] {
    const QScreen* screen = this->screen();
    return screen ? screen->geometry() : QRect(QPoint(0, 0), size());
  });
}

}  // namespace quellmar::ui
