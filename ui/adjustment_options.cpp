/*
 * Builds a fixed-size window of seven line edits in two groups, a check box for going on beyond
 * the limits, and buttons for the defaults, accepting and cancelling. The boxes keep the texts as
 * typed. form() and setForm() copy them to and from AdjustmentForm through the member pointers of
 * kAdjustmentBoxes, index for index. showForm() records the form in shown_ when the window opens,
 * and closeEvent() puts that record back unless ok_Click() set keep_ first. restore() and save()
 * move the same texts through the settings store under kKeys and kBeyondKey.
 */
#include "ui/adjustment_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ask.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace kavu::ui {
namespace {

// The settings' keys of the boxes, in the order of TypedBox, and of the
// choice to go on beyond the limits.
constexpr std::array<const char*, 7> kKeys = {
    "KAVU_AdjHuong",    "KAVU_AdjGocDung", "KAVU_AdjCanhMm",      "KAVU_AdjCanhPpm",
    "KAVU_AdjChuanHoa", "KAVU_AdjKhepGoc", "KAVU_AdjKhepTuongDoi"};
// The choice is stored as the text "1" or "0"; restore() reads any other value as unticked.
constexpr const char* kBeyondKey = "KAVU_AdjVuotGioiHan";

// The adjustment's boxes come after the run's three.
constexpr std::size_t kFirstBox = static_cast<std::size_t>(TypedBox::DirectionSeconds);

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AdjustmentOptions::AdjustmentOptions(QWidget* parent) : Window(parent) {
  setObjectName(QStringLiteral("binhsaiForm"));
  setWindowTitle(Q(kAdjustmentCaption));
  auto* precision = new QGroupBox(Q(kPrecisionGroup), this);
  auto* limits = new QGroupBox(Q(kLimitsGroup), this);
  auto* precisionGrid = new QGridLayout(precision);
  auto* limitsGrid = new QGridLayout(limits);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // Indices 0 to 3 fill rows 0 to 3 of the precision group, and 4 to 6 fill rows 0 to 2 of the
    // limits group; for example, i = 5 lands in limits row 1. That leaves row 3 of the limits grid
    // for the check box.
    const bool isPrecision = i < 4;
    QWidget* group = isPrecision ? static_cast<QWidget*>(precision) : limits;
    QGridLayout* grid = isPrecision ? precisionGrid : limitsGrid;
    const int row = static_cast<int>(isPrecision ? i : i - 4);
    auto* label = new QLabel(Q(kAdjustmentLabels[i]), group);
    auto* edit = new QLineEdit(group);
    // The object names count from 1, so box 0 is named binhsai1.
    edit->setObjectName(QStringLiteral("binhsai%1").arg(i + 1));
    edit->setToolTip(Q(kAdjustmentTips[i]));
    // The width is capped at ten zeros in the box's own font.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    // A box's index here is also its index in kAdjustmentBoxes and kKeys, which form(), setForm(),
    // restore() and save() all rely on.
    boxes_[i] = edit;
  }
  beyond_ = new QCheckBox(Q(kBeyondLimits), limits);
  beyond_->setObjectName(QStringLiteral("vuotGioiHan"));
  beyond_->setToolTip(Q(kBeyondLimitsTip));
  limitsGrid->addWidget(beyond_, 3, 0, 1, 2);
  for (QGridLayout* grid : {precisionGrid, limitsGrid}) grid->setColumnStretch(0, 1);

  auto* ok = MakeButton(this, "dongy", Q(kOkKeyed));
  ok->setToolTip(Q(kAdjustmentOkTip));
  ok->setDefault(true);
  auto* cancel = MakeButton(this, "huy", Q(kCancelKeyed));
  cancel->setToolTip(Q(kAdjustmentCancelTip));
  setCancelButton(cancel);
  auto* defaults = MakeButton(this, "macdinh", Q(kAdjustmentDefaults));
  defaults->setToolTip(Q(kAdjustmentDefaultsTip));
  defaults->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(precision);
  column->addWidget(limits);
  column->addLayout(buttons);
  // The window takes its layout's size and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The boxes start with the default form's texts until restore() replaces them.
  setForm(AdjustmentForm{});
  connect(ok, &QPushButton::clicked, this, &AdjustmentOptions::ok_Click);
  connect(cancel, &QPushButton::clicked, this, &AdjustmentOptions::cancel_Click);
  connect(defaults, &QPushButton::clicked, this, &AdjustmentOptions::defaults_Click);
}

AdjustmentForm AdjustmentOptions::form() const {
  AdjustmentForm form;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    form.*kAdjustmentBoxes[i].text = boxes_[i]->text().toStdString();
  }
  form.goOnBeyondLimits = beyond_->isChecked();
  return form;
}

void AdjustmentOptions::setForm(const AdjustmentForm& form) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i]->setText(Text(form.*kAdjustmentBoxes[i].text));
  }
  beyond_->setChecked(form.goOnBeyondLimits);
}

QLineEdit* AdjustmentOptions::box(TypedBox which) const {
  const auto i = static_cast<std::size_t>(which);
  // The unsigned subtraction runs only after i >= kFirstBox holds, so it cannot wrap.
  // DirectionSeconds gives index 0, and a box of the run below kFirstBox gives nullptr.
  return i >= kFirstBox && i - kFirstBox < boxes_.size() ? boxes_[i - kFirstBox] : nullptr;
}

void AdjustmentOptions::showForm(TypedBox which) {
  // The record is taken only when the window is hidden, so a second call while it is open keeps
  // the first record, and cancelling goes back to the texts from when it first opened.
  if (!isVisible()) shown_ = form();
  keep_ = false;
  show();
  raise();
  activateWindow();
  // A box that is not the adjustment's falls back to the first box.
  QLineEdit* edit = box(which) != nullptr ? box(which) : boxes_.front();
  edit->setFocus();
  edit->selectAll();
}

void AdjustmentOptions::restore(const SettingsStore& store) {
  // A key missing from the store falls back to that box's text in a default-built form.
  const AdjustmentForm defaults;
  AdjustmentForm form;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const std::string& fallback = defaults.*kAdjustmentBoxes[i].text;
    form.*kAdjustmentBoxes[i].text = store.read(kKeys[i], Text(fallback)).toStdString();
  }
  form.goOnBeyondLimits =
      store.read(kBeyondKey, QStringLiteral("0")).trimmed() == QLatin1String("1");
  setForm(form);
}

void AdjustmentOptions::save(SettingsStore& store) const {
  // The texts are written as typed, in the order of kKeys.
  for (std::size_t i = 0; i < boxes_.size(); ++i) store.write(kKeys[i], boxes_[i]->text());
  store.write(kBeyondKey, beyond_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void AdjustmentOptions::ok_Click() {
  // keep_ is set before close() so that closeEvent() leaves the texts as they are.
  keep_ = true;
  close();
}

void AdjustmentOptions::cancel_Click() { close(); }

// Only the boxes change, so cancelling afterwards still brings back the texts recorded when the
// window was shown.
void AdjustmentOptions::defaults_Click() { setForm(AdjustmentForm{}); }

void AdjustmentOptions::closeEvent(QCloseEvent* event) {
  // A close while the window is hidden leaves the boxes alone. keep_ is cleared so that the next
  // close reverts again unless OK is pressed once more.
  if (!keep_ && isVisible()) setForm(shown_);
  keep_ = false;
  event->accept();
}

}  // namespace kavu::ui
